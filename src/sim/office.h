#pragma once
// The simulated office of `--office DIR`: DIR/excel.json is the running
// spreadsheet application, DIR/visio.json the running drawing application;
// an absent file means that application is not running. Both share one
// clipboard.

#include <filesystem>
#include <memory>

#include "automation/application_source.h"
#include "sim/clipboard.h"
#include "sim/office_state_error.h"

namespace cabledraw::sim {

class SimExcel;
class SimVisio;
namespace excel {
struct Workbook;
class FormulaEngine;
}

class Office final : public automation::ApplicationSource {
public:
    // Loads the state of DIR; fails with OfficeStateError when a present
    // file cannot be read or is not valid. Without `withExcelState`,
    // DIR/excel.json is neither read nor written: the spreadsheet
    // application comes from elsewhere (runExcelWith).
    static std::unique_ptr<Office> open(const std::filesystem::path& dir, bool withExcelState = true);
    // No office: neither application runs.
    static std::unique_ptr<Office> none();

    ~Office() override;

    // "Excel.Application" and "Visio.Application" when their state is
    // loaded; fails with MK_E_UNAVAILABLE otherwise.
    automation::DispatchPtr getActiveObject(std::string_view progId) override;

    // The spreadsheet application runs with `workbook` open, from a file
    // of its own: excel.json stays out of it.
    void runExcelWith(std::shared_ptr<excel::Workbook> workbook);
    // The spreadsheet application's formulas, now and from then on, are
    // calculated by `engine`.
    void useFormulaEngine(std::shared_ptr<excel::FormulaEngine> engine);

    // Writes the state of each running application back to its file.
    void save() const;

    SimExcel* excel() const { return excel_.get(); }
    SimVisio* visio() const { return visio_.get(); }
    // The drawing application, started with no document open when it was
    // not running (its documents then come from files, and visio.json is
    // not written).
    SimVisio& runVisio();
    Clipboard& clipboard() { return *clipboard_; }

private:
    Office() = default;

    std::filesystem::path dir_;
    std::shared_ptr<Clipboard> clipboard_ = std::make_shared<Clipboard>();
    std::unique_ptr<SimExcel> excel_;
    std::shared_ptr<excel::FormulaEngine> engine_;
    bool excelState_ = false;  // excel_ is DIR/excel.json's
    std::unique_ptr<SimVisio> visio_;
    bool visioFromState_ = false;
};

}  // namespace cabledraw::sim
