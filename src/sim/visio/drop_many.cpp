#include "sim/visio/drop_many.h"

#include <string>

#include "sim/visio/member_call.h"
#include "sim/visio/visio_objects.h"

namespace cabledraw::sim::visio {

using automation::Variant;

namespace {

// Taken as given or by reference, as Visio's own Invoke takes either.
const automation::VariantArray& listArgument(const Variant& given, const char* what) {
    const Variant& value = given.type() == Variant::Type::Reference ? given.referenced() : given;
    if (value.type() != Variant::Type::Array || value.asArray().dimensions != 1)
        refuse(std::string("DropMany: ") + what + " must be an array of one dimension, got " + value.describe() + ".");
    return value.asArray();
}

}  // namespace

std::vector<MasterDrop> dropManyRequest(std::span<const Variant> args) {
    if (args.size() != 3) refuse("DropMany: three arguments expected, got " + std::to_string(args.size()) + ".");
    const auto& objects = listArgument(args[0], "the objects to drop");
    const auto& positions = listArgument(args[1], "the positions");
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
        drops.push_back({&masterArgument(objects.items[i]), x.toReal(), y.toReal()});
    }
    return drops;
}

}  // namespace cabledraw::sim::visio
