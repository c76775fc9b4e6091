#pragma once
// The simulated system clipboard between Excel's Copy and Visio's
// PasteSpecial. A copied block of cells is held as the link it stands for,
// and what the block looked like when it was copied, so that a pasted block
// can be sized and drawn without the workbook.

#include <optional>
#include <string>
#include <vector>

#include "platform/clipboard_text.h"
#include "sim/sheet_font.h"

namespace cabledraw::sim {

// The cells a copied block stands for, which a linked paste links to.
struct BlockLink {
    std::string workbook;  // "journal.xlsx"
    std::string sheet;     // "cab"
    std::string range;     // "A1:S2"

    bool operator==(const BlockLink&) const = default;
};

// What a copied block showed when it was copied.
struct ShownBlock {
    std::vector<double> columnWidths;             // Excel column-width units, left to right
    std::vector<double> rowHeights;               // points, top to bottom
    std::vector<std::vector<std::string>> texts;  // [row][column]: the shown value, else the formula text
    std::vector<std::string> merged;              // merged blocks inside it, addresses relative to its corner ("B1:B3")
    SheetFont font;                               // the workbook's default font, which its texts are shown in

    bool operator==(const ShownBlock&) const = default;
};

struct CopiedBlock : BlockLink, ShownBlock {};

// It holds a copied block, a text, or nothing; each replaces the other.
class Clipboard final : public platform::ClipboardText {
public:
    void set(CopiedBlock block) {
        block_ = std::move(block);
        text_.reset();
    }
    void clear() {
        block_.reset();
        text_.reset();
    }
    const CopiedBlock* block() const { return block_ ? &*block_ : nullptr; }

    // A copied block reads as its shown texts, a tab between cells and
    // CR LF after each row, as Excel puts a copy's text.
    std::optional<std::string> text() override;
    void setText(const std::optional<std::string>& text) override {
        block_.reset();
        text_ = text;
    }
    // A copied block offers the link formats the simulated Visio pastes
    // from and its text; a text, the text alone.
    std::vector<platform::ClipboardFormat> formats() override;

private:
    std::optional<CopiedBlock> block_;
    std::optional<std::string> text_;
};

// Size of a copied block in millimetres: each column as wide as on
// Excel's screen (a hidden one not at all), each row its height in points.
double blockWidthMm(const ShownBlock& block);
double blockHeightMm(const ShownBlock& block);

}  // namespace cabledraw::sim
