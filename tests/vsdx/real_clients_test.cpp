// Our drawings as programs we did not write see them: libvisio's vsd2raw
// (the frame where we put it) and LibreOffice Draw (pages, their size, the
// texts our own PDF shows).

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "drawing_fixture.h"
#include "render/render_drawing.h"
#include "support/libre_office.h"
#include "support/shell_command.h"

namespace cabledraw::sim::vsdx {
namespace {

namespace fs = std::filesystem;
using cabledraw::testing::CommandResult;
using cabledraw::testing::Stderr;

CommandResult run(const std::string& command) { return cabledraw::testing::runCommand(command, Stderr::Dropped); }

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The words of each page of a PDF, by pdftotext.
std::vector<std::multiset<std::string>> pdfWords(const fs::path& pdf) {
    const CommandResult text = run("pdftotext -enc UTF-8 " + quoted(pdf) + " -");
    std::vector<std::multiset<std::string>> pages(1);
    std::string word;
    for (char c : text.out + "\f") {
        if (c == '\f' || std::isspace(static_cast<unsigned char>(c))) {
            if (!word.empty()) pages.back().insert(word);
            word.clear();
            if (c == '\f') pages.emplace_back();
        } else {
            word += c;
        }
    }
    while (!pages.empty() && pages.back().empty()) pages.pop_back();
    return pages;
}

TEST_F(DrawingTest, Vsd2rawParsesTheDrawingWithTheFrameWhereWePutIt) {
    makeDrawing(2);
    const CommandResult raw = run("vsd2raw " + quoted(save("d.vsdx")));
    ASSERT_EQ(raw.status, 0) << raw.out.substr(0, 2000);
    const size_t pages = [&] {
        size_t count = 0;
        for (size_t at = raw.out.find("startPage("); at != std::string::npos; at = raw.out.find("startPage(", at + 1))
            ++count;
        return count;
    }();
    EXPECT_EQ(pages, 2u);
    // The frame: the first path drawn 0.5 mm wide on page 1, its first five
    // points the rectangle 20 mm from the left edge and 5 mm from the others
    // (vsd2raw measures y from the top).
    const size_t page1 = raw.out.find("startPage(");
    const size_t frame = raw.out.find("drawPath", raw.out.find("svg:stroke-width: 0.0197in", page1));
    ASSERT_NE(frame, std::string::npos);
    const std::regex point(R"(svg:x: (-?[0-9.]+)in, svg:y: (-?[0-9.]+)in)");
    std::vector<std::pair<double, double>> corners;
    const std::string path = raw.out.substr(frame, raw.out.find('\n', frame) - frame);
    for (auto it = std::sregex_iterator(path.begin(), path.end(), point); it != std::sregex_iterator() && corners.size() < 5;
         ++it)
        corners.emplace_back(std::stod((*it)[1]) * 25.4, std::stod((*it)[2]) * 25.4);
    ASSERT_EQ(corners.size(), 5u) << path;
    for (const auto& [x, y] : corners) {
        const bool left = std::fabs(x - 20) < 0.5, right = std::fabs(x - 415) < 0.5;
        const bool top = std::fabs(y - 5) < 0.5, bottom = std::fabs(y - 292) < 0.5;
        EXPECT_TRUE((left || right) && (top || bottom)) << x << " " << y;
    }
}

// vss2raw shows each master of the stencil we ship as a page of its size,
// with its texts; the sheet number and count are fields, and so are the
// title block's cells, empty until a journal's properties fill them.
TEST(ShippedStencil, Vss2rawShowsEachMasterWithItsSizeAndTexts) {
    const CommandResult raw = run("vss2raw " + quoted(shippedStencil()));
    ASSERT_EQ(raw.status, 0);
    for (const char* page : {"startPage(draw:name: Рамка, svg:height: 11.2992in, svg:width: 16.0236in)",
                             "startPage(draw:name: Основная надпись ф5, svg:height: 1.5748in, svg:width: 7.2835in)",
                             "startPage(draw:name: Основная надпись ф6, svg:height: 0.5906in, svg:width: 7.2835in)"})
        EXPECT_NE(raw.out.find(page), std::string::npos) << page;
    for (const char* text : {"Инв. № подл.", "Листов", "Н. контр."})
        EXPECT_NE(raw.out.find(std::string("insertText (") + text + ")"), std::string::npos) << text;
    // No journal's own texts: each is a field of the title block's shape data.
    for (const char* text : {"ВЛМ-0421-ЭМ.КЖ", "Кабельный журнал", "ООО «Орванта»"})
        EXPECT_EQ(raw.out.find(text), std::string::npos) << text;
    const auto stencil = openDocumentFile(shippedStencil(), visio::Document::Kind::Stencil, "orvanta.vss");
    std::vector<std::string> fields;
    std::vector<std::string> rows;
    for (const auto& master : stencil->masters) {
        for (const auto& sub : master->look.subShapes)
            if (sub.look.text && sub.look.text->text.front() == '{') fields.push_back(sub.look.text->text);
        for (const auto& datum : master->data) rows.push_back(datum.name + "=" + datum.label + ":" + datum.value);
    }
    EXPECT_EQ(fields, (std::vector<std::string>{"{Prop.DrawnBy}", "{Prop.CheckedBy}", "{Prop.StandardsCheck}",
                                                "{Prop.ApprovedBy}", "{Prop.Date}", "{Prop.Designation}",
                                                "{Prop.Title}", "{Prop.Stage}", "{page}", "{pages}",
                                                "{Prop.Organization}", "{Prop.Designation}", "{page}"}));
    EXPECT_EQ(rows, (std::vector<std::string>{"Designation=Обозначение:", "Title=Наименование:",
                                              "Organization=Организация:", "Stage=Стадия:", "DrawnBy=Разработал:",
                                              "CheckedBy=Проверил:", "StandardsCheck=Н. контроль:",
                                              "ApprovedBy=Утвердил:", "Date=Дата:", "Designation=Обозначение:"}));
}

// LibreOffice Draw's PDF of `file`, made with a profile of its own in
// `folder`; empty when it made none.
fs::path libreOfficePdf(const fs::path& file, const fs::path& folder) {
    cabledraw::testing::convertByLibreOffice({file}, "pdf", folder / "lo", folder / "profile");
    const fs::path pdf = folder / "lo" / (file.stem().string() + ".pdf");
    return fs::exists(pdf) ? pdf : fs::path();
}

// Where page 1 of the PDF first shows `word`, in points from its top left
// corner.
struct WordBox {
    double left, top, right, bottom;
};
std::optional<WordBox> wordBox(const fs::path& pdf, const std::string& word) {
    const CommandResult boxes = run("pdftotext -f 1 -l 1 -bbox " + quoted(pdf) + " -");
    const std::regex box("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">" +
                         word + "</word>");
    std::smatch found;
    if (!std::regex_search(boxes.out, found, box)) return std::nullopt;
    return WordBox{std::stod(found[1]), std::stod(found[2]), std::stod(found[3]), std::stod(found[4])};
}

std::optional<double> wordWidth(const fs::path& pdf, const std::string& word) {
    const auto box = wordBox(pdf, word);
    return box ? std::optional(box->right - box->left) : std::nullopt;
}

// How wide `word` is in Calibri 11 (as fontconfig finds it), in points,
// with the face's own metrics.
double calibri11Width(const std::string& word) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cairo(cairo_create(surface.get()), cairo_destroy);
    std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)> unhinted(cairo_font_options_create(),
                                                                                          cairo_font_options_destroy);
    cairo_font_options_set_hint_metrics(unhinted.get(), CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cairo.get(), unhinted.get());
    cairo_select_font_face(cairo.get(), "Calibri", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cairo.get(), 11);
    cairo_text_extents_t extents;
    cairo_text_extents(cairo.get(), word.c_str(), &extents);
    return extents.x_advance;
}

