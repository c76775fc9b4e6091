// What the painter puts on a page, read back from the pixels: a master's
// geometry where its shape's cells place it, the page numbers filled in,
// and texts aligned in their boxes.

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "render/canvas.h"
#include "render/page_painter.h"
#include "sim/json/visio_state_json.h"

namespace cabledraw::render {
namespace {

using nlohmann::json;

constexpr double kPageWidthMm = 100;
constexpr double kPageHeightMm = 60;
constexpr double kPixelsPerMm = 8;

// A page painted white, then drawn on in millimetres, y up.
class Picture {
public:
    Picture()
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width(), height()), cairo_surface_destroy),
          cairo_(cairo_create(surface_.get()), cairo_destroy) {
        cairo_set_source_rgb(cairo_.get(), 1, 1, 1);
        cairo_paint(cairo_.get());
        cairo_scale(cairo_.get(), kPixelsPerMm, kPixelsPerMm);
    }

    Canvas canvas() { return Canvas(cairo_.get(), kPageHeightMm); }

    // The smallest box around every pixel that is not white, in mm, y up;
    // nothing when the page is blank.
    std::optional<Box> ink() {
        cairo_surface_flush(surface_.get());
        const unsigned char* data = cairo_image_surface_get_data(surface_.get());
        const int stride = cairo_image_surface_get_stride(surface_.get());
        int left = width(), right = -1, top = height(), bottom = -1;
        for (int row = 0; row < height(); ++row)
            for (int column = 0; column < width(); ++column) {
                const auto pixel = *reinterpret_cast<const std::uint32_t*>(data + row * stride + column * 4);
                if ((pixel & 0xFFFFFF) == 0xFFFFFF) continue;
                left = std::min(left, column);
                right = std::max(right, column);
                top = std::min(top, row);
                bottom = std::max(bottom, row);
            }
        if (right < 0) return std::nullopt;
        return Box{left / kPixelsPerMm, kPageHeightMm - (bottom + 1) / kPixelsPerMm, (right + 1 - left) / kPixelsPerMm,
                   (bottom + 1 - top) / kPixelsPerMm};
    }

    bool samePixels(Picture& other) {
        cairo_surface_flush(surface_.get());
        cairo_surface_flush(other.surface_.get());
        const int bytes = cairo_image_surface_get_stride(surface_.get()) * height();
        return std::equal(cairo_image_surface_get_data(surface_.get()),
                          cairo_image_surface_get_data(surface_.get()) + bytes,
                          cairo_image_surface_get_data(other.surface_.get()));
    }

private:
    static int width() { return static_cast<int>(kPageWidthMm * kPixelsPerMm); }
    static int height() { return static_cast<int>(kPageHeightMm * kPixelsPerMm); }

    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cairo_;
};

// A stencil master "m" of the given geometry, dropped with its lower left
// corner at (pinX, pinY) mm on each of `pages` pages.
sim::visio::VisioState stateWith(const json& geometry, double pinX, double pinY, int pages = 1) {
    const json shape = {{"type", 3},
                        {"master", "m"},
                        {"cells",
                         {{"PinX", std::to_string(pinX) + " mm"},
                          {"PinY", std::to_string(pinY) + " mm"},
                          {"LocPinX", "0 mm"},
                          {"LocPinY", "0 mm"},
                          {"Width", "40 mm"},
                          {"Height", "20 mm"}}}};
    json pageList = json::array();
    for (int i = 1; i <= pages; ++i) pageList.push_back({{"name", "Page-" + std::to_string(i)}, {"shapes", {shape}}});
    return sim::json::readVisioState(
        {{"documents",
          {{{"name", "s.vss"}, {"kind", "stencil"}, {"masters", {{{"name", "m"}, {"geometry", geometry}}}}},
           {{"name", "Drawing1"},
            {"kind", "drawing"},
            {"pageWidth", "100 mm"},
            {"pageHeight", "60 mm"},
            {"pages", pageList}}}},
         {"activeDocument", "Drawing1"}});
}

void paint(Picture& picture, const sim::visio::VisioState& state, size_t pageIndex = 0) {
    Canvas canvas = picture.canvas();
    std::vector<std::string> notDrawn;
    paintPage(canvas, state, *state.activeDocument, pageIndex, {0, 0, kPageWidthMm, kPageHeightMm}, notDrawn);
    EXPECT_TRUE(notDrawn.empty());
}

void expectNear(const Box& actual, const Box& expected, double toleranceMm) {
    EXPECT_NEAR(actual.left, expected.left, toleranceMm);
    EXPECT_NEAR(actual.bottom, expected.bottom, toleranceMm);
    EXPECT_NEAR(actual.right(), expected.right(), toleranceMm);
    EXPECT_NEAR(actual.top(), expected.top(), toleranceMm);
}

TEST(PagePainter, DrawsAMastersLinesWhereItsShapeAndGeometryPutThem) {
    const struct {
        const char* name;
        json item;
        Box expected;  // the ink, the line widths aside
    } cases[] = {
        {"horizontal line", {{"line", {5, 2, 25, 2}}}, {45, 22, 20, 0}},
        {"vertical line", {{"line", {30, 1, 30, 15}}, {"weight", 0.5}}, {70, 21, 0, 14}},
        {"rectangle", {{"rect", {2, 3, 10, 4}}}, {42, 23, 10, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Picture picture;
        paint(picture, stateWith(json::array({c.item}), 40, 20));
        const auto ink = picture.ink();
        ASSERT_TRUE(ink);
        expectNear(*ink, c.expected, 0.5);
    }
}

TEST(PagePainter, FillsInThePageNumberAndThePageCount) {
    const Box box{10, 10, 60, 10};
    const json label = {{"text", "Лист {page} из {pages}"}, {"box", {10, 10, 60, 10}}, {"size", 3.5}};
    const auto state = stateWith(json::array({label}), 0, 0, 3);
    for (size_t page = 0; page < 3; ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        Picture painted, expected;
        paint(painted, state, page);
        expected.canvas().text(box, "Лист " + std::to_string(page + 1) + " из 3", {"", 3.5}, Align::Center);
        EXPECT_TRUE(painted.samePixels(expected));
    }
}

TEST(PagePainter, AlignsATextInItsBox) {
    // The box spans 10 to 90 mm; the text is far narrower.
    const struct {
        const char* name;
        json align;
        double expectedLeft, expectedRight;  // NAN: not checked
    } cases[] = {
        {"left", "left", 10, NAN},
        {"right", "right", NAN, 90},
        {"centre", "center", NAN, NAN},
        {"centre by default", nullptr, NAN, NAN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json label = {{"text", "W1"}, {"box", {10, 20, 80, 10}}, {"size", 5}};
        if (!c.align.is_null()) label["align"] = c.align;
        Picture picture;
        paint(picture, stateWith(json::array({label}), 0, 0));
        const auto ink = picture.ink();
        ASSERT_TRUE(ink);
        EXPECT_LT(ink->width, 20);
        EXPECT_GT(ink->bottom, 20);
        EXPECT_LT(ink->top(), 30);
        if (!std::isnan(c.expectedLeft)) {
            EXPECT_NEAR(ink->left, c.expectedLeft, 1.5);
        } else if (!std::isnan(c.expectedRight)) {
            EXPECT_NEAR(ink->right(), c.expectedRight, 1.5);
        } else {
            EXPECT_NEAR(ink->left + ink->width / 2, 50, 1.5);
        }
    }
}

}  // namespace
}  // namespace cabledraw::render
