#pragma once
// The failure of a state file of the simulated office, shared by the
// readers of each application's state and the office that loads them.

#include <stdexcept>

namespace cabledraw::sim {

// A state file that cannot be read or is not valid.
class OfficeStateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace cabledraw::sim
