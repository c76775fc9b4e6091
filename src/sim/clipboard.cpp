#include "sim/clipboard.h"

#include "platform/length_units.h"
#include "sim/excel/column_pixels.h"

namespace cabledraw::sim {

double blockWidthMm(const ShownBlock& block) {
    double pixels = 0;
    for (double width : block.columnWidths) pixels += excel::columnPixels(width);
    return pixels / excel::kScreenPixelsPerInch * platform::kMmPerInch;
}

double blockHeightMm(const ShownBlock& block) {
    double points = 0;
    for (double height : block.rowHeights) points += height;
    return points / platform::kPointsPerInch * platform::kMmPerInch;
}

std::vector<platform::ClipboardFormat> Clipboard::formats() {
    constexpr std::uint32_t kUnicodeText = 13;  // CF_UNICODETEXT
    std::vector<platform::ClipboardFormat> offered;
    if (block_)
        for (const char* name : {"Link Source", "Object Descriptor", "Link Source Descriptor"})
            offered.push_back({platform::registeredClipboardFormat(name), name});
    if (block_ || text_) offered.push_back({kUnicodeText, "CF_UNICODETEXT"});
    return offered;
}

std::optional<std::string> Clipboard::text() {
    if (!block_) return text_;
    std::string text;
    for (const auto& row : block_->texts) {
        for (std::size_t c = 0; c < row.size(); ++c) text += (c ? "\t" : "") + row[c];
        text += "\r\n";
    }
    return text;
}

}  // namespace cabledraw::sim
