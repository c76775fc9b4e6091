#pragma once
// What the user or the machine caused, as opposed to a fault of the
// program: a file that is missing, broken or held by another program, a
// system that refuses to read or write, an application whose call failed, a
// command line that cannot be run. Every such failure is an Error and
// carries its kind, so that a caller decides by the kind and shows it in
// the user's language; a program fault (std::logic_error, an out-of-range
// index, no memory) is none, and reaches the front end's last handler.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace cabledraw::errors {

enum class Kind {
    Missing,      // no such file or folder, or no such worksheet in a workbook
    NotAFile,     // a folder or device where a file is wanted, or a file where a folder is
    TooLarge,     // larger than the bound its reader sets
    Io,           // the system refuses to read, write or lock it
    ReadOnly,     // the file, or its folder, is kept from changes
    Held,         // another program has the document open
    InUse,        // another run of the program holds it
    Changed,      // another program wrote the file since this run read it, or made it since
    BadFile,      // its contents are not what such a file holds
    Application,  // a call to an application failed
    Usage,        // a command line, or a value given to the program, it cannot run with
    Settings,     // settings that the settings file cannot hold
    NoDisplay,    // nowhere to show the window
};

// What a failure names besides its kind, so that it can be told in the
// user's language without reading its English; a field it has nothing
// for is empty.
struct Facts {
    // The file or folder it is about, as its message names it.
    std::string file{};
    // What the file is to the program.
    enum class Noun { Unnamed, Workbook, Drawing, Stencil, Template } noun = Noun::Unnamed;
    // The system's or a library's own words, which stay as they came.
    std::string cause{};
    // Io: what the system refused.
    enum class Refused { Other, Reading, HoldingForChanges, WritingTheLockFile } refused = Refused::Other;
    // ReadOnly, Missing: the file's folder, not the file itself.
    bool folder = false;
    // Changed: the file was not there when the run looked, and is now.
    bool appeared = false;
    // TooLarge: the bound in megabytes, or in cells for what is drawn.
    std::uintmax_t limitMb = 0, limitCells = 0;
    // Usage: the text the program could not take as a number, and the
    // decimal separator it reads numbers with.
    std::string value{};
    char decimalSeparator = 0;
    // Missing: the worksheet asked for by that name, which the workbook
    // has none of.
    std::string sheet{};
    // Usage: the cell address, made of what was given, that names no cells
    // of a sheet; or the row and the column, counted from the sheet's
    // first, that lie off it (either unknown for a whole column or row).
    std::string address{};
    std::optional<std::int64_t> row{}, column{};
    // The part of the file's package it is about.
    std::string part{};
    // The drawing's page it is on.
    std::string page{};
    // A drawing's shape: the master that none of the open documents has;
    // the cell whose formula the program cannot work out, and that formula.
    std::string master{}, cell{}, formula{};
    // BadFile: what the file is instead, when the program can tell (Damaged:
    // what it should be, its parts broken).
    enum class Instead {
        Unknown,
        Encrypted,
        BinaryWorkbook,
        OpenDocument,
        NoWorkbook,
        NoDrawing,
        Damaged,
        Empty,
        NotZip
    } instead = Instead::Unknown;
    // Held: the program that has the document open ("LibreOffice", "Excel
    // or Visio"; empty when its lock file cannot be read), who (empty for
    // someone it does not name), the user, host and time its lock names,
    // and the lock file to remove when no program has it open.
    std::string program{}, holder{}, user{}, host{}, since{}, lockFile{};
};

// The noun in the program's English messages.
inline const char* nounText(Facts::Noun noun) {
    switch (noun) {
    case Facts::Noun::Workbook: return "workbook";
    case Facts::Noun::Drawing: return "drawing";
    case Facts::Noun::Stencil: return "stencil";
    case Facts::Noun::Template: return "drawing template";
    case Facts::Noun::Unnamed: break;
    }
    return "file";
}

class Error : public std::runtime_error {
public:
    Error(Kind kind, const std::string& what, Facts facts = {})
        : std::runtime_error(what), kind_(kind), facts_(std::move(facts)) {}
    // `cause` told of `file`, which is a `noun` to the program: "FILE:
    // CAUSE", of the cause's kind and facts, the file and noun those of
    // the cause where it has its own.
    Error(const std::string& file, const Error& cause, Facts::Noun noun = Facts::Noun::Unnamed)
        : std::runtime_error(file + ": " + cause.what()), kind_(cause.kind_), facts_(cause.facts_) {
        if (facts_.file.empty()) facts_.file = file;
        if (facts_.noun == Facts::Noun::Unnamed) facts_.noun = noun;
    }
    // `cause` met on the drawing's page `page`: "page "PAGE": CAUSE", of
    // the cause's kind and facts.
    static Error onPage(const std::string& page, const Error& cause) {
        Facts facts = cause.facts_;
        facts.page = page;
        return Error(cause.kind_, "page \"" + page + "\": " + cause.what(), std::move(facts));
    }

    // This failure naming `file`, a `noun` to the program, where it names
    // no file of its own; its words stay as they are.
    Error about(const std::string& file, Facts::Noun noun) const {
        Facts facts = facts_;
        if (facts.file.empty()) facts.file = file;
        if (facts.noun == Facts::Noun::Unnamed) facts.noun = noun;
        return Error(kind_, what(), std::move(facts));
    }

    Kind kind() const { return kind_; }
    const Facts& facts() const { return facts_; }

private:
    Kind kind_;
    Facts facts_;
};

}  // namespace cabledraw::errors
