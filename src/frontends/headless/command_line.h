#pragma once
// The program's command line: the options and the actions, in the order
// given, checked before anything runs.

#include <span>
#include <string_view>

#include "errors/error.h"
#include "session/options.h"

namespace cabledraw::headless {

// A command line the program cannot run: an unknown option, a missing or
// malformed argument, an unknown control, a value the control cannot take.
class UsageError : public errors::Error {
public:
    explicit UsageError(const std::string& what) : Error(errors::Kind::Usage, what) {}
};

// The options of `args` (the arguments after the program's name); fails
// with UsageError, whose text says what is wrong.
session::Options parseCommandLine(std::span<const std::string_view> args);

}  // namespace cabledraw::headless
