#include "support/simulated_office.h"

#include "automation/automation_error.h"
#include "sim/json/visio_state_json.h"

namespace cabledraw::testing {

SimulatedOffice::SimulatedOffice(const std::optional<nlohmann::json>& excelState,
                                 const std::optional<nlohmann::json>& visioState,
                                 std::shared_ptr<sim::Clipboard> sharedClipboard)
    : clipboard(std::move(sharedClipboard)) {
    if (excelState) excel = sim::json::excelFromJson(*excelState, clipboard);
    if (visioState) visio = sim::json::visioFromJson(*visioState, clipboard);
}

automation::DispatchPtr SimulatedOffice::getActiveObject(std::string_view progId) {
    if (progId == "Excel.Application" && excel) return excel->application();
    if (progId == "Visio.Application" && visio) return visio->application();
    throw automation::AutomationError(automation::hresult::kUnavailable, std::string(progId), "Operation unavailable");
}

nlohmann::json stencil() {
    return {{"name", "orvanta.vss"},
            {"kind", "stencil"},
            {"masters", nlohmann::json::array({{{"name", "Рамка"}},
                                               {{"name", "Основная надпись ф5"}},
                                               {{"name", "Основная надпись ф6"}}})}};
}

std::shared_ptr<sim::visio::Document> stencilDocument() {
    return sim::json::readVisioState({{"documents", {stencil()}}}).documents.front();
}

}  // namespace cabledraw::testing
