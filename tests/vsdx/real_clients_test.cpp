// Our drawings as programs we did not write see them: libvisio's vsd2raw
// (the frame where we put it) and LibreOffice Draw (pages, their size, the
// texts our own PDF shows).

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "drawing_fixture.h"
#include "render/render_drawing.h"

namespace cabledraw::sim::vsdx {
namespace {

namespace fs = std::filesystem;

struct Output {
    int status;
    std::string out;
};

Output run(const std::string& command) {
    Output result{-1, ""};
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, got);
    result.status = pclose(pipe);
    return result;
}

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The words of each page of a PDF, by pdftotext.
std::vector<std::multiset<std::string>> pdfWords(const fs::path& pdf) {
    const Output text = run("pdftotext -enc UTF-8 " + quoted(pdf) + " -");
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
    const Output raw = run("vsd2raw " + quoted(save("d.vsdx")));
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
// with its texts; the sheet number and count are fields.
TEST(ShippedStencil, Vss2rawShowsEachMasterWithItsSizeAndTexts) {
    const Output raw = run("vss2raw " + quoted(shippedStencil()));
    ASSERT_EQ(raw.status, 0);
    for (const char* page : {"startPage(draw:name: Рамка, svg:height: 11.2992in, svg:width: 16.0236in)",
                             "startPage(draw:name: Основная надпись ф5, svg:height: 1.5748in, svg:width: 7.2835in)",
                             "startPage(draw:name: Основная надпись ф6, svg:height: 0.5906in, svg:width: 7.2835in)"})
        EXPECT_NE(raw.out.find(page), std::string::npos) << page;
    for (const char* text : {"Инв. № подл.", "Кабельный журнал", "ООО «Орванта»", "Листов", "Н. контр."})
        EXPECT_NE(raw.out.find(std::string("insertText (") + text + ")"), std::string::npos) << text;
    const auto stencil = openDocumentFile(shippedStencil(), visio::Document::Kind::Stencil, "orvanta.vss");
    std::vector<std::string> fields;
    for (const auto& master : stencil->masters)
        for (const auto& sub : master->look.subShapes)
            if (sub.look.text && sub.look.text->text.front() == '{') fields.push_back(sub.look.text->text);
    EXPECT_EQ(fields, (std::vector<std::string>{"{page}", "{pages}", "{page}"}));
}

// LibreOffice Draw's PDF of `file`, made with a profile of its own in
// `folder`; empty when it made none.
fs::path libreOfficePdf(const fs::path& file, const fs::path& folder) {
    const Output converted = run("soffice -env:UserInstallation=file://" + (folder / "profile").string() +
                                 " --headless --convert-to pdf --outdir " + quoted(folder / "lo") + " " + quoted(file));
    const fs::path pdf = folder / "lo" / (file.stem().string() + ".pdf");
    EXPECT_EQ(converted.status, 0) << converted.out;
    return fs::exists(pdf) ? pdf : fs::path();
}

// How wide `word` is, in points, where page 1 of the PDF first shows it.
std::optional<double> wordWidth(const fs::path& pdf, const std::string& word) {
    const Output boxes = run("pdftotext -f 1 -l 1 -bbox " + quoted(pdf) + " -");
    const std::regex box("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>" + word + "</word>");
    std::smatch found;
    if (!std::regex_search(boxes.out, found, box)) return std::nullopt;
    return std::stod(found[2]) - std::stod(found[1]);
}

TEST_F(DrawingTest, LibreOfficeDrawShowsThePagesAndTextsOfOurOwnPdf) {
    makeDrawing(3);
    const fs::path file = save("d.vsdx");
    render::renderActiveDrawing(state(), folder_ / "ours");

    const fs::path pdf = libreOfficePdf(file, folder_);
    ASSERT_FALSE(pdf.empty());

    const Output info = run("pdfinfo " + quoted(pdf));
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

    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cairo(cairo_create(surface.get()), cairo_destroy);
    cairo_select_font_face(cairo.get(), "Calibri", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cairo.get(), 11);
    std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)> unhinted(cairo_font_options_create(),
                                                                                          cairo_font_options_destroy);
    cairo_font_options_set_hint_metrics(unhinted.get(), CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cairo.get(), unhinted.get());
    for (const char* word : {"строка", "Кабель", "ВВГнг-LS"}) {
        SCOPED_TRACE(word);
        cairo_text_extents_t extents;
        cairo_text_extents(cairo.get(), word, &extents);
        for (const fs::path& pdf : {theirs, ours}) {
            const auto width = wordWidth(pdf, word);
            ASSERT_TRUE(width) << pdf;
            EXPECT_NEAR(*width, extents.x_advance, 0.03 * extents.x_advance) << pdf;
        }
    }
}

}  // namespace
}  // namespace cabledraw::sim::vsdx
