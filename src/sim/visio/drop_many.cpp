/*
 * Checks the arguments of a DropMany call and pairs each master with its position. The IDs
 * argument is only tested for being a reference; nothing is written to it here.
 */
#include "sim/visio/drop_many.h"

#include <string>

#include "sim/visio/arguments.h"
#include "sim/visio/visio_errors.h"
#include "sim/visio/visio_objects.h"

namespace cabledraw::sim::visio {

using automation::Variant;

std::vector<MasterDrop> dropManyRequest(const Variant& objects, const Variant& positions, const Variant& ids) {
    const auto& masters = listArgument(objects, "DropMany", "the objects to drop");
    const auto& xy = listArgument(positions, "DropMany", "the positions");
    if (ids.type() != Variant::Type::Reference)
        refuse("DropMany: the shape IDs must be passed by reference, got " + ids.describe() + ".");
    if (masters.items.empty()) refuse("DropMany: there is nothing to drop.");
    // Guards the indexing below: 3 objects need 6 numbers, and 5 are refused.
    if (xy.items.size() < 2 * masters.items.size())
        refuse("DropMany: " + std::to_string(masters.items.size()) + " objects but " + std::to_string(xy.items.size()) +
               " coordinates.");

    std::vector<MasterDrop> drops;
    for (size_t i = 0; i < masters.items.size(); ++i) {
        const Variant& x = xy.items[2 * i];
        const Variant& y = xy.items[2 * i + 1];
        if (!x.isNumber() || !y.isNumber()) refuse("DropMany: the positions must be numbers.");
        // The drop points at the stencil's own Master. The object in `objects` keeps that stencil
        // alive, so the list has to outlive the drops.
        drops.push_back({&masterArgument(masters.items[i]), x.toReal(), y.toReal()});
    }
    return drops;
}

}  // namespace cabledraw::sim::visio
