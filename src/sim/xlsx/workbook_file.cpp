#include "sim/xlsx/workbook_file.h"

#include <functional>
#include <set>
#include <stdexcept>
#include <system_error>

#include "platform/file_commit.h"
#include "platform/file_read.h"
#include "platform/utf8_path.h"
#include "sim/excel/formula_engine.h"
#include "sim/text_case.h"
#include "sim/package/xml_part.h"
#include "sim/xlsx/cell_positions.h"
#include "sim/xlsx/cell_writer.h"
#include "sim/xlsx/custom_properties.h"
#include "sim/xlsx/default_font.h"
#include "sim/xlsx/layout_writer.h"
#include "sim/xlsx/shared_strings.h"
#include "sim/xlsx/ordered_elements.h"
#include "sim/xlsx/worksheet_reader.h"
#include "sim/xlsx/xlsx_error.h"

namespace cabledraw::sim::xlsx {

namespace {

using package::attributeNamed;
using package::childNamed;
using package::localName;

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// An office file of another kind, told apart by what it starts with.
void refuseOtherKinds(const std::string& bytes) {
    static const std::string compoundFile("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (bytes.compare(0, compoundFile.size(), compoundFile) != 0) return;
    // A password-protected workbook is a compound file holding the
    // encrypted package beside its "EncryptionInfo".
    static const std::string encryptionInfo("E\0n\0c\0r\0y\0p\0t\0i\0o\0n\0I\0n\0f\0o\0", 28);
    if (bytes.find(encryptionInfo) != std::string::npos)
        throw XlsxError(errors::Kind::BadFile, "it is an encrypted workbook: save it without a password first",
                        {.instead = errors::Facts::Instead::Encrypted});
    throw XlsxError(errors::Kind::BadFile, "it is a binary workbook (.xls), not a .xlsx: save it as .xlsx first",
                    {.instead = errors::Facts::Instead::BinaryWorkbook});
}

void refuseOpenDocument(const package::Package& package) {
    if (!package.has("mimetype")) return;
    const std::string& type = package.read("mimetype");
    if (type.rfind("application/vnd.oasis.opendocument", 0) == 0)
        throw XlsxError(errors::Kind::BadFile, "it is an OpenDocument file (.ods), not a .xlsx: save it as .xlsx first",
                        {.instead = errors::Facts::Instead::OpenDocument});
}

// The same sizes and merges: what differs, if anything, is the views.
bool sameSizesAndMerges(const excel::Sheet& a, const excel::Sheet& b) {
    return a.columnWidths == b.columnWidths && a.rowHeights == b.rowHeights &&
           a.defaultColumnWidth == b.defaultColumnWidth && a.defaultRowHeight == b.defaultRowHeight &&
           a.merged.all() == b.merged.all();
}

bool sameLayout(const excel::Sheet& a, const excel::Sheet& b) {
    return sameSizesAndMerges(a, b) && a.selection == b.selection && a.activeCell == b.activeCell;
}

void copyLayout(const excel::Sheet& from, excel::Sheet& to) {
    to.columnWidths = from.columnWidths;
    to.rowHeights = from.rowHeights;
    to.defaultColumnWidth = from.defaultColumnWidth;
    to.defaultRowHeight = from.defaultRowHeight;
    to.merged = from.merged;
    to.selection = from.selection;
    to.activeCell = from.activeCell;
}

excel::Sheet layoutOf(const excel::Sheet& sheet) {
    excel::Sheet layout;
    copyLayout(sheet, layout);
    return layout;
}

// A workbook file is read whole: one larger than any part may inflate to is
// refused before it is read.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{512} << 20;

XlsxError noSuchWorkbook(const std::filesystem::path& path, errors::Kind kind) {
    const std::string name = platform::utf8FromPath(path);
    return XlsxError(kind, name + ": no such workbook file", {.file = name, .noun = errors::Facts::Noun::Workbook});
}

// What the guarded file holds; fails with XlsxError when it is too large or
// cannot be read.
std::string fileBytes(platform::DocumentGuard& guard) {
    try {
        return guard.read();
    } catch (const platform::FileReadError& e) {
        if (e.kind() == errors::Kind::Missing || e.kind() == errors::Kind::NotAFile)
            throw noSuchWorkbook(guard.file(), e.kind());
        throw XlsxError(e);
    }
}

}  // namespace

WorkbookFile::~WorkbookFile() = default;

std::unique_ptr<WorkbookFile> WorkbookFile::open(const std::filesystem::path& path, package::PackageLimits limits) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) throw noSuchWorkbook(path, errors::Kind::Missing);
    platform::DocumentGuard guard = platform::DocumentGuard::hold(path, errors::Facts::Noun::Workbook, kMaxFileBytes);
    std::unique_ptr<WorkbookFile> file = fromBytes(fileBytes(guard), path, limits);
    file->guard_.emplace(std::move(guard));
    return file;
}

