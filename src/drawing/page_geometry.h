#pragma once
// Where things lie on a drawing page, in millimetres from its bottom edge:
// what the placement formulas of the layout write, and the title blocks of
// the stencil's forms 5 and 6 in the page's lower right corner.

namespace cabledraw::drawing {

// The left edge of every pasted block.
inline constexpr double kBlockLeftMm = 20;
// The top of the header block, and of the first closing block.
inline constexpr double kBlockTopMm = 292;
// Between one closing block and the next.
inline constexpr double kClosingGapMm = 5;
// How far a page's rows reach up into the header block above them.
inline constexpr double kRowsOverlapHeaderMm = 0.6;
// The tops of the title blocks: form 5 on page 1, form 6 on later pages.
inline constexpr double kFirstTitleBlockTopMm = 45;
inline constexpr double kLaterTitleBlockTopMm = 20;

}  // namespace cabledraw::drawing
