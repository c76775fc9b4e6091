#pragma once
// The simulated office: the running spreadsheet and drawing applications,
// sharing one clipboard, and the back end that loaded their states, writes
// them back and starts an application that was not running.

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

// The back end that loaded an office: where it keeps the states of the
// applications it loaded, and how it runs one that was not running.
class OfficeStore {
public:
    virtual ~OfficeStore() = default;
    // Writes the state of each application given (null: that one is not
    // written) back, both as one outcome.
    virtual void save(const SimExcel* excel, const SimVisio* visio) const = 0;
    // The drawing application with no document open, as this back end
    // runs it, sharing `clipboard`.
    virtual std::unique_ptr<SimVisio> startVisio(std::shared_ptr<Clipboard> clipboard) const = 0;
};

class Office final : public automation::ApplicationSource {
public:
    // The applications `store` (never null) loaded (null: not running),
    // sharing `clipboard`.
    static std::unique_ptr<Office> loaded(std::shared_ptr<Clipboard> clipboard, std::unique_ptr<SimExcel> excel,
                                          std::unique_ptr<SimVisio> visio, std::unique_ptr<OfficeStore> store);

    ~Office() override;

    // "Excel.Application" and "Visio.Application" when their state is
    // loaded; fails with MK_E_UNAVAILABLE otherwise.
    automation::DispatchPtr getActiveObject(std::string_view progId) override;

    // The spreadsheet application runs with `workbook` open, from a file
    // of its own: the store no longer writes it.
    void runExcelWith(std::shared_ptr<excel::Workbook> workbook);
    // The spreadsheet application's formulas, now and from then on, are
    // calculated by `engine`.
    void useFormulaEngine(std::shared_ptr<excel::FormulaEngine> engine);

    // Writes the state of each running application the store loaded back
    // to it.
    void save() const;

    SimExcel* excel() const { return excel_.get(); }
    SimVisio* visio() const { return visio_.get(); }
    // The drawing application, started by the store with no document open
    // when it was not running (its documents then come from files, and the
    // store does not write it).
    SimVisio& runVisio();
    Clipboard& clipboard() { return *clipboard_; }

private:
    Office() = default;

    std::shared_ptr<Clipboard> clipboard_ = std::make_shared<Clipboard>();
    std::unique_ptr<SimExcel> excel_;
    std::shared_ptr<excel::FormulaEngine> engine_;
    bool excelFromStore_ = false;
    std::unique_ptr<SimVisio> visio_;
    bool visioFromStore_ = false;
    std::unique_ptr<OfficeStore> store_;
};

}  // namespace cabledraw::sim
