#include "support/fake_platform.h"

#include <stdexcept>

#include "automation/automation_error.h"

namespace cabledraw::testing {

automation::DispatchPtr FakePlatform::NothingRuns::getActiveObject(std::string_view progId) {
    throw automation::AutomationError(automation::hresult::kUnavailable, std::string(progId), "Operation unavailable");
}

std::string bundledFolder() { return CABLEDRAW_SOURCE_DIR "/samples/office"; }

FakePlatform::FakePlatform() : attacher_(nothing_, meter) {}

FakePlatform::FakePlatform(automation::ApplicationSource& source) : attacher_(source, meter) {}

FakePlatform::FakePlatform(const std::optional<nlohmann::json>& excel, const std::optional<nlohmann::json>& visio,
                           std::shared_ptr<sim::Clipboard> clipboard)
    : office_(std::make_unique<SimulatedOffice>(excel, visio, std::move(clipboard))), attacher_(*office_, meter) {}

automation::DispatchPtr FakePlatform::attach(std::string_view progId) {
    automation::DispatchPtr application = attacher_.attach(progId);
    const std::shared_ptr<CallRecorder> recorder = progId == "Excel.Application"   ? excelCalls
                                                   : progId == "Visio.Application" ? visioCalls
                                                                                   : nullptr;
    return recorder ? recorded(std::move(application), recorder) : application;
}

void FakePlatform::showMessage(std::string_view text) {
    messages.emplace_back(text);
    events.push_back("message: " + std::string(text));
}

void FakePlatform::reportFailure(std::string_view text, platform::FailureDisplay display) {
    failures.push_back({std::string(text), display});
    events.push_back("error: " + std::string(text));
}

dialogs::DialogLibrary& FakePlatform::dialogLibrary() { throw std::logic_error("no dialog in this test"); }

SimulatedOffice& FakePlatform::office() {
    if (!office_) throw std::logic_error("this platform has no simulated office of its own");
    return *office_;
}

std::vector<std::string> FakePlatform::shownFailures() const {
    std::vector<std::string> shown;
    for (const auto& failure : failures)
        if (failure.display == platform::FailureDisplay::Shown) shown.push_back(failure.text);
    return shown;
}

std::vector<std::string> FakePlatform::silentFailures() const {
    std::vector<std::string> silent;
    for (const auto& failure : failures)
        if (failure.display == platform::FailureDisplay::Silent) silent.push_back(failure.text);
    return silent;
}

}  // namespace cabledraw::testing
