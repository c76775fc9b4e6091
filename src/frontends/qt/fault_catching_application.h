#pragma once
// The window's last handler. A fault of the program that leaves an event
// handler (a button's, or the command line's actions run from the event
// loop) cannot pass through Qt; it is caught where Qt delivers the event,
// told on the error stream and in a message box, and the event loop ends
// with session::kProgramFaultStatus.

#include <QApplication>
#include <functional>
#include <iosfwd>
#include <string_view>

namespace cabledraw::qt {

class FaultCatchingApplication : public QApplication {
public:
    FaultCatchingApplication(int& argc, char** argv, std::ostream& err);

    bool notify(QObject* receiver, QEvent* event) override;

    // What `run` returns; a fault of the program that leaves it, before the
    // event loop or after, ends the run as one in the loop does, with
    // session::kProgramFaultStatus. A failure the user or the machine
    // caused (an errors::Error) passes on.
    int guarded(const std::function<int()>& run);

private:
    void endForFault(std::string_view what);

    std::ostream& err_;
    bool faulted_ = false;
};

}  // namespace cabledraw::qt
