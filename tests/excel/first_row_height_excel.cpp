#include "first_row_height_excel.h"

#include "automation/decorated_dispatch.h"

#include <memory>

namespace cabledraw::excel::testing {

namespace {

using automation::DispatchPtr;
using automation::InvokeKind;
using automation::NamedArgument;
using automation::Variant;

class FirstRowHeightExcel final : public automation::DecoratedDispatch {
public:
    explicit FirstRowHeightExcel(DispatchPtr inner) : DecoratedDispatch(std::move(inner)) {}

    Variant invoke(std::string_view member, InvokeKind kind, std::span<const Variant> args,
                   std::span<const NamedArgument> named) override {
        Variant result = DecoratedDispatch::invoke(member, kind, args, named);
        if (member == "RowHeight" && kind == InvokeKind::PropertyGet && result.isNull())
            return inner()->object("Rows", {std::int32_t{1}})->get("RowHeight");
        return result;
    }

protected:
    void beforeCall(std::string_view, InvokeKind, std::span<const Variant>, std::span<const NamedArgument>) override {}
    DispatchPtr decorate(DispatchPtr object) const override {
        return std::make_shared<FirstRowHeightExcel>(std::move(object));
    }
};

}  // namespace

DispatchPtr firstRowHeightExcel(DispatchPtr inner) { return std::make_shared<FirstRowHeightExcel>(std::move(inner)); }

}  // namespace cabledraw::excel::testing
