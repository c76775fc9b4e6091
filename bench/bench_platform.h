#pragma once
// The machine of one benchmark run: a simulated Excel and Visio over inline
// states sharing one clipboard, every call metered per application and,
// with a per-call delay, slowed as a real round trip would be.

#include <chrono>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "automation/application_source.h"
#include "automation/attacher.h"
#include "platform/number_locale.h"
#include "platform/platform.h"
#include "sim/excel/sim_excel.h"
#include "sim/visio/sim_visio.h"

namespace cabledraw::bench {

class BenchPlatform final : public platform::Platform, private automation::ApplicationSource {
public:
    BenchPlatform(const nlohmann::json& excel, const nlohmann::json& visio, std::chrono::microseconds perCall);
    // Excel alone, as given (one over a workbook file).
    BenchPlatform(std::unique_ptr<sim::SimExcel> excel, std::chrono::microseconds perCall);

    automation::DispatchPtr attach(std::string_view progId) override { return attacher_.attach(progId); }
    void showMessage(std::string_view text) override { lastMessage = text; }
    void reportFailure(std::string_view text, platform::FailureDisplay) override { failures += std::string(text) + "\n"; }
    void showProgress(std::string_view, int, int) override {}
    void closeWindow() override {}
    dialogs::DialogLibrary& dialogLibrary() override;
    std::string programFolder() const override { return CABLEDRAW_SAMPLE_OFFICE; }
    const platform::NumberLocale& numberLocale() const override { return locale_; }
    const platform::AnsiCodePage& ansiCodePage() const override;

    const automation::CallMeter& meter() const { return *meter_; }

    std::string lastMessage;
    std::string failures;

private:
    automation::DispatchPtr getActiveObject(std::string_view progId) override;

    std::shared_ptr<sim::Clipboard> clipboard_ = std::make_shared<sim::Clipboard>();
    std::unique_ptr<sim::SimExcel> excel_;
    std::unique_ptr<sim::SimVisio> visio_;
    std::chrono::microseconds perCall_;
    std::shared_ptr<automation::CallMeter> meter_ = std::make_shared<automation::CallMeter>();
    automation::Attacher attacher_;
    platform::NumberLocale locale_{','};
};

}  // namespace cabledraw::bench
