#pragma once
// The failure of a state file of the simulated office, shared by the
// readers of each application's state and the office that loads them.

#include <string>

#include "errors/error.h"

namespace cabledraw::sim {

// A state file that is not valid (BadFile), or cannot be read.
class OfficeStateError : public errors::Error {
public:
    explicit OfficeStateError(const std::string& what) : Error(errors::Kind::BadFile, what) {}
    OfficeStateError(errors::Kind kind, const std::string& what) : Error(kind, what) {}
    explicit OfficeStateError(const errors::Error& cause) : Error(cause) {}
};

}  // namespace cabledraw::sim
