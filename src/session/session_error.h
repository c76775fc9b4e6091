#pragma once
// A run that cannot start.

#include <stdexcept>

namespace cabledraw::session {

// Its office is in use by another run, or a state file cannot be read or
// is not valid. Nothing has been written.
class SessionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace cabledraw::session
