#pragma once
// Form1 on screen: every control of the control table, bound to the form
// model both ways, under a menu that opens journals and over a status line
// that says which one is open (or how to open one) and what a command is
// doing. Its buttons are pressed as every window's are (see
// session::Window); opening a journal, from the menu, the list of recent
// ones or a file dropped on the window, runs as a handler too.

#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "app/form_model.h"
#include "session/window.h"

class QAction;
class QMenu;

namespace cabledraw::qt {

class NarrowComboStyle;
class StatusPanel;

class MainWindow : public QMainWindow, public session::Window {
    Q_OBJECT

public:
    // Opens the journal `file` (an absolute path); false when it could not,
    // the user having been told why.
    using JournalOpener = std::function<bool(const QString& file)>;

    // `model` must outlive the window's use of it; changes made to it later
    // are shown at once.
    MainWindow(app::FormModel& model, ButtonHandler onPress, JournalOpener onOpen = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The widget of control `name`; fails with std::out_of_range for an
    // unknown name.
    QWidget* control(std::string_view name) const;
    // Where the controls that are in no frame sit: the client area of the
    // control table.
    QWidget* form() const { return form_; }
    QAction* openJournalAction() const { return openJournal_; }
    StatusPanel& status() const { return *status_; }

    // Opens `file` as a handler; the journal shown and remembered when it
    // opened.
    void openJournal(const QString& file);
    // The journal open (empty: none), in the title and the status line;
    // without one, whether the commands have a workbook all the same (a
    // simulated office's, the machine's Excel).
    void showJournal(const QString& file, bool workbookOffered = false);

    void showMessageBox(std::string_view text) override;
    void showProgress(std::string_view text, int done, int total) override;
    void showSavedDrawing(const std::filesystem::path& file) override;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The close box while a handler runs (the window repaints during a
    // long command) closes the window once the handler has returned.
    void closeEvent(QCloseEvent* event) override;

private:
    void closeNow() override;
    void whileBusy(const std::function<void()>& work) override;
    void buildMenu();
    void buildControls();
    void setFocusOrder();
    void placeCentred();
    void askForJournal();
    void listRecentJournals();
    // The status line between commands.
    QString idleText() const;

    app::FormModel& model_;
    JournalOpener onOpen_;
    QString journal_;
    bool workbookOffered_ = false;
    QWidget* form_;
    StatusPanel* status_;
    NarrowComboStyle* comboStyle_;
    QAction* openJournal_ = nullptr;
    QMenu* recent_ = nullptr;
    std::map<std::string, QWidget*, std::less<>> widgets_;
    // Last, so that it ends first: the model may outlive the window.
    app::FormModel::Subscription subscription_;
};

}  // namespace cabledraw::qt
