#pragma once
// The machine the commands' tests run them on: the applications come from
// an application source (or none runs), every call is metered and can be
// recorded, and the messages shown and the failures reported are kept.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "automation/application_source.h"
#include "automation/attacher.h"
#include "automation/call_meter.h"
#include "platform/ansi_code_page.h"
#include "platform/number_locale.h"
#include "platform/platform.h"
#include "support/call_recorder.h"
#include "support/simulated_office.h"

namespace cabledraw::testing {

// The folder of the bundled sample office, which holds the drawing template.
std::string bundledFolder();

struct ReportedFailure {
    std::string text;
    platform::FailureDisplay display;
};

class FakePlatform final : public platform::Platform {
public:
    // No application runs.
    FakePlatform();
    // The applications `source` gives; it must outlive the platform.
    explicit FakePlatform(automation::ApplicationSource& source);
    // A simulated office of its own over these states (see SimulatedOffice).
    FakePlatform(const std::optional<nlohmann::json>& excel, const std::optional<nlohmann::json>& visio,
                 std::shared_ptr<sim::Clipboard> clipboard = std::make_shared<sim::Clipboard>());

    // Metered, then recorded when a recorder is set for the application,
    // so that a call failed on purpose is recorded too.
    automation::DispatchPtr attach(std::string_view progId) override;
    void showMessage(std::string_view text) override;
    void reportFailure(std::string_view text, platform::FailureDisplay display) override;
    void showProgress(std::string_view text, int, int) override { progress.emplace_back(text); }
    void closeWindow() override { closed = true; }
    dialogs::DialogLibrary& dialogLibrary() override;
    std::string programFolder() const override { return folder; }
    const platform::NumberLocale& numberLocale() const override { return locale; }
    const platform::AnsiCodePage& ansiCodePage() const override { return codePage_; }

    // The office of its own; fails when it was given a source instead.
    SimulatedOffice& office();
    nlohmann::json excelState() { return office().excelState(); }
    nlohmann::json visioState() { return office().visioState(); }

    std::vector<std::string> shownFailures() const;
    std::vector<std::string> silentFailures() const;

    std::string folder = bundledFolder();
    platform::NumberLocale locale{','};
    std::shared_ptr<automation::CallMeter> meter = std::make_shared<automation::CallMeter>();
    // Set: every call into that application is recorded there.
    std::shared_ptr<CallRecorder> excelCalls;
    std::shared_ptr<CallRecorder> visioCalls;

    std::vector<std::string> messages;
    std::vector<ReportedFailure> failures;
    // Messages and failures in the order they came: "message: ...", "error: ...".
    std::vector<std::string> events;
    std::vector<std::string> progress;
    bool closed = false;

private:
    class NothingRuns final : public automation::ApplicationSource {
    public:
        automation::DispatchPtr getActiveObject(std::string_view progId) override;
    };

    NothingRuns nothing_;
    std::unique_ptr<SimulatedOffice> office_;
    automation::Attacher attacher_;
    platform::Windows1251 codePage_;
};

}  // namespace cabledraw::testing
