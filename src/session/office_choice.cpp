#include "session/office_choice.h"

#include <exception>
#include <filesystem>

#include "session/session_error.h"
#include "sim/office.h"

namespace cabledraw::session {

namespace {

// The run holds its office to its end: a second run waits a little for it,
// then stops before reading anything.
std::optional<platform::OfficeLock> lockOffice(const Options& options) {
    // A missing folder is the office's own error to tell.
    if (!options.office || !std::filesystem::exists(*options.office)) return std::nullopt;
    try {
        return platform::OfficeLock::acquire(*options.office);
    } catch (const std::exception& e) {
        throw SessionError(e.what());
    }
}

std::unique_ptr<sim::Office> openSimulated(const Options& options) {
    if (!options.office) return sim::Office::none();
    try {
        return sim::Office::open(*options.office);
    } catch (const std::exception& e) {
        throw SessionError(e.what());
    }
}

}  // namespace

// The simulated office stands in for the machine's applications when it is
// given, and where the machine has none of its own.
OfficeChoice::OfficeChoice(const Options& options, platform::MachineServices& machine)
    : lock_(lockOffice(options)), simulated_(openSimulated(options)) {
    automation::ApplicationSource* running = machine.runningApplications();
    const bool simulated = options.office || !running;
    applications_ = simulated ? simulated_.get() : running;
    clipboard_ = simulated ? &simulated_->clipboard() : machine.clipboardText();
}

OfficeChoice::~OfficeChoice() = default;

void OfficeChoice::save() const { simulated_->save(); }

}  // namespace cabledraw::session