std::unique_ptr<WorkbookFile> WorkbookFile::fromBytes(std::string bytes, const std::filesystem::path& path,
                                                      package::PackageLimits limits) {
    std::unique_ptr<WorkbookFile> file(new WorkbookFile);
    file->path_ = path;
    file->name_ = platform::utf8FromPath(path);
    file->limits_ = limits;
    try {
        refuseOtherKinds(bytes);
        file->package_ = std::make_unique<package::Package>(package::Package::fromBytes(std::move(bytes), limits));
        refuseOpenDocument(*file->package_);
        file->read();
    } catch (const errors::Error& e) {
        throw XlsxError(file->name_, e);
    }
    return file;
}

void WorkbookFile::read() {
    const package::Package& package = *package_;
    std::optional<std::string> main;
    for (const auto& relationship : package.relationships(""))
        if (endsWith(relationship.type, "/officeDocument")) main = package.targetPart("", relationship);
    if (!main || !package.has(*main)) throw XlsxError(errors::Kind::BadFile, "no workbook part: it is not a .xlsx workbook", {.instead = errors::Facts::Instead::NoWorkbook});
    workbookPart_ = *main;
    package::parseXmlPart(workbookDocument_, workbookPart_, package.read(workbookPart_));
    const pugi::xml_node root = workbookDocument_.document_element();
    if (localName(root) != "workbook") throw XlsxError(workbookPart_ + ": no workbook in the workbook part");

    // id -> type, part (none: external, or outside the package)
    std::map<std::string, std::pair<std::string, std::optional<std::string>>> related;
    std::vector<std::string> sharedStrings;
    SheetFont defaultFont;
    for (const auto& relationship : package.relationships(workbookPart_)) {
        const auto part = package.targetPart(workbookPart_, relationship);
        related[relationship.id] = {relationship.type, part};
        if (!part) continue;
        if (endsWith(relationship.type, "/sharedStrings") && package.has(*part)) {
            pugi::xml_document table;
            package::parseXmlPart(table, *part, package.read(*part));
            sharedStrings = readSharedStrings(table);
        }
        if (endsWith(relationship.type, "/styles")) defaultFont = readDefaultFont(package, *part);
    }
    const WorkbookFacts facts{sharedStrings, isTrue(childNamed(root, "workbookPr").attribute("date1904"))};

    workbook_ = std::make_shared<excel::Workbook>();
    workbook_->name = platform::utf8FromPath(path_.filename());
    workbook_->defaultFont = defaultFont;
    workbook_->customProperties = readCustomProperties(package);
    const size_t activeTab = childNamed(childNamed(root, "bookViews"), "workbookView").attribute("activeTab").as_uint();
    std::set<std::string> names;
    size_t tab = 0;
    for (const pugi::xml_node& entry : childNamed(root, "sheets").children()) {
        if (localName(entry) != "sheet") continue;
        const size_t place = tab++;
        const std::string id = attributeNamed(entry, "id").value();
        const std::string sheetName = entry.attribute("name").value();
        const auto found = related.find(id);
        if (found == related.end())
            throw XlsxError(workbookPart_ + ": the sheet \"" + sheetName + "\" names the relationship \"" + id +
                            "\", which is not there");
        if (!endsWith(found->second.first, "/worksheet")) continue;  // a chart sheet
        if (!found->second.second)
            throw XlsxError(workbookPart_ + ": the relationship \"" + id + "\" of the sheet \"" + sheetName +
                            "\" points outside the package");
        const std::string& part = *found->second.second;
        auto sheet = std::make_shared<excel::Sheet>();
        sheet->name = sheetName;
        if (sheet->name.empty() || !names.insert(sim::foldCase(sheet->name)).second)
            throw XlsxError(workbookPart_ + ": the sheet name \"" + sheet->name + "\" is empty or given twice");
        SheetPart& held = sheets_.emplace_back();
        held.part = part;
        held.tab = place;
        // Not held: a save parses the part again, only when its cells or
        // sizes changed.
        pugi::xml_document document;
        const bool utf8 = parse(held, document);
        RowStartsFinder rows;
        const RowSeen seen = [&](const pugi::xml_node& row, int number) { rows.row(row, number); };
        const SharedFormulaSeen shared = [&](excel::Cell cell, const std::string& group, std::string_view ref) {
            held.sharedFormulas.cell(cell, group, ref);
        };
        readWorksheet(document, part, facts, *sheet, utf8 ? seen : RowSeen(), shared);
        if (auto found = std::move(rows).found()) held.rows = std::make_shared<const RowStarts>(std::move(*found));
        held.rowsMade = held.rows;
        held.layout = layoutOf(*sheet);
        held.cells = SavedCells(*sheet);
        if (place == activeTab) workbook_->active = workbook_->sheets.size();
        workbook_->sheets.push_back(std::move(sheet));
    }
    if (workbook_->sheets.empty()) throw XlsxError(workbookPart_ + ": the workbook has no worksheet");
    savedActive_ = workbook_->active;
}

