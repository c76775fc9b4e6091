// The workbook's default font as its styles part gives it, and Excel's
// Calibri 11 wherever the part is missing, broken or says something no font
// can be.

#include <gtest/gtest.h>

#include "sim/package/package.h"
#include "sim/xlsx/workbook_file.h"
#include "xlsx/xlsx_fixture.h"

namespace cabledraw::sim::xlsx {
namespace {

constexpr const char* kStylesPart = "xl/styles.xml";

// The LibreOffice journal with its styles part replaced, or removed when
// `styles` is null.
SheetFont fontOf(const char* styles) {
    auto package = package::Package::fromBytes(testing::fixture("journal-calc.xlsx"));
    if (styles)
        package.write(kStylesPart, styles);
    else
        package.remove(kStylesPart);
    return WorkbookFile::fromBytes(package.toBytes(), "journal.xlsx")->workbook()->defaultFont;
}

std::string styles(const std::string& fonts, const std::string& fontId = "1") {
    return R"(<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
           "<fonts>" + fonts + "</fonts><cellXfs><xf fontId=\"" + fontId + "\"/><xf fontId=\"0\"/></cellXfs></styleSheet>";
}

const std::string kArial10 = R"(<font><sz val="10"/><name val="Arial"/></font>)";
const std::string kTimes = R"(<font><b val="1"/><name val="Times New Roman"/><sz val="14.5"/></font>)";

TEST(DefaultFont, IsTheFontOfTheFirstCellFormatAsEachProducerWritesIt) {
    for (const char* name : {"journal-calc.xlsx", "journal-openpyxl.xlsx"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(WorkbookFile::fromBytes(testing::fixture(name), name)->workbook()->defaultFont,
                  (SheetFont{"Calibri", 11}));
    }
    EXPECT_EQ(fontOf(styles(kArial10 + kTimes).c_str()), (SheetFont{"Times New Roman", 14.5}));
    // A prefixed part, and a format without fontId meaning the first font.
    EXPECT_EQ(fontOf(R"(<x:styleSheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
                     R"(<x:fonts><x:font><x:sz val="8"/><x:name val="Arial"/></x:font></x:fonts>)"
                     R"(<x:cellXfs><x:xf/></x:cellXfs></x:styleSheet>)"),
              (SheetFont{"Arial", 8}));
}

TEST(DefaultFont, FallsBackToExcelsDefaultForWhatIsMissingOrUnusable) {
    const struct {
        const char* what;
        std::string styles;
        SheetFont font;
    } cases[] = {
        {"no font of that number", styles(kArial10, "7"), {}},
        {"a number that is none", styles(kArial10 + kTimes, "-1"), {}},
        {"a number past any count", styles(kArial10, "99999999999999999999999"), {}},
        {"no fonts", styles("", "0"), {}},
        {"no size", styles(R"(<font><name val="Arial"/></font>)", "0"), {"Arial", 11}},
        {"a size of nothing", styles(R"(<font><sz val="0"/><name val="Arial"/></font>)", "0"), {"Arial", 11}},
        {"a size past Excel's", styles(R"(<font><sz val="1e9"/><name val="Arial"/></font>)", "0"), {"Arial", 11}},
        {"a size that is no number", styles(R"(<font><sz val="11pt"/><name val="Arial"/></font>)", "0"), {"Arial", 11}},
        {"no name", styles(R"(<font><sz val="9"/></font>)", "0"), {"Calibri", 9}},
        {"a name longer than Excel's", styles(R"(<font><sz val="9"/><name val=")" + std::string(300, 'x') + R"("/></font>)", "0"),
         {"Calibri", 9}},
        {"no cell formats", R"(<styleSheet><fonts><font><sz val="9"/></font></fonts></styleSheet>)", {"Calibri", 9}},
        {"a part that is no XML", "<styleSheet><fonts><font>", {}},
        {"an empty part", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fontOf(c.styles.c_str()), c.font);
    }
    EXPECT_EQ(fontOf(nullptr), SheetFont{});
}

}  // namespace
}  // namespace cabledraw::sim::xlsx
