#include "frontends/qt/start_failure.h"

#include <QApplication>
#include <optional>

#include "frontends/qt/message_box.h"
#include "session/window_text.h"

namespace cabledraw::qt {

void showStartFailure(int argc, char** argv, const errors::Error& failure) {
    std::optional<QApplication> application;
    if (!QApplication::instance()) application.emplace(argc, argv);
    showMessageBox(nullptr, session::workNotStarted(failure));
}

}  // namespace cabledraw::qt