bool WorkbookFile::parse(SheetPart& sheet, pugi::xml_document& document) const {
    std::string bytes = package_->storedBytes(sheet.part);
    sheet.bytes = bytes.size();
    const bool utf8 = declaresUtf8(bytes);
    package::parseOwnedXmlPart(document, sheet.part, std::move(bytes));
    sheet.views = viewsSpanOf(document);
    sheet.viewsMade = sheet.views;
    return utf8;
}

std::vector<bool> WorkbookFile::contentsChanged() const {
    std::vector<bool> changed(sheets_.size());
    for (size_t i = 0; i < sheets_.size(); ++i) changed[i] = !sheets_[i].cells.sameContents(*workbook_->sheets[i]);
    return changed;
}

// Excel stores what each formula shows, and an old result never stays: a
// sheet whose formulas' values changed has its cells written too.
std::vector<bool> WorkbookFile::cellsToWrite(std::vector<bool> contents) {
    excel::updateValues(*workbook_);
    for (size_t i = 0; i < sheets_.size(); ++i)
        contents[i] = contents[i] || !(sheets_[i].cells.values == workbook_->sheets[i]->values);
    return contents;
}

bool WorkbookFile::changed() const { return changed(contentsChanged()); }

bool WorkbookFile::changed(const std::vector<bool>& contents) const {
    if (workbook_->active != savedActive_) return true;
    for (size_t i = 0; i < sheets_.size(); ++i)
        if (contents[i] || !sameLayout(sheets_[i].layout, *workbook_->sheets[i])) return true;
    return false;
}

std::string WorkbookFile::changedBytes() { return changedBytes(cellsToWrite(contentsChanged())); }

std::string WorkbookFile::changedBytes(const std::vector<bool>& contents) {
    const bool activeChanged = workbook_->active != savedActive_;
    bool formulasChanged = false;
    bool cellsChanged = false;
    for (size_t i = 0; i < sheets_.size(); ++i) {
        SheetPart& sheet = sheets_[i];
        const excel::Sheet& now = *workbook_->sheets[i];
        const bool tabChanged = activeChanged && (i == workbook_->active || i == savedActive_);
        sheet.viewsMade = sheet.views;
        sheet.rowsMade = sheet.rows;
        if (!tabChanged && !contents[i] && sameLayout(sheet.layout, now)) continue;
        const bool selected = i == workbook_->active;
        const auto writeViews = [&](const OrderedElements& elements) {
            writeSelection(elements, sheet.layout, now);
            if (tabChanged) writeTabSelected(elements, selected);
        };
        if (sheet.views && !contents[i] && sameSizesAndMerges(sheet.layout, now))
            if (auto spliced = withViews(package_->storedHead(sheet.part, headBytesFor(*sheet.views)), *sheet.views,
                                         [&](pugi::xml_node worksheet) {
                                             writeViews(OrderedElements(worksheet, kWorksheetOrder));
                                         })) {
                sheet.viewsMade = spliced->views;
                sheet.rowsMade.reset();
                if (sheet.rows)
                    if (auto shifted = shiftedRows(*sheet.rows, sheet.views->end, spliced->views.end))
                        sheet.rowsMade = std::make_shared<const RowStarts>(std::move(*shifted));
                package_->writeHead(sheet.part, std::move(spliced->bytes), sheet.views->end);
                continue;
            }
        const bool heightsChanged =
            sheet.layout.rowHeights != now.rowHeights || sheet.layout.defaultRowHeight != now.defaultRowHeight;
        std::optional<OrderedElements> elements;
        std::optional<CellWriter> cells;
        std::optional<CellChanges> changes;
        if (contents[i]) changes.emplace(sheet.cells, now);
        const auto writeSheet = [&](pugi::xml_document& document) -> RowPrinter {
            cells.reset();
            elements.emplace(document.document_element(), kWorksheetOrder);
            if (contents[i] || heightsChanged) {
                cells.emplace(*elements);
                const CellWriter::Written written =
                    changes ? cells->write(*changes, sheet.cells, now) : CellWriter::Written{};
                cellsChanged = cellsChanged || written.cells;
                formulasChanged = formulasChanged || written.formulas;
                writeRowHeights(*elements, *cells, sheet.layout, now);
            }
            writeColumnWidths(*elements, sheet.layout, now);
            writeMerged(*elements, sheet.layout, now);
            writeViews(*elements);
            return [&](std::string& bytes, const pugi::xml_node& row) {
                if (cells)
                    cells->appendRow(bytes, row);
                else
                    package::appendXmlNode(bytes, row);
            };
        };
        sheet.viewsMade.reset();
        // The rows no change reaches are kept as they are stored; of a part
        // of one row (a sheet a summary is written on) none is, its last
        // row being written always. A change to a shared formula's cell
        // reaches every row of its group.
        if (sheet.rows && sheet.rows->numbers.size() > 1 &&
            !(changes && sheet.sharedFormulas.changedBy(changes->contents))) {
            std::set<int> touched = changedRowHeights(sheet.layout, now);
            if (changes) touched.merge(changes->rows());
            if (auto spliced =
                    withRowsWritten(package_->storedBytes(sheet.part), *sheet.rows, touched, sheet.part, writeSheet)) {
                sheet.rowsMade = std::make_shared<const RowStarts>(std::move(spliced->rows));
                sheet.viewsMade = spliced->views;
                package_->write(sheet.part, std::move(spliced->bytes));
                continue;
            }
        }
        pugi::xml_document document;
        parse(sheet, document);
        writeSheet(document);
        // A sheet written back is about the size it was read at.
        const size_t expected = sheet.bytes + sheet.bytes / 8;
        package_->write(sheet.part,
                        cells ? cells->partBytes(document, expected) : package::xmlPartBytes(document, expected));
        sheet.viewsMade.reset();
        sheet.rowsMade.reset();
    }
    if (activeChanged || cellsChanged) writeWorkbookPart(activeChanged, cellsChanged, formulasChanged);
    return package_->toBytes();
}

