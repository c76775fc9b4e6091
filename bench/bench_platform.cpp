#include "bench_platform.h"

#include <stdexcept>

#include "automation/automation_error.h"
#include "delayed_dispatch.h"
#include "platform/ansi_code_page.h"
#include "sim/json/excel_json.h"
#include "sim/json/sim_visio_json.h"

namespace cabledraw::bench {

BenchPlatform::BenchPlatform(const nlohmann::json& excel, const nlohmann::json& visio,
                             std::chrono::microseconds perCall)
    : excel_(sim::json::excelFromJson(excel, clipboard_)),
      visio_(sim::json::visioFromJson(visio, clipboard_)),
      perCall_(perCall),
      attacher_(*this, meter_) {}

BenchPlatform::BenchPlatform(std::unique_ptr<sim::SimExcel> excel, std::chrono::microseconds perCall)
    : excel_(std::move(excel)), perCall_(perCall), attacher_(*this, meter_) {}

automation::DispatchPtr BenchPlatform::getActiveObject(std::string_view progId) {
    if (progId == "Excel.Application") return delayed(excel_->application(), perCall_);
    if (progId == "Visio.Application" && visio_) return delayed(visio_->application(), perCall_);
    throw automation::AutomationError(automation::hresult::kUnavailable, std::string(progId), "Operation unavailable");
}

dialogs::DialogLibrary& BenchPlatform::dialogLibrary() { throw std::logic_error("the benchmark shows no dialogs"); }

const platform::AnsiCodePage& BenchPlatform::ansiCodePage() const {
    static const platform::Windows1251 codePage;
    return codePage;
}

}  // namespace cabledraw::bench
