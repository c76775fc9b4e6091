#pragma once
// The stencil a drawing's masters come from, by its two names: the
// document the draw command looks for open in Visio (in any letter case,
// Visio naming a document by its file name), and the file shipped beside
// the program, opened when none is. The draw command, the office check and
// the simulated Visio agree on them here.

#include <string_view>

namespace cabledraw::automation {

inline constexpr std::string_view kStencilName = "orvanta.vss";
inline constexpr std::string_view kStencilFileName = "orvanta.vssx";

}  // namespace cabledraw::automation
