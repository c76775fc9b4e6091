#pragma once
// Shape.Type of a linked block, the foreign object a paste of cells
// makes: the draw command finds an earlier run's blocks by it, the
// simulated Visio gives it, the office check expects it.

namespace cabledraw::automation {

inline constexpr int kForeignObjectType = 4;  // visTypeForeignObject
inline constexpr int kLinkedBlockType = kForeignObjectType;

}  // namespace cabledraw::automation
