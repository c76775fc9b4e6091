#pragma once
// The folder where the program keeps "default.nnn", "default.fnv", the
// drawing template and the stencil: beside the running executable, or on
// Linux, once installed, PREFIX/share/cabledraw for a program in PREFIX/bin.

#include <string>
#include <string_view>

namespace cabledraw::platform {

// That folder (on Linux PREFIX/share/cabledraw when it exists beside the
// executable's folder, else the executable's own), without a trailing
// separator unless it is a root ("/"); fails with an errors::Error when
// the system cannot tell.
std::string runningProgramFolder();

// `folder` followed by a separator unless it already ends with one (as a
// root such as "/" or "C:\" does), followed by `name`. The separator added
// is "\" for a folder written with backslashes, "/" otherwise.
std::string joinProgramFolder(std::string_view folder, std::string_view name);

}  // namespace cabledraw::platform
