#pragma once
// How a failure reads in an `error:` line.

#include <exception>
#include <string>

namespace cabledraw::session {

// An Automation failure as "DESCRIPTION (SOURCE, NUMBER)", the number in
// hexadecimal when it is an HRESULT; any other failure as its what().
std::string failureText(const std::exception& failure);

}  // namespace cabledraw::session
