#include "frontends/qt/main_window.h"

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <stdexcept>

#include "app/control_table.h"
#include "frontends/qt/busy_cursor.h"
#include "frontends/qt/control_widgets.h"
#include "frontends/qt/message_box.h"
#include "frontends/qt/model_binding.h"
#include "frontends/qt/narrow_combo_style.h"
#include "frontends/qt/recent_journals.h"
#include "frontends/qt/status_panel.h"
#include "frontends/qt/twips.h"
#include "frontends/qt/window_texts.h"
#include "platform/utf8_path.h"

namespace cabledraw::qt {

namespace {

QString caption() { return QString::fromUtf8(app::kWindowCaption.data(), app::kWindowCaption.size()); }

// The one local file a drag carries, whatever its name: one that is no
// .xlsx is refused when dropped, with a word on what to open instead.
QString droppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile()) return {};
    return data->urls().front().toLocalFile();
}

}  // namespace

MainWindow::MainWindow(app::FormModel& model, ButtonHandler onPress, JournalOpener onOpen, QWidget* parent)
    : QMainWindow(parent),
      session::Window(std::move(onPress)),
      model_(model),
      onOpen_(std::move(onOpen)),
      form_(new QWidget(this)),
      status_(new StatusPanel(this)),
      // After the form, so that it goes after the combo boxes using it.
      comboStyle_(new NarrowComboStyle) {
    comboStyle_->setParent(this);
    setWindowTitle(caption());
    setCentralWidget(form_);
    statusBar()->addWidget(status_, 1);
    statusBar()->setSizeGripEnabled(false);
    if (onOpen_) {
        buildMenu();
        setAcceptDrops(true);
    }
    buildControls();
    setFocusOrder();
    placeCentred();

    subscription_ = model_.subscribe(
        [this](std::string_view name) { showState(control(name), app::controlEntry(name), model_); });
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
    openJournal_ = file->addAction(texts::kOpenJournal, this, &MainWindow::askForJournal);
    openJournal_->setShortcut(QKeySequence::Open);
    recent_ = file->addMenu(texts::kRecentJournals);
    connect(recent_, &QMenu::aboutToShow, this, &MainWindow::listRecentJournals);
    file->addSeparator();
    file->addAction(QStringLiteral("В&ыход"), this, [this] { requestClose(); });
}

void MainWindow::buildControls() {
    const QSize client(twipsToPixels(app::kClientWidthTwips, logicalDpiX()),
                       twipsToPixels(app::kClientHeightTwips, logicalDpiY()));
    form_->setFixedSize(client);
    const Resolution resolution{logicalDpiX(), logicalDpiY()};
    for (const auto& tableRow : app::controlTable()) {
        QWidget* container = tableRow.container.empty() ? form_ : control(tableRow.container);
        QWidget* widget = createControlWidget(tableRow, container, resolution);
        if (tableRow.kind == app::ControlKind::ComboBox) widget->setStyle(comboStyle_);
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
    // The status line is as wide as the controls: its texts wrap.
    status_->setFixedWidth(form_->width() - 8);
    adjustSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
}

QWidget* MainWindow::control(std::string_view name) const {
    const auto found = widgets_.find(name);
    if (found == widgets_.end()) throw std::out_of_range("no control named " + std::string(name));
    return found->second;
}

void MainWindow::askForJournal() {
    const QStringList recent = recentJournals();
    const QString folder = recent.isEmpty() ? QDir::homePath() : QFileInfo(recent.front()).absolutePath();
    const QString file = QFileDialog::getOpenFileName(this, texts::kOpenJournal, folder, texts::kJournalFilter);
    if (!file.isEmpty()) openJournal(file);
}

void MainWindow::listRecentJournals() {
    recent_->clear();
    for (const QString& file : recentJournals())
        recent_->addAction(QDir::toNativeSeparators(file), this, [this, file] { openJournal(file); });
    if (recent_->isEmpty()) recent_->addAction(QStringLiteral("(нет)"))->setEnabled(false);
}

void MainWindow::openJournal(const QString& file) {
    const QString absolute = QFileInfo(file).absoluteFilePath();
    if (QFileInfo(absolute).suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) != 0) {
        showMessageBox(texts::kNotAJournal.arg(QDir::toNativeSeparators(absolute)).toStdString());
        return;
    }
    runAsHandler([&] {
        if (onOpen_(absolute)) rememberJournal(absolute);
    });
}

void MainWindow::showJournal(const QString& file, bool workbookOffered) {
    journal_ = file;
    workbookOffered_ = workbookOffered;
    if (file.isEmpty()) {
        setWindowTitle(caption());
        status_->forgetDrawing(idleText());
        return;
    }
    setWindowTitle(QFileInfo(file).fileName() + QStringLiteral(" — ") + caption());
    status_->forgetDrawing(idleText());
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString file = droppedFile(event->mimeData());
    if (file.isEmpty()) return;
    event->acceptProposedAction();
    // Opening shows message boxes: not inside the drop's own handling.
    QTimer::singleShot(0, this, [this, file] { openJournal(file); });
}

QString MainWindow::idleText() const {
    if (!journal_.isEmpty()) return texts::journalShown(QDir::toNativeSeparators(journal_));
    return workbookOffered_ ? texts::kActiveWorkbook : texts::kNoJournal;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!handlerRunning()) return QMainWindow::closeEvent(event);
    event->ignore();
    requestClose();
}

void MainWindow::showMessageBox(std::string_view text) { qt::showMessageBox(this, text); }

void MainWindow::showProgress(std::string_view text, int done, int total) {
    status_->showProgress(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), done, total);
}

void MainWindow::showSavedDrawing(const std::filesystem::path& file) {
    status_->showDrawing(QString::fromStdString(platform::utf8FromPath(file)));
}

void MainWindow::closeNow() { close(); }

void MainWindow::whileBusy(const std::function<void()>& work) {
    const BusyCursor busy;
    work();
    status_->endProgress(idleText());
}

}  // namespace cabledraw::qt
