#include "frontends/qt/main_window.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <stdexcept>

#include "app/control_table.h"
#include "frontends/qt/busy_cursor.h"
#include "frontends/qt/control_widgets.h"
#include "frontends/qt/message_box.h"
#include "frontends/qt/model_binding.h"
#include "frontends/qt/twips.h"

namespace cabledraw::qt {

MainWindow::MainWindow(app::FormModel& model, ButtonHandler onPress, QWidget* parent)
    : QWidget(parent), session::Window(std::move(onPress)), model_(model) {
    setWindowTitle(QString::fromUtf8(app::kWindowCaption.data(), app::kWindowCaption.size()));
    buildControls();
    setFocusOrder();
    placeCentred();

    subscription_ = model_.subscribe(
        [this](std::string_view name) { showState(control(name), app::controlEntry(name), model_); });
}

void MainWindow::buildControls() {
    const Resolution resolution{logicalDpiX(), logicalDpiY()};
    for (const auto& tableRow : app::controlTable()) {
        QWidget* container = tableRow.container.empty() ? this : control(tableRow.container);
        QWidget* widget = createControlWidget(tableRow, container, resolution);
        widgets_.emplace(tableRow.name, widget);
        forwardEdits(widget, tableRow, model_);
        showState(widget, tableRow, model_);
        if (tableRow.kind == app::ControlKind::Button)
            connect(static_cast<QPushButton*>(widget), &QPushButton::clicked, this,
                    [this, name = tableRow.name] { press(name); });
    }
}

void MainWindow::setFocusOrder() {
    const auto order = app::focusOrder();
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(control(order[i - 1]->name), control(order[i]->name));
    // Given before the window is shown, the focus arrives when it is activated.
    if (!order.empty()) control(order.front()->name)->setFocus();
}

void MainWindow::placeCentred() {
    const QSize client(twipsToPixels(app::kClientWidthTwips, logicalDpiX()),
                       twipsToPixels(app::kClientHeightTwips, logicalDpiY()));
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        resize(client);
        return;
    }
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, client, screen->availableGeometry()));
}

QWidget* MainWindow::control(std::string_view name) const {
    const auto found = widgets_.find(name);
    if (found == widgets_.end()) throw std::out_of_range("no control named " + std::string(name));
    return found->second;
}

void MainWindow::showMessageBox(std::string_view text) { qt::showMessageBox(this, text); }

void MainWindow::closeNow() { close(); }

void MainWindow::whileBusy(const std::function<void()>& work) {
    const BusyCursor busy;
    work();
}

}  // namespace cabledraw::qt
