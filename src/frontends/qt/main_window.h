#pragma once
// Form1 on screen: every control of the control table, bound to the form
// model both ways. Its buttons are pressed as every window's are (see
// session::Window).

#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "app/form_model.h"
#include "session/window.h"

namespace cabledraw::qt {

class MainWindow : public QWidget, public session::Window {
    Q_OBJECT

public:
    // `model` must outlive the window's use of it; changes made to it later
    // are shown at once.
    MainWindow(app::FormModel& model, ButtonHandler onPress, QWidget* parent = nullptr);

    // The widget of control `name`; fails with std::out_of_range for an
    // unknown name.
    QWidget* control(std::string_view name) const;

    void showMessageBox(std::string_view text) override;

private:
    void closeNow() override;
    void whileBusy(const std::function<void()>& work) override;
    void buildControls();
    void setFocusOrder();
    void placeCentred();

    app::FormModel& model_;
    std::map<std::string, QWidget*, std::less<>> widgets_;
    // Last, so that it ends first: the model may outlive the window.
    app::FormModel::Subscription subscription_;
};

}  // namespace cabledraw::qt
