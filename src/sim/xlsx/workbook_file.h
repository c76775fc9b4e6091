#pragma once
// A .xlsx workbook as a back end of the simulated Excel: read into the
// model the simulated Excel holds, and saved back with only what the
// commands changed (cells, widths, heights, merges, selections, the active
// sheet); every other part of the file, and every part of a changed one
// the model does not hold, stays as it was.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/document_guard.h"
#include "sim/excel/sheet.h"
#include "sim/package/package.h"
#include "sim/xlsx/row_splice.h"
#include "sim/xlsx/saved_cells.h"
#include "sim/xlsx/shared_formula_groups.h"
#include "sim/xlsx/views_splice.h"

namespace cabledraw::sim::xlsx {

class WorkbookFile {
public:
    // Reads the workbook at `path`, held from then on by this run (see
    // platform::DocumentGuard). Fails with XlsxError, saying what is wrong
    // and naming the file: no file, not a zip, an encrypted workbook, a
    // binary .xls or an .ods, no workbook part, a part that is no XML
    // (naming the part), contents that are none of a worksheet's; or as
    // DocumentGuard::hold() when it could not be saved or cannot be held.
    static std::unique_ptr<WorkbookFile> open(const std::filesystem::path& path, package::PackageLimits limits = {});
    // The same from the file's bytes; `path` only names it, and save()
    // has no file to write.
    static std::unique_ptr<WorkbookFile> fromBytes(std::string bytes, const std::filesystem::path& path,
                                                   package::PackageLimits limits = {});
    ~WorkbookFile();

    const std::filesystem::path& path() const { return path_; }
    // The workbook as read, for the simulated Excel to hold and change.
    const std::shared_ptr<excel::Workbook>& workbook() const { return workbook_; }

    // Whether the workbook differs from what the file holds.
    bool changed() const;
    // The file's bytes with the workbook's changes written in. Fails with
    // XlsxError or PackageError.
    std::string changedBytes();
    // After `bytes` from changedBytes() are in the file: it holds the
    // workbook as it is now.
    void saved(std::string bytes);
    // Writes the changes, if any, in place of the file: a temporary beside
    // it, flushed, renamed over it. Fails with FileCommitError (the file
    // keeps its old bytes and no temporary is left), with
    // DocumentGuardError when the file no longer holds what was read or
    // last saved (it is left as it is), or as changedBytes(). A failed save writes nothing into the
    // parts: the next one starts from what the file holds. Returns whether
    // it wrote the file.
    bool save();

private:
    struct SheetPart {
        std::string part;
        excel::Sheet layout;  // the sizes, merges and selection the part holds, no cells
        SavedCells cells;     // the contents it holds
        size_t tab = 0;       // its place among the workbook's sheets
        size_t bytes = 0;     // the part's size as read
        // Where its <sheetViews> lies in the bytes the package holds for
        // it, where known; and where it will lie once the bytes last made
        // are saved.
        std::optional<ViewsSpan> views;
        std::optional<ViewsSpan> viewsMade;
        // Where its rows start in those bytes, where known, and in the
        // bytes last made.
        std::shared_ptr<const RowStarts> rows;
        std::shared_ptr<const RowStarts> rowsMade;
        SharedFormulaGroups sharedFormulas;  // as read: the ones written since are none
    };

    WorkbookFile() = default;
    void read();
    // Whether each sheet's cells differ from what its part holds: compared
    // once for a save, however many steps it takes.
    std::vector<bool> contentsChanged() const;
    bool changed(const std::vector<bool>& contents) const;
    // `contents` with every sheet whose formulas' values changed, once they
    // are brought up to date.
    std::vector<bool> cellsToWrite(std::vector<bool> contents);
    std::string changedBytes(const std::vector<bool>& contents);
    void saved(std::string bytes, const std::vector<bool>& contents);
    void writeWorkbookPart(bool activeChanged, bool cellsChanged, bool formulasChanged);
    void forgetUnsaved();
    // The sheet's part as the package holds it, parsed into `document`;
    // whether its bytes are UTF-8, so that the document's offsets are theirs.
    bool parse(SheetPart& sheet, pugi::xml_document& document) const;

    std::filesystem::path path_;
    std::string name_;  // the file's name, in messages
    std::unique_ptr<package::Package> package_;
    package::PackageLimits limits_;
    std::string workbookPart_;
    pugi::xml_document workbookDocument_;
    std::vector<SheetPart> sheets_;
    size_t savedActive_ = 0;
    std::optional<platform::DocumentGuard> guard_;  // none: read from bytes
    std::shared_ptr<excel::Workbook> workbook_;
};

}  // namespace cabledraw::sim::xlsx
