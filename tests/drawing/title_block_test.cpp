// The title blocks filled from the workbook's custom document properties
// through the masters' shape data: what each block shows, a stencil whose
// masters have no such data, a workbook with no properties, and what it
// costs a page.

#include <gtest/gtest.h>

#include <map>

#include "drawing/draw_command.h"
#include "drawing/fixtures.h"
#include "drawing/title_block.h"
#include "platform/number_locale.h"
#include "support/fake_platform.h"

namespace cabledraw::drawing::testing {
namespace {

using nlohmann::json;

json dataRows(const std::vector<std::string>& names) {
    json rows = json::array();
    for (const auto& name : names) rows.push_back({{"name", name}, {"label", name + " label"}});
    return rows;
}

// The three masters; the title blocks with the rows a user's stencil might
// have: form 5 all but the date, form 6 the designation.
json stencilWithData() {
    return {{"name", "orvanta.vss"},
            {"kind", "stencil"},
            {"masters", json::array({{{"name", "Рамка"}},
                                     {{"name", "Основная надпись ф5"},
                                      {"data", dataRows({"Designation", "Title", "Organization", "Stage", "DrawnBy",
                                                         "CheckedBy", "StandardsCheck", "ApprovedBy"})}},
                                     {{"name", "Основная надпись ф6"}, {"data", dataRows({"Designation"})}}})}};
}

json visioWith(const json& stencil) { return {{"documents", json::array({stencil})}}; }

json excelWith(const Journal& journal, const json& properties) {
    json state = journal.excel();
    if (!properties.is_null()) state["workbook"]["customProperties"] = properties;
    return state;
}

const json kProperties = {{"Обозначение", "ВЛМ-0421-ЭМ.КЖ"}, {"Наименование", "Кабельный журнал"},
                          {"Организация", "ООО «Орванта»"},  {"Стадия", "Р"},
                          {"Разработал", "Иванова"},         {"Проверил", "Петров"},
                          {"Н. контроль", "Сидоров"},        {"Утвердил", "Кузнецов"},
                          {"Дата", "12.26"},                 {"Заказчик", "не для основной надписи"}};

// Each title block of the drawing as "master: Row=value, ...".
std::vector<std::string> titleBlocks(const json& visio) {
    std::vector<std::string> lines;
    for (const auto& document : visio.at("documents")) {
        if (document.at("kind") != "drawing") continue;
        for (const auto& page : document.at("pages"))
            for (const auto& shape : page.at("shapes")) {
                const std::string master = shape.value("master", "");
                if (master.rfind("Основная надпись", 0) != 0) continue;
                std::string line = master + ":";
                for (const auto& row : shape.value("data", json::array()))
                    line += " " + row.at("name").get<std::string>() + "=" + row.at("value").get<std::string>();
                lines.push_back(line);
            }
    }
    return lines;
}

struct TitleCase {
    const char* name;
    json stencil;
    json properties;  // null: the workbook has none
    std::vector<std::string> titleBlocks;
};

const std::string kFilledForm5 =
    "Основная надпись ф5: Designation=ВЛМ-0421-ЭМ.КЖ Title=Кабельный журнал Organization=ООО «Орванта» Stage=Р "
    "DrawnBy=Иванова CheckedBy=Петров StandardsCheck=Сидоров ApprovedBy=Кузнецов";

class TitleBlockFilling : public ::testing::TestWithParam<TitleCase> {};

TEST_P(TitleBlockFilling, EachBlockShowsWhatTheWorkbookAndTheStencilHave) {
    const TitleCase& c = GetParam();
    Journal journal;  // three pages
    FakePlatform platform(excelWith(journal, c.properties), visioWith(c.stencil));
    app::Form1 form = layoutForm("Option1(0)");

    Command2_Click(form, platform);

    EXPECT_EQ(platform.events, std::vector<std::string>{"message: операция завершена"});
    EXPECT_EQ(titleBlocks(platform.visioState()), c.titleBlocks);
}

INSTANTIATE_TEST_SUITE_P(
    Workbooks, TitleBlockFilling,
    ::testing::Values(
        TitleCase{"PropertiesFillTheRowsTheMastersHave", stencilWithData(), kProperties,
                  {kFilledForm5, "Основная надпись ф6: Designation=ВЛМ-0421-ЭМ.КЖ",
                   "Основная надпись ф6: Designation=ВЛМ-0421-ЭМ.КЖ"}},
        TitleCase{"NoPropertiesLeaveTheRowsEmpty", stencilWithData(), nullptr,
                  {"Основная надпись ф5: Designation= Title= Organization= Stage= DrawnBy= CheckedBy= "
                   "StandardsCheck= ApprovedBy=",
                   "Основная надпись ф6: Designation=", "Основная надпись ф6: Designation="}},
        TitleCase{"AStencilWithoutTheDataIsDroppedAsItIs", cabledraw::testing::stencil(), kProperties,
                  {"Основная надпись ф5:", "Основная надпись ф6:", "Основная надпись ф6:"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Update mode fills the title blocks of the pages it adds; those of the
// pages the drawing had stay as they were.
TEST(TitleBlockFilling, UpdateModeFillsOnlyThePagesItAdds) {
    Journal journal;
    json visio = drawing::testing::visio(1, false);
    visio["documents"].insert(visio["documents"].begin(), stencilWithData());
    FakePlatform platform(excelWith(journal, kProperties), visio);
    app::Form1 form = layoutForm("Option1(2)");

    Command2_Click(form, platform);

    EXPECT_EQ(platform.events, std::vector<std::string>{"message: операция завершена"});
    EXPECT_EQ(titleBlocks(platform.visioState()),
              (std::vector<std::string>{"Основная надпись ф5:", "Основная надпись ф6: Designation=ВЛМ-0421-ЭМ.КЖ",
                                        "Основная надпись ф6: Designation=ВЛМ-0421-ЭМ.КЖ"}));
}

TEST(TitleBlockFilling, APageOfAFilledDrawingStaysWithinTwentyOneCalls) {
    Journal journal;
    journal.rows = 200;  // 100 pages
    FakePlatform platform(excelWith(journal, kProperties), visioWith(stencilWithData()));
    app::Form1 form = layoutForm("Option1(0)");

    Command2_Click(form, platform);

    ASSERT_EQ(platform.messages, std::vector<std::string>{"операция завершена"});
    EXPECT_LE(platform.meter->count("visio") + platform.meter->count("excel"), 100 * 21);
}

TEST(TitleBlockText, APropertyShowsAsExcelShowsItsValue) {
    const platform::NumberLocale comma(',');
    const struct {
        automation::Variant value;
        bool date;
        std::string text;
    } cases[] = {
        {std::string("ВЛМ-0421"), false, "ВЛМ-0421"},
        {12.5, false, "12,5"},
        {std::int32_t{3}, false, "3"},
        {46374.0, true, "18.12.2026"},  // a date passes as its serial number
        {46374.75, true, "18.12.2026"},
        {12.5, true, "11.01.1900"},
        {0.0, true, "0"},  // before the first date Excel shows
        {true, false, "Да"},
        {false, false, "Нет"},
    };
    for (const auto& c : cases) EXPECT_EQ(propertyText(c.value, c.date, comma), c.text) << c.value.describe();
}

}  // namespace
}  // namespace cabledraw::drawing::testing