void WorkbookFile::writeWorkbookPart(bool activeChanged, bool cellsChanged, bool formulasChanged) {
    const OrderedElements book(workbookDocument_.document_element(), kWorkbookOrder);
    if (activeChanged) {
        pugi::xml_node views = book.child("bookViews");
        pugi::xml_node view = childNamed(views, "workbookView");
        if (!view) view = views.append_child(book.qualified("workbookView").c_str());
        pugi::xml_attribute tab = view.attribute("activeTab");
        if (!tab) tab = view.append_attribute("activeTab");
        tab = static_cast<unsigned>(sheets_[workbook_->active].tab);
    }
    if (cellsChanged) {
        // What the formulas showed may be stale now: every application
        // reading the file is asked to calculate them again.
        pugi::xml_node calc = book.child("calcPr");
        pugi::xml_attribute full = calc.attribute("fullCalcOnLoad");
        if (!full) full = calc.append_attribute("fullCalcOnLoad");
        full = "1";
    }
    // The calculation chain lists the formula cells; one that no longer
    // matches them is damage to Excel.
    if (formulasChanged)
        for (const auto& relationship : package_->relationships(workbookPart_))
            if (endsWith(relationship.type, "/calcChain"))
                if (const auto part = package_->targetPart(workbookPart_, relationship)) package_->remove(*part);
    package_->write(workbookPart_, package::xmlPartBytes(workbookDocument_));
}

void WorkbookFile::saved(std::string bytes) { saved(std::move(bytes), cellsToWrite(contentsChanged())); }

void WorkbookFile::saved(std::string bytes, const std::vector<bool>& contents) {
    package_ = std::make_unique<package::Package>(package::Package::fromBytes(std::move(bytes), limits_));
    for (size_t i = 0; i < sheets_.size(); ++i) {
        const excel::Sheet& now = *workbook_->sheets[i];
        // The cells are packed again only when they changed.
        if (contents[i]) sheets_[i].cells = SavedCells(now);
        copyLayout(now, sheets_[i].layout);
        sheets_[i].views = sheets_[i].viewsMade;
        sheets_[i].rows = sheets_[i].rowsMade;
    }
    savedActive_ = workbook_->active;
}

bool WorkbookFile::save() {
    if (!guard_) throw std::logic_error(name_ + ": a workbook read from bytes has no file to be saved into");
    const std::vector<bool> changedCells = contentsChanged();
    if (!changed(changedCells)) return false;
    const std::vector<bool> contents = cellsToWrite(changedCells);
    guard_->refuseChangedByAnother();
    std::string bytes;
    try {
        bytes = changedBytes(contents);
        platform::FileCommit commit;
        commit.stage(path_, bytes);
        commit.commit();
    } catch (...) {
        forgetUnsaved();
        throw;
    }
    guard_->saved(platform::digestOf(bytes));
    saved(std::move(bytes), contents);
    return true;
}

// The parts hold again what the file does: the next save writes the
// changes from there, and none that was taken back in the meantime.
void WorkbookFile::forgetUnsaved() {
    package_->discardChanges();
    package::parseXmlPart(workbookDocument_, workbookPart_, package_->read(workbookPart_));
}

}  // namespace cabledraw::sim::xlsx
