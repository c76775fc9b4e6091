#include "render/render_drawing.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include <cairo-pdf.h>
#include <cairo.h>

#include "platform/c_owner.h"
#include "platform/file_commit.h"
#include "platform/utf8_path.h"
#include "render/canvas.h"
#include "render/page_painter.h"
#include "sim/visio/formula.h"
#include "sim/visio/visio_state.h"

namespace cabledraw::render {

namespace {

constexpr double kPngDotsPerInch = 120;
constexpr double kPdfPointsPerMm = 72 / 25.4;
// A page image past this is refused: 400 MB of memory, far beyond any
// sheet a plotter takes (A0 is 22 million pixels).
constexpr double kMaxPngPixels = 100e6;

using Surface = platform::COwner<cairo_surface_t, cairo_surface_destroy>;
using Context = platform::COwner<cairo_t, cairo_destroy>;

void check(cairo_status_t status, const std::filesystem::path& file) {
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + platform::utf8FromPath(file) + ": " +
                                 cairo_status_to_string(status));
}

// Cairo's output gathered in memory, to be staged as a whole file.
cairo_status_t appendTo(void* bytes, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(bytes)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

double pageSizeMm(const std::string& formula, const char* what) {
    const double mm = sim::visio::inchesToMm(sim::visio::evaluateFormula(formula));
    if (!(mm > 0) || mm > 10000) throw std::runtime_error(std::string("the drawing's ") + what + " is not usable");
    return mm;
}

void paintOn(cairo_t* cairo, double unitsPerMm, double widthMm, double heightMm, const sim::visio::VisioState& state,
             size_t pageIndex, std::vector<std::string>& notDrawn) {
    cairo_save(cairo);
    cairo_scale(cairo, unitsPerMm, unitsPerMm);
    Canvas canvas(cairo, heightMm);
    paintPage(canvas, state, *state.activeDocument, pageIndex, {0, 0, widthMm, heightMm}, notDrawn);
    cairo_restore(cairo);
}

}  // namespace

std::vector<std::string> renderActiveDrawing(const nlohmann::json& visioState, const std::filesystem::path& dir) {
    return renderActiveDrawing(sim::visio::stateFromJson(visioState), dir);
}

std::vector<std::string> renderActiveDrawing(const sim::visio::VisioState& state, const std::filesystem::path& dir) {
    if (!state.activeDocument) throw std::runtime_error("there is no active drawing to render");
    const auto& drawing = *state.activeDocument;
    const double widthMm = pageSizeMm(drawing.pageWidth, "page width");
    const double heightMm = pageSizeMm(drawing.pageHeight, "page height");

    const double pixelsPerMm = kPngDotsPerInch / 25.4;
    const long pngWidth = std::lround(widthMm * pixelsPerMm);
    const long pngHeight = std::lround(heightMm * pixelsPerMm);
    if (static_cast<double>(pngWidth) * static_cast<double>(pngHeight) > kMaxPngPixels)
        throw std::runtime_error("the drawing's pages (" + sim::visio::formatMillimetres(widthMm) + " × " +
                                 sim::visio::formatMillimetres(heightMm) + ") are too large to render");

    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (!std::filesystem::is_directory(dir))
        throw std::runtime_error("cannot write into " + dir.string() + ": " + error.message());

    // Every file goes to a temporary first: a render that fails half-way
    // leaves the files of the last one whole.
    platform::FileCommit output;
    const auto pdfFile = dir / "drawing.pdf";
    std::string pdfBytes;
    Surface pdf(cairo_pdf_surface_create_for_stream(appendTo, &pdfBytes, widthMm * kPdfPointsPerMm,
                                                    heightMm * kPdfPointsPerMm));
    check(cairo_surface_status(pdf.get()), pdfFile);
    Context pdfCairo(cairo_create(pdf.get()));

    std::vector<std::string> notDrawn;
    for (size_t index = 0; index < drawing.pages.size(); ++index) {
        std::vector<std::string> ignored;  // the same as the PNG's
        paintOn(pdfCairo.get(), kPdfPointsPerMm, widthMm, heightMm, state, index, ignored);
        cairo_show_page(pdfCairo.get());

        const auto pngFile = dir / ("page-" + std::to_string(index + 1) + ".png");
        Surface png(
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(pngWidth), static_cast<int>(pngHeight)));
        check(cairo_surface_status(png.get()), pngFile);
        Context pngCairo(cairo_create(png.get()));
        cairo_set_source_rgb(pngCairo.get(), 1, 1, 1);
        cairo_paint(pngCairo.get());
        paintOn(pngCairo.get(), pixelsPerMm, widthMm, heightMm, state, index, notDrawn);
        check(cairo_status(pngCairo.get()), pngFile);
        std::string pngBytes;
        check(cairo_surface_write_to_png_stream(png.get(), appendTo, &pngBytes), pngFile);
        output.stage(pngFile, pngBytes);
    }
    check(cairo_status(pdfCairo.get()), pdfFile);
    pdfCairo.reset();
    cairo_surface_finish(pdf.get());
    check(cairo_surface_status(pdf.get()), pdfFile);
    output.stage(pdfFile, pdfBytes);
    output.commit();
    return notDrawn;
}

void renderActiveDrawingPdf(const sim::visio::VisioState& state, const std::filesystem::path& file) {
    if (!state.activeDocument) throw std::runtime_error("there is no active drawing to render");
    const auto& drawing = *state.activeDocument;
    const double widthMm = pageSizeMm(drawing.pageWidth, "page width");
    const double heightMm = pageSizeMm(drawing.pageHeight, "page height");
    std::string bytes;
    Surface pdf(cairo_pdf_surface_create_for_stream(appendTo, &bytes, widthMm * kPdfPointsPerMm,
                                                    heightMm * kPdfPointsPerMm));
    check(cairo_surface_status(pdf.get()), file);
    Context cairo(cairo_create(pdf.get()));
    for (size_t index = 0; index < drawing.pages.size(); ++index) {
        std::vector<std::string> notDrawn;  // what --render reports; the PDF leaves it out alike
        paintOn(cairo.get(), kPdfPointsPerMm, widthMm, heightMm, state, index, notDrawn);
        cairo_show_page(cairo.get());
    }
    check(cairo_status(cairo.get()), file);
    cairo.reset();
    cairo_surface_finish(pdf.get());
    check(cairo_surface_status(pdf.get()), file);
    platform::FileCommit output;
    output.stage(file, bytes);
    output.commit();
}

}  // namespace cabledraw::render
