#include "frontends/qt/start_failure.h"

#include <QApplication>
#include <optional>

#include "frontends/qt/message_box.h"

namespace cabledraw::qt {

void showStartFailure(int argc, char** argv, std::string_view text) {
    std::optional<QApplication> application;
    if (!QApplication::instance()) application.emplace(argc, argv);
    showMessageBox(nullptr, text);
}

}  // namespace cabledraw::qt
