#pragma once
// The arguments of Page.DropMany(ObjectsToInstance, xyArray, IDArray): a
// list of masters and a list of alternating x and y positions in inches
// (one pair per master, further numbers ignored), each given or by
// reference, and a by-reference argument that receives the new shapes' IDs
// as a list of 16-bit integers. Checked as a whole before anything is
// dropped, so a refused call drops nothing.

#include <vector>

#include "automation/variant.h"
#include "sim/visio/visio_state.h"

namespace cabledraw::sim::visio {

struct MasterDrop {
    const Master* master;
    double x;
    double y;
};

std::vector<MasterDrop> dropManyRequest(const automation::Variant& objects, const automation::Variant& positions,
                                        const automation::Variant& ids);

}  // namespace cabledraw::sim::visio
