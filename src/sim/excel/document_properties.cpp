/*
 * Answers automation calls on a workbook's custom properties. The collection object finds a
 * property by name or by 1-based number and hands out a small object holding the workbook and a
 * position, not a copy, so each read goes to the workbook's current list. Both kinds of object
 * share ownership of the workbook and keep it alive while a caller holds them.
 */
#include "sim/excel/document_properties.h"

#include "sim/excel/excel_errors.h"
#include "sim/excel/excel_objects.h"
#include "sim/excel/sheet.h"
#include "sim/text_case.h"

namespace cabledraw::sim::excel {

namespace {

using automation::Variant;

// msoPropertyType
constexpr std::int32_t kNumber = 1, kBoolean = 2, kText = 4, kFloat = 5;

// Being noreturn, it can end a path of a function that returns a value, as the failed name search
// in item does.
[[noreturn]] void invalidArgument() {
    throw automation::AutomationError(automation::hresult::kInvalidArgument, "Microsoft Office", "Invalid procedure call or argument");
}

class PropertyObject final : public TableDispatch<PropertyObject> {
public:
    PropertyObject(std::shared_ptr<Workbook> workbook, size_t index) : workbook_(std::move(workbook)), index_(index) {}

    static MemberTable<PropertyObject> members() {
        return {"DocumentProperty", bindingErrors(), {
            {"Name", {}, &PropertyObject::name},
            {"Value", {}, &PropertyObject::value},
            {"Type", {}, &PropertyObject::type},
        }};
    }

private:
    const DocumentProperty& property() const {
        // Checked on each read, since the list may have become shorter after this object was made.
        // The object follows the position: if the list changes, it reads whichever property stands
        // there now.
        if (index_ >= workbook_->customProperties.size()) invalidArgument();
        return workbook_->customProperties[index_];
    }
    Variant name(const Call&) { return property().name; }
    Variant value(const Call&) { return property().value; }
    Variant type(const Call&) {
        // The type is not stored but derived from the value held: both integer widths read as a
        // number, and whatever is not listed here reads as text.
        switch (property().value.type()) {
            case Variant::Type::Bool: return kBoolean;
            case Variant::Type::Int16:
            case Variant::Type::Int32: return kNumber;
            case Variant::Type::Real: return kFloat;
            default: return kText;
        }
    }

    std::shared_ptr<Workbook> workbook_;
    size_t index_;
};

class PropertiesObject final : public TableDispatch<PropertiesObject> {
public:
    explicit PropertiesObject(std::shared_ptr<Workbook> workbook) : workbook_(std::move(workbook)) {}

    static MemberTable<PropertiesObject> members() {
        return {"DocumentProperties", bindingErrors(), {
            {"Count", {}, &PropertiesObject::count},
            {"Item", {"Index"}, &PropertiesObject::item, nullptr, 1},
        }};
    }

private:
    Variant count(const Call&) { return static_cast<std::int32_t>(workbook_->customProperties.size()); }

    Variant item(const Call& call) {
        const auto& properties = workbook_->customProperties;
        const Variant& key = call.args[0];
        if (key.type() == Variant::Type::Text) {
            for (size_t i = 0; i < properties.size(); ++i)
                if (equalsIgnoringCase(properties[i].name, key.asText())) return make(i);
            invalidArgument();
        }
        if (!key.isNumber()) invalidArgument();
        const double number = key.toReal();
        // The range is tested before the conversion because 0 would wrap around in the unsigned
        // subtraction below. With three properties, 1 to 3 become positions 0 to 2.
        if (number < 1 || number > static_cast<double>(properties.size())) invalidArgument();
        return make(static_cast<size_t>(number) - 1);
    }

    Variant make(size_t index) const {
        return Variant(automation::DispatchPtr(std::make_shared<PropertyObject>(workbook_, index)));
    }

    std::shared_ptr<Workbook> workbook_;
};

}  // namespace

automation::DispatchPtr makeCustomDocumentProperties(std::shared_ptr<Workbook> workbook) {
    return std::make_shared<PropertiesObject>(std::move(workbook));
}

}  // namespace cabledraw::sim::excel
