#include "sim/visio/drop_many.h"

#include <string>

#include "sim/visio/member_call.h"
#include "sim/visio/visio_objects.h"

namespace cabledraw::sim::visio {

using automation::Variant;

std::vector<MasterDrop> dropManyRequest(std::span<const Variant> args) {
    if (args.size() != 3) refuse("DropMany: three arguments expected, got " + std::to_string(args.size()) + ".");
    const auto& objects = listArgument(args[0], "DropMany", "the objects to drop");
    const auto& positions = listArgument(args[1], "DropMany", "the positions");
    if (args[2].type() != Variant::Type::Reference)
        refuse("DropMany: the shape IDs must be passed by reference, got " + args[2].describe() + ".");
    if (objects.items.empty()) refuse("DropMany: there is nothing to drop.");
    if (positions.items.size() < 2 * objects.items.size())
        refuse("DropMany: " + std::to_string(objects.items.size()) + " objects but " +
               std::to_string(positions.items.size()) + " coordinates.");

    std::vector<MasterDrop> drops;
    for (size_t i = 0; i < objects.items.size(); ++i) {
        const Variant& x = positions.items[2 * i];
        const Variant& y = positions.items[2 * i + 1];
        if (!x.isNumber() || !y.isNumber()) refuse("DropMany: the positions must be numbers.");
        drops.push_back({masterArgument(objects.items[i]), x.toReal(), y.toReal()});
    }
    return drops;
}

}  // namespace cabledraw::sim::visio
