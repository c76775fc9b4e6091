#pragma once
// The size of an Excel worksheet, A1 to XFD1048576: the commands that stop
// at its edge and the simulated Excel that refuses what lies past it agree
// on it here.

#include <cstdint>

namespace cabledraw::automation {

inline constexpr std::int32_t kSheetRows = 1048576;
inline constexpr std::int32_t kSheetColumns = 16384;  // XFD

}  // namespace cabledraw::automation
