#include "frontends/qt/fault_catching_application.h"

#include <exception>
#include <ostream>

#include "errors/error.h"
#include "frontends/qt/message_box.h"
#include "session/program_fault.h"

namespace cabledraw::qt {

FaultCatchingApplication::FaultCatchingApplication(int& argc, char** argv, std::ostream& err)
    : QApplication(argc, argv), err_(err) {}

bool FaultCatchingApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        endForFault(e.what());
        return true;
    }
}

int FaultCatchingApplication::guarded(const std::function<int()>& run) {
    try {
        return run();
    } catch (const errors::Error&) {
        throw;
    } catch (const std::exception& e) {
        endForFault(e.what());
        return session::kProgramFaultStatus;
    }
}

// Told once: the box is shown before the loop is asked to end, since a
// box opened after that would close at once.
void FaultCatchingApplication::endForFault(std::string_view what) {
    if (faulted_) return;
    faulted_ = true;
    err_ << session::programFaultLine(what) << std::endl;
    showMessageBox(nullptr, session::programFaultWindowText(what));
    exit(session::kProgramFaultStatus);
}

}  // namespace cabledraw::qt
