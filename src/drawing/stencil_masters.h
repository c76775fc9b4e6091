#pragma once
// The masters of the stencil a drawing is made of, by their universal
// names: the draw command drops them, the office check asks for them.

#include <string_view>

namespace cabledraw::drawing {

inline constexpr std::string_view kFrameMaster = "Рамка";
inline constexpr std::string_view kFirstTitleBlockMaster = "Основная надпись ф5";
inline constexpr std::string_view kLaterTitleBlockMaster = "Основная надпись ф6";

}  // namespace cabledraw::drawing
