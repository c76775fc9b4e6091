// A workbook's custom document properties read from docProps/custom.xml:
// LibreOffice's own, each value type producers write, what is left out,
// and a part that does not read, which gives none rather than refusing
// the workbook.

#include <gtest/gtest.h>

#include "sim/package/package.h"
#include "sim/xlsx/workbook_file.h"
#include "xlsx/xlsx_fixture.h"

namespace cabledraw::sim::xlsx {
namespace {

using automation::Variant;
using testing::fixture;
using testing::readFile;

constexpr const char* kCustomType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/custom-properties";

// A workbook of openpyxl's with `xml` as its docProps/custom.xml.
std::string withCustomPart(const std::string& xml) {
    auto package = package::Package::fromBytes(fixture("journal-openpyxl.xlsx"));
    package.write("docProps/custom.xml", xml);
    package.setContentType("docProps/custom.xml", "application/vnd.openxmlformats-officedocument.custom-properties+xml");
    package.addRelationship("", kCustomType, "docProps/custom.xml");
    return package.toBytes();
}

std::string property(const std::string& name, const std::string& value) {
    return R"(<property fmtid="{D5CDD505-2E9C-101B-9397-08002B2CF9AE}" pid="2" name=")" + name + "\">" + value +
           "</property>";
}

std::string part(const std::string& properties) {
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/custom-properties" xmlns:vt="http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes">)" +
           properties + "</Properties>";
}

std::vector<std::pair<std::string, Variant>> read(const std::string& bytes) {
    std::vector<std::pair<std::string, Variant>> properties;
    const auto file = WorkbookFile::fromBytes(bytes, "j.xlsx");
    for (const auto& p : file->workbook()->customProperties)
        properties.emplace_back(p.name, p.value);
    return properties;
}

TEST(CustomProperties, TheSampleJournalCarriesLibreOfficesOwn) {
    const auto properties = read(readFile(std::filesystem::path(CABLEDRAW_SOURCE_DIR) / "samples/office/journal.xlsx"));
    ASSERT_EQ(properties.size(), 4u);
    EXPECT_EQ(properties[1], (std::pair<std::string, Variant>{"Обозначение", std::string("ВЛМ-0421-ЭМ.КЖ")}));
}

TEST(CustomProperties, EachTypeReadsAsExcelPassesIt) {
    const std::string xml = part(
        property("Текст", "<vt:lpwstr>ВЛМ &amp; «К»</vt:lpwstr>") + property("Целое", "<vt:i4>-12</vt:i4>") +
        property("Большое", "<vt:i8>5000000000</vt:i8>") + property("Дробное", "<vt:r8>0.25</vt:r8>") +
        property("Да", "<vt:bool>true</vt:bool>") + property("Нет", "<vt:bool>0</vt:bool>") +
        property("Дата", "<vt:filetime>2026-12-18T12:00:00Z</vt:filetime>") +
        // left out: an unknown type, no name, a name given again, a number that does not read
        property("Вектор", "<vt:vector size=\"0\" baseType=\"lpwstr\"/>") + property("", "<vt:lpwstr>x</vt:lpwstr>") +
        property("текст", "<vt:lpwstr>again</vt:lpwstr>") + property("Плохое", "<vt:i4>1x</vt:i4>") +
        property("Пустое", "<vt:lpwstr></vt:lpwstr>"));
    const std::vector<std::pair<std::string, Variant>> expected = {
        {"Текст", std::string("ВЛМ & «К»")}, {"Целое", std::int32_t{-12}},   {"Большое", 5e9},
        {"Дробное", 0.25},                   {"Да", true},                   {"Нет", false},
        {"Дата", 46374.5},                   {"Пустое", std::string()},
    };
    EXPECT_EQ(read(withCustomPart(xml)), expected);
}

TEST(CustomProperties, APartThatDoesNotReadGivesNoneAndTheWorkbookOpens) {
    for (const std::string& xml : {std::string("<Properties><property name="), std::string(), part("")}) {
        SCOPED_TRACE(xml);
        EXPECT_TRUE(read(withCustomPart(xml)).empty());
    }
    EXPECT_TRUE(read(fixture("journal-openpyxl.xlsx")).empty());
}

}  // namespace
}  // namespace cabledraw::sim::xlsx
