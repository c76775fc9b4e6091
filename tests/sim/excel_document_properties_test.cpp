// Workbook.CustomDocumentProperties: the properties by name and by number,
// their values and types, the failures Excel answers, and excel.json's
// "customProperties" read and written back.

#include <gtest/gtest.h>

#include "excel_fixture.h"

namespace cabledraw::sim::testing {
namespace {

using automation::DispatchPtr;
using automation::Variant;
using nlohmann::json;

// Builds on cabSheet so that the workbook differs from the plain one in this key alone.
json withProperties(json properties) {
    json state = cabSheet();
    state["workbook"]["customProperties"] = std::move(properties);
    return state;
}

// One property of each kind: text, whole number, fraction and boolean. Changing the names can
// change their numbers, since these follow the byte order of the names.
const json kProperties = {{"Обозначение", "ВЛМ-0421-ЭМ.КЖ"}, {"Листов", 12}, {"Масштаб", 0.5}, {"Утверждён", true}};

// Fetches the collection through the active workbook, the same path a caller of the object model
// takes.
DispatchPtr properties(ExcelFixture& excel) {
    return excel.app->object("ActiveWorkbook")->object("CustomDocumentProperties");
}

TEST(CustomDocumentProperties, EachIsFoundByNameOrNumberWithItsValueAndType) {
    ExcelFixture excel(withProperties(kProperties));
    const DispatchPtr all = properties(excel);
    ASSERT_EQ(all->get("Count"), Variant(std::int32_t{4}));
    // A key may be a text or a number, and a number may be an int16 or a double such as 4.0.
    // Numbers count from 1, so 4 is the last of the four.
    const struct {
        Variant key;
        std::string name;
        Variant value;
        std::int32_t type;  // msoPropertyType
    } cases[] = {
        {std::string("Обозначение"), "Обозначение", std::string("ВЛМ-0421-ЭМ.КЖ"), 4},
        {std::string("обозначение"), "Обозначение", std::string("ВЛМ-0421-ЭМ.КЖ"), 4},  // case aside
        {std::string("Листов"), "Листов", std::int32_t{12}, 1},
        {std::string("Масштаб"), "Масштаб", 0.5, 5},
        {std::string("Утверждён"), "Утверждён", true, 2},
        // excel.json's object keeps its names in byte order
        {std::int16_t{1}, "Листов", std::int32_t{12}, 1},
        {4.0, "Утверждён", true, 2},
    };
    for (const auto& c : cases) {
        // Names the key in a failure message, since the loop runs the same checks for each row.
        SCOPED_TRACE(c.key.describe());
        const DispatchPtr property = all->object("Item", {c.key});
        EXPECT_EQ(property->get("Name").asText(), c.name);
        EXPECT_EQ(property->get("Value"), c.value);
        EXPECT_EQ(property->get("Type"), Variant(c.type));
    }
}

TEST(CustomDocumentProperties, AMissingNameOrNumberFailsAsExcelDoes) {
    ExcelFixture excel(withProperties(kProperties));
    const DispatchPtr all = properties(excel);
    // With four properties the valid numbers are 1 to 4, so 0 and 5 test both ends. An empty name
    // fails with the same error as an unknown one.
    for (const Variant& key : {Variant(std::string("Разработал")), Variant(std::string()), Variant(std::int16_t{0}),
                               Variant(std::int16_t{5})})
        EXPECT_EQ(errorNumberOf([&] { all->object("Item", {key}); }), automation::hresult::kInvalidArgument)
            << key.describe();
    // A workbook without properties still answers with a collection, whose count is zero.
    ExcelFixture none(cabSheet());
    EXPECT_EQ(properties(none)->get("Count"), Variant(std::int32_t{0}));
}

TEST(CustomDocumentProperties, ExcelJsonKeepsThemAndRefusesWhatNoPropertyCanBe) {
    ExcelFixture excel(withProperties(kProperties));
    EXPECT_EQ(excel.state()["workbook"]["customProperties"], kProperties);
    ExcelFixture none(cabSheet());
    // With no properties the key is left out, not written as an empty object.
    EXPECT_FALSE(none.state()["workbook"].contains("customProperties"));

    // In turn: a list instead of an object, an empty name, a list as value, null as value, two
    // names differing only in case, which a lookup that ignores case could not tell apart, and a
    // name of 256 letters.
    for (const json& bad : {json::array(), json{{"", "x"}}, json{{"A", json::array()}}, json{{"A", nullptr}},
                            json{{"Имя", 1}, {"имя", 2}}, json{{std::string(256, 'a'), "x"}}}) {
        auto clipboard = std::make_shared<Clipboard>();
        // Any standard exception will do, because the test fixes that loading fails and not how
        // the failure is reported.
        EXPECT_THROW(sim::json::excelFromJson(withProperties(bad), clipboard), std::exception) << bad.dump();
    }
}

}  // namespace
}  // namespace cabledraw::sim::testing
