#include "render/render_drawing.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include <cairo-pdf.h>
#include <cairo.h>

#include "platform/c_owner.h"
#include "platform/file_commit.h"
#include "platform/length_units.h"
#include "platform/utf8_path.h"
#include "render/canvas.h"
#include "render/page_painter.h"
#include "render/render_error.h"
#include "sim/visio/formula.h"
#include "sim/visio/visio_state.h"

namespace cabledraw::render {

namespace {

constexpr double kPngDotsPerInch = 120;
constexpr double kPdfPointsPerMm = platform::kPointsPerInch / platform::kMmPerInch;
// A page image past this is refused: 400 MB of memory, far beyond any
// sheet a plotter takes (A0 is 22 million pixels).
constexpr double kMaxPngPixels = 100e6;

using Surface = platform::COwner<cairo_surface_t, cairo_surface_destroy>;
using Context = platform::COwner<cairo_t, cairo_destroy>;

void check(cairo_status_t status, const std::filesystem::path& file) {
    if (status != CAIRO_STATUS_SUCCESS)
        throw RenderError(errors::Kind::Io, "cannot write " + platform::utf8FromPath(file) + ": " + cairo_status_to_string(status));
}

// Cairo's output gathered in memory, to be staged as a whole file.
cairo_status_t appendTo(void* bytes, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(bytes)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

double pageSizeMm(const std::string& formula, const char* what) {
    const double mm = sim::visio::inchesToMm(sim::visio::evaluateFormula(formula));
    if (!(mm > 0) || mm > 10000) throw RenderError(errors::Kind::BadFile, std::string("the drawing's ") + what + " is not usable");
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

// The active drawing and the size of its pages in millimetres.
struct ActiveDrawing {
    const sim::visio::Document& drawing;
    double widthMm, heightMm;
};

ActiveDrawing activeDrawing(const sim::visio::VisioState& state) {
    if (!state.activeDocument) throw RenderError(errors::Kind::Usage, "there is no active drawing to render");
    const auto& drawing = *state.activeDocument;
    return {drawing, pageSizeMm(drawing.pageWidth, "page width"), pageSizeMm(drawing.pageHeight, "page height")};
}

// A PDF of pages the active drawing's size, gathered in memory; `file`
// is what its failures name.
class PdfPages {
public:
    PdfPages(const ActiveDrawing& active, const std::filesystem::path& file)
        : widthMm_(active.widthMm),
          heightMm_(active.heightMm),
          file_(file),
          surface_(cairo_pdf_surface_create_for_stream(appendTo, &bytes_, active.widthMm * kPdfPointsPerMm,
                                                       active.heightMm * kPdfPointsPerMm)) {
        check(cairo_surface_status(surface_.get()), file_);
        cairo_.reset(cairo_create(surface_.get()));
    }

    void paint(const sim::visio::VisioState& state, size_t pageIndex, std::vector<std::string>& notDrawn) {
        paintOn(cairo_.get(), kPdfPointsPerMm, widthMm_, heightMm_, state, pageIndex, notDrawn);
        cairo_show_page(cairo_.get());
    }

    // The whole PDF; the pages end with it.
    std::string finish() {
        check(cairo_status(cairo_.get()), file_);
        cairo_.reset();
        cairo_surface_finish(surface_.get());
        check(cairo_surface_status(surface_.get()), file_);
        return std::move(bytes_);
    }

private:
    double widthMm_, heightMm_;
    std::filesystem::path file_;
    std::string bytes_;
    Surface surface_;
    Context cairo_;
};

}  // namespace

std::vector<std::string> renderActiveDrawing(const sim::visio::VisioState& state, const std::filesystem::path& dir) {
    const ActiveDrawing active = activeDrawing(state);
    const auto& [drawing, widthMm, heightMm] = active;

    const double pixelsPerMm = kPngDotsPerInch / platform::kMmPerInch;
    const long pngWidth = std::lround(widthMm * pixelsPerMm);
    const long pngHeight = std::lround(heightMm * pixelsPerMm);
    if (static_cast<double>(pngWidth) * static_cast<double>(pngHeight) > kMaxPngPixels)
        throw RenderError(errors::Kind::TooLarge, "the drawing's pages (" + sim::visio::formatMillimetres(widthMm) + " × " +
                                               sim::visio::formatMillimetres(heightMm) + ") are too large to render");

    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (!std::filesystem::is_directory(dir))
        throw RenderError(errors::Kind::Io, "cannot write into " + dir.string() + ": " + error.message());

    // Every file goes to a temporary first: a render that fails half-way
    // leaves the files of the last one whole.
    platform::FileCommit output;
    const auto pdfFile = dir / "drawing.pdf";
    PdfPages pdf(active, pdfFile);

    std::vector<std::string> notDrawn;
    for (size_t index = 0; index < drawing.pages.size(); ++index) {
        std::vector<std::string> ignored;  // the same as the PNG's
        pdf.paint(state, index, ignored);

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
    output.stage(pdfFile, pdf.finish());
    output.commit();
    return notDrawn;
}

void renderActiveDrawingPdf(const sim::visio::VisioState& state, const std::filesystem::path& file) {
    const ActiveDrawing active = activeDrawing(state);
    PdfPages pdf(active, file);
    for (size_t index = 0; index < active.drawing.pages.size(); ++index) {
        std::vector<std::string> notDrawn;  // what --render reports; the PDF leaves it out alike
        pdf.paint(state, index, notDrawn);
    }
    platform::FileCommit output;
    output.stage(file, pdf.finish());
    output.commit();
}

}  // namespace cabledraw::render