TEST_F(DrawingTest, LibreOfficeDrawShowsThePagesAndTextsOfOurOwnPdf) {
    makeDrawing(3);
    const fs::path file = save("d.vsdx");
    render::renderActiveDrawing(state(), folder_ / "ours");

    const fs::path pdf = libreOfficePdf(file, folder_);
    ASSERT_FALSE(pdf.empty());

    const CommandResult info = run("pdfinfo " + quoted(pdf));
    EXPECT_NE(info.out.find("Pages:           3"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("1190.55 x 841.89 pts (A3)"), std::string::npos) << info.out;

    const auto theirs = pdfWords(pdf);
    const auto ours = pdfWords(folder_ / "ours" / "drawing.pdf");
    ASSERT_EQ(theirs.size(), ours.size());
    for (size_t page = 0; page < ours.size(); ++page)
        for (const auto& word : ours[page])
            EXPECT_TRUE(theirs[page].count(word)) << "page " << page + 1 << ": \"" << word << "\"";
}

// A block's texts as the sheet shows them: in LibreOffice Draw and in our
// own PDF in the metric twin of Calibri, each word as wide as Calibri 11
// makes it.
TEST_F(DrawingTest, LibreOfficeDrawAndOurPdfShowBlockTextsInTheSheetsFontAtItsSize) {
    makeDrawing(1);
    const fs::path file = save("d.vsdx");
    render::renderActiveDrawing(state(), folder_ / "ours");
    const fs::path theirs = libreOfficePdf(file, folder_);
    ASSERT_FALSE(theirs.empty());
    const fs::path ours = folder_ / "ours" / "drawing.pdf";
    for (const fs::path& pdf : {theirs, ours})
        EXPECT_NE(run("pdffonts " + quoted(pdf)).out.find("Carlito"), std::string::npos) << pdf;

    for (const char* word : {"строка", "Кабель", "ВВГнг-LS"}) {
        SCOPED_TRACE(word);
        const double expected = calibri11Width(word);
        for (const fs::path& pdf : {theirs, ours}) {
            const auto width = wordWidth(pdf, word);
            ASSERT_TRUE(width) << pdf;
            EXPECT_NEAR(*width, expected, 0.03 * expected) << pdf;
        }
    }
}

// Texts longer than their cells, in LibreOffice Draw, stay inside them:
// wrapped at the cell's width, and made smaller where their lines would
// run out of the cell (three lines of 11 pt in a row of 30 pt, two in one
// of 15 pt), while two lines in a row of 30 pt keep the font's size.
TEST_F(DrawingTest, LibreOfficeDrawKeepsLongBlockTextsInsideTheirCells) {
    app()->object("Documents")->call("Add", {(folder_ / "a3.vst").string()});
    CopiedBlock block;
    block.range = "C4:D5";
    block.columnWidths = {24, 15};
    block.rowHeights = {15, 30};
    block.texts = {{"Кабельный журнал трассы", "прокладка в траншее глубокой"},
                   {"Щиток аварийного освещения лестничной клетки одиннадцать", "проложить с запасом"}};
    pasteBlock(block);
    const fs::path pdf = libreOfficePdf(save("d.vsdx"), folder_);
    ASSERT_FALSE(pdf.empty());

    // The block's corner is 20 mm from the page's left edge, 5 mm from its
    // top; a column is (width × 7 + 5) pixels of 3/4 point.
    const double left = 20 / 25.4 * 72, top = 5 / 25.4 * 72;
    const double columns[] = {left, left + (24 * 7 + 5) * 0.75, left + (24 * 7 + 5 + 15 * 7 + 5) * 0.75};
    const double rows[] = {top, top + 15, top + 45};
    constexpr double kTolerance = 0.5;
    for (size_t row = 0; row < 2; ++row)
        for (size_t column = 0; column < 2; ++column) {
            std::istringstream words(block.texts[row][column]);
            for (std::string word; words >> word;) {
                SCOPED_TRACE(word);
                const auto box = wordBox(pdf, word);
                ASSERT_TRUE(box);
                EXPECT_GE(box->left, columns[column] - kTolerance);
                EXPECT_LE(box->right, columns[column + 1] + kTolerance);
                EXPECT_GE(box->top, rows[row] - kTolerance);
                EXPECT_LE(box->bottom, rows[row + 1] + kTolerance);
            }
        }
    const auto unshrunk = wordWidth(pdf, "проложить"), shrunk = wordWidth(pdf, "аварийного");
    ASSERT_TRUE(unshrunk && shrunk);
    EXPECT_NEAR(*unshrunk, calibri11Width("проложить"), 0.03 * calibri11Width("проложить"));
    EXPECT_LT(*shrunk, 0.95 * calibri11Width("аварийного"));
}

// The title blocks filled as the layout fills them (through their shape
// data, by row index, in one SetFormulas each): LibreOffice Draw shows the
// values the fields hold, our PDF shows the same, and the drawing opened
// again knows them.
TEST_F(DrawingTest, FilledTitleBlocksShowTheirValuesInLibreOfficeDrawAndInOurPdf) {
    makeDrawing(2);
    const std::vector<std::pair<std::string, std::string>> values = {
        {"Designation", "ЖРН-77-ЭМ"}, {"Title", "Журнал"}, {"DrawnBy", "Иванова"}, {"Date", "12.26"}};
    for (const int page : {1, 2}) {
        const auto shape = app()->object("ActiveDocument")->object("Pages")->object("Item", {std::int32_t{page}})
                               ->object("Shapes")->object("Item", {std::int32_t{2}});
        std::vector<automation::Variant> stream, formulas;
        for (const auto& [row, text] : values) {
            if (shape->get("CellExistsU", {"Prop." + row, std::int16_t{0}}).toReal() == 0) continue;
            stream.insert(stream.end(), {std::int16_t{243}, shape->get("CellsRowIndexU", {"Prop." + row}),
                                         std::int16_t{0}});
            formulas.emplace_back("\"" + text + "\"");
        }
        shape->call("SetFormulas", {automation::VariantArray::list(std::move(stream)),
                                    automation::VariantArray::list(std::move(formulas)), std::int16_t{8}});
    }
    const fs::path file = save("d.vsdx");
    render::renderActiveDrawing(state(), folder_ / "ours");
    const fs::path pdf = libreOfficePdf(file, folder_);
    ASSERT_FALSE(pdf.empty());

    const std::vector<std::vector<std::string>> shown = {{"ЖРН-77-ЭМ", "Журнал", "Иванова", "12.26"}, {"ЖРН-77-ЭМ"}};
    for (const fs::path& output : {pdf, folder_ / "ours" / "drawing.pdf"}) {
        SCOPED_TRACE(output);
        const auto words = pdfWords(output);
        ASSERT_EQ(words.size(), 2u);
        for (size_t page = 0; page < 2; ++page)
            for (const auto& word : shown[page]) EXPECT_EQ(words[page].count(word), 1u) << page + 1 << ": " << word;
        EXPECT_EQ(words[1].count("Журнал"), 0u) << "form 6 has no title";
    }
    const auto reopened = openDocumentFile(file, visio::Document::Kind::Drawing, "d.vsdx");
    const auto& data = reopened->pages[0]->shapes[1]->data;
    const auto designation = visio::findDatum(data, "Designation");
    ASSERT_TRUE(designation);
    EXPECT_EQ(data[*designation].value, "ЖРН-77-ЭМ");
    EXPECT_EQ(data[*designation].label, "Обозначение");
}

}  // namespace
}  // namespace cabledraw::sim::vsdx
