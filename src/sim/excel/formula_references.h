#pragma once
// Cell references inside formula texts: which notation a text is written
// in, whether Excel would take it, and the text a fill or a block write
// gives another cell.

#include <string>
#include <string_view>
#include <vector>

#include "sim/excel/cell_address.h"

namespace cabledraw::sim::excel {

// Whether Excel accepts `text` as the contents of a cell: constants
// always; a formula ("=...") when its quotes and parentheses close, no
// number runs into a name ("5C"), and, in R1C1 notation, every word that
// starts like a reference is one ("R1.5C" is not).
bool isAcceptedFormula(std::string_view text);

// The text for a cell `rows` down and `columns` right of the cell holding
// `text`: relative A1 references ("B4", "$B4", "B$4") move with it,
// absolute ones ("$B$4") stay, a reference moved off the sheet becomes
// "#REF!". A text in R1C1 notation is the same in every cell, its
// references being absolute (R4C4) or relative already (RC, R[1]C[-1]).
// Constants stay as they are.
std::string formulaMovedBy(std::string_view text, long long rows, long long columns);
// Whether formulaMovedBy gives `text` back for every move: a constant, or
// a formula with no A1 reference (R1C1 notation, say), which a fill
// copies as it is.
bool staysWhenMoved(std::string_view text);

// The text in A1 notation as it reads in `cell`: an R1C1 text's references
// taken from that cell ("R1C" is "B$1" in column B, "RC1" "$A3" in row 3,
// "R4C4" "$D$4", a whole row "R4" "$4:$4"), one pointing off the sheet
// "#REF!". A text in A1 notation, or a constant, stays as it is.
std::string formulaInA1(std::string_view text, Cell cell);

// formulaInA1 for one text read from many cells: the text is parsed once.
class A1Reading {
public:
    explicit A1Reading(std::string_view text);
    const std::string& text() const { return text_; }
    std::string in(Cell cell) const;
    // The same without its "=", appended to `out`.
    void appendIn(Cell cell, std::string& out) const;

private:
    // One side of an R1C1 reference: "R4" absolute, "R[-1]" or "R" from
    // the cell's own row or column; none for a whole row or column.
    struct Part {
        bool present = false;
        bool absolute = false;
        long long number = 0;  // the absolute index, else the offset
    };
    struct Piece {
        size_t begin = 0;  // in text_
        size_t length = 0;
        bool reference = false;  // an R1C1 reference, read from the cell
        bool inRange = false;    // beside a ":"
        Part row;
        Part col;
        bool moves = false;  // a reference read from the cell; else it reads as `fixed`
        std::string fixed;
    };
    static void appendReference(const Piece& piece, Cell cell, std::string& out);
    // A stretch of the text that reads the same from every cell, and the
    // reference after it that does not, if any.
    struct Stretch {
        std::string fixed;
        size_t moving = std::string::npos;  // its index in pieces_
    };
    std::string text_;
    std::vector<Piece> pieces_;  // none: the text as it is
    std::vector<Stretch> stretches_;
};

}  // namespace cabledraw::sim::excel
