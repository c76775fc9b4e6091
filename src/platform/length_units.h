#pragma once
// The units lengths are measured in between Excel, Visio, the screen and
// the page: millimetres, inches, and points of 1/72 inch.

namespace cabledraw::platform {

inline constexpr double kMmPerInch = 25.4;
inline constexpr double kPointsPerInch = 72;
inline constexpr double kMmPerPoint = kMmPerInch / kPointsPerInch;

}  // namespace cabledraw::platform
