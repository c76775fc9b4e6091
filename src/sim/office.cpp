#include "sim/office.h"

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "automation/automation_error.h"
#include "platform/file_commit.h"
#include "platform/file_read.h"
#include "platform/utf8_path.h"
#include "sim/excel/sim_excel.h"
#include "sim/state_text.h"
#include "sim/visio/sim_visio.h"

namespace cabledraw::sim {

namespace {

// A state holds a whole workbook's cells as text; a file larger than any
// the program writes is refused before it is read.
constexpr std::uintmax_t kMaxStateBytes = std::uintmax_t{512} << 20;

nlohmann::json readState(const std::filesystem::path& file) {
    std::string text;
    try {
        text = platform::readFile(file, kMaxStateBytes);
    } catch (const platform::FileReadError& e) {
        if (e.kind() == errors::Kind::TooLarge) throw OfficeStateError(errors::Kind::TooLarge, e.what());
        throw OfficeStateError(e.kind(), "cannot read " + platform::utf8FromPath(file));
    }
    return parseStateText(text, platform::utf8FromPath(file));
}

// The text of a state, built with the state itself gone before the text is
// written: a large state is in memory once as objects and once as text,
// never twice as either.
std::string stateText(nlohmann::json state) {
    std::string text = state.dump(2);
    state = nullptr;
    text += '\n';
    return text;
}

}  // namespace

std::unique_ptr<Office> Office::open(const std::filesystem::path& dir, bool withExcelState) {
    std::unique_ptr<Office> office(new Office);
    office->dir_ = dir;
    if (!std::filesystem::is_directory(dir)) throw OfficeStateError(errors::Kind::NotAFile, platform::utf8FromPath(dir) + " is not a folder");
    const auto excelFile = dir / "excel.json";
    const auto visioFile = dir / "visio.json";
    if (withExcelState && std::filesystem::exists(excelFile)) {
        office->excel_ = SimExcel::fromJson(readState(excelFile), office->clipboard_);
        office->excelState_ = true;
    }
    if (std::filesystem::exists(visioFile))
        office->visio_ = SimVisio::fromJson(readState(visioFile), office->clipboard_);
    office->visioFromState_ = office->visio_ != nullptr;
    return office;
}

std::unique_ptr<Office> Office::none() { return std::unique_ptr<Office>(new Office); }

Office::~Office() = default;

void Office::runExcelWith(std::shared_ptr<excel::Workbook> workbook) {
    excel_ = SimExcel::withWorkbook(std::move(workbook), clipboard_);
    excelState_ = false;
    if (engine_) excel_->useFormulaEngine(engine_);
}

void Office::useFormulaEngine(std::shared_ptr<excel::FormulaEngine> engine) {
    engine_ = std::move(engine);
    if (excel_) excel_->useFormulaEngine(engine_);
}

automation::DispatchPtr Office::getActiveObject(std::string_view progId) {
    if (progId == "Excel.Application" && excel_) return excel_->application();
    if (progId == "Visio.Application" && visio_) return visio_->application();
    throw automation::AutomationError(automation::hresult::kUnavailable, std::string(progId),
                                      "Operation unavailable: no running instance of " + std::string(progId) + ".");
}

void Office::save() const {
    if (dir_.empty()) return;
    // Both files are on disk before either is replaced: one outcome for the
    // office, not a new spreadsheet beside an old drawing.
    platform::FileCommit commit;
    if (excel_ && excelState_) {
        std::string text = excel_->toText();
        text += '\n';
        commit.stage(dir_ / "excel.json", text);
    }
    if (visio_ && visioFromState_) commit.stage(dir_ / "visio.json", stateText(visio_->toJson()));
    commit.commit();
}

SimVisio& Office::runVisio() {
    if (!visio_) visio_ = SimVisio::empty(clipboard_);
    return *visio_;
}

}  // namespace cabledraw::sim
