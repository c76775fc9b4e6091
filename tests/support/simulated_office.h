#pragma once
// A simulated office made from inline JSON states, as an application
// source: the applications whose state is given are running, the others
// are not. Offices that stand for one machine share its clipboard.

#include <memory>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "automation/application_source.h"
#include "sim/clipboard.h"
#include "sim/excel/sim_excel.h"
#include "sim/json/excel_json.h"
#include "sim/json/sim_visio_json.h"
#include "sim/visio/sim_visio.h"
#include "sim/visio/visio_state.h"

namespace cabledraw::testing {

class SimulatedOffice final : public automation::ApplicationSource {
public:
    SimulatedOffice(const std::optional<nlohmann::json>& excel, const std::optional<nlohmann::json>& visio,
                    std::shared_ptr<sim::Clipboard> clipboard = std::make_shared<sim::Clipboard>());

    // Fails with MK_E_UNAVAILABLE for an application that is not running.
    automation::DispatchPtr getActiveObject(std::string_view progId) override;

    nlohmann::json excelState() const { return sim::json::excelToJson(*excel); }
    nlohmann::json visioState() const { return sim::json::visioToJson(*visio); }

    std::shared_ptr<sim::Clipboard> clipboard;
    std::unique_ptr<sim::SimExcel> excel;  // null: Excel is not running
    std::unique_ptr<sim::SimVisio> visio;  // null: Visio is not running
};

// The stencil "orvanta.vss" the drawings take their frame and title blocks
// from: the masters by name only.
nlohmann::json stencil();
// That stencil as a document, as Visio reads it from a file it opens.
std::shared_ptr<sim::visio::Document> stencilDocument();

}  // namespace cabledraw::testing
