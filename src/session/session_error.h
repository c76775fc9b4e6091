#pragma once
// A run that cannot start.

#include <string>

#include "errors/error.h"

namespace cabledraw::session {

// Its office is in use by another run, or a state file cannot be read or
// is not valid; of the kind of the failure that stopped it. Nothing has
// been written.
class SessionError : public errors::Error {
public:
    explicit SessionError(const errors::Error& cause) : Error(cause) {}
    SessionError(errors::Kind kind, const std::string& what) : Error(kind, what) {}
    // A run asked for what this build cannot do.
    explicit SessionError(const std::string& what) : Error(errors::Kind::Usage, what) {}
};

}  // namespace cabledraw::session
