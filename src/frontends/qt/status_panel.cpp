#include "frontends/qt/status_panel.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <algorithm>

#include "errors/error.h"
#include "frontends/qt/message_box.h"
#include "session/window_text.h"

namespace cabledraw::qt {

namespace {

void openInDesktop(const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

}  // namespace

StatusPanel::StatusPanel(QWidget* parent)
    : QWidget(parent),
      text_(new QLabel(this)),
      progress_(new QProgressBar(this)),
      openDrawing_(new QPushButton(QStringLiteral("Открыть чертёж"), this)),
      openFolder_(new QPushButton(QStringLiteral("Открыть папку"), this)),
      pdf_(new QPushButton(QStringLiteral("PDF…"), this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text_->setWordWrap(true);
    layout->addWidget(text_, 1);
    layout->addWidget(progress_);
    for (QPushButton* button : {openDrawing_, openFolder_, pdf_}) {
        button->setAutoDefault(false);
        layout->addWidget(button);
    }
    progress_->setMaximumWidth(120);
    // Two lines of text or a button, whichever is taller, whatever it
    // shows: the window keeps its size.
    setFixedHeight(layout->contentsMargins().top() + layout->contentsMargins().bottom() +
                   std::max(2 * text_->fontMetrics().lineSpacing(), openDrawing_->sizeHint().height()));
    progress_->hide();
    openDrawing_->hide();
    openFolder_->hide();
    pdf_->hide();
    connect(openDrawing_, &QPushButton::clicked, this, [this] { openInDesktop(drawing_); });
    connect(openFolder_, &QPushButton::clicked, this, [this] { openInDesktop(QFileInfo(drawing_).absolutePath()); });
    connect(pdf_, &QPushButton::clicked, this, &StatusPanel::askForPdf);
}

QString StatusPanel::text() const { return text_->text(); }

void StatusPanel::showText(const QString& text) {
    text_->setText(text);
    progress_->hide();
}

void StatusPanel::showProgress(const QString& text, int done, int total) {
    text_->setText(text);
    progress_->setRange(0, total);
    progress_->setValue(done);
    progress_->show();
    for (QPushButton* button : {openDrawing_, openFolder_, pdf_}) button->hide();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void StatusPanel::endProgress(const QString& idle) {
    if (!progress_->isHidden()) showText(idle);
}

void StatusPanel::forgetDrawing(const QString& text) {
    drawing_.clear();
    showText(text);
    for (QPushButton* button : {openDrawing_, openFolder_, pdf_}) button->hide();
}

void StatusPanel::showDrawing(const QString& file) {
    drawing_ = file;
    showText(QStringLiteral("Чертёж сохранён: %1").arg(QDir::toNativeSeparators(file)));
    openDrawing_->show();
    openFolder_->show();
    pdf_->setVisible(static_cast<bool>(makePdf_));
}

void StatusPanel::askForPdf() {
    const QFileInfo drawing(drawing_);
    const QString suggested = drawing.absolutePath() + '/' + drawing.completeBaseName() + ".pdf";
    const QString pdf = QFileDialog::getSaveFileName(this, QStringLiteral("PDF чертежа"), suggested,
                                                     QStringLiteral("PDF (*.pdf)"));
    if (pdf.isEmpty()) return;
    try {
        makePdf_(drawing_, pdf);
    } catch (const errors::Error& e) {
        showMessageBox(window(), QStringLiteral("PDF чертежа не сохранён: %1\n\n%2")
                                     .arg(QDir::toNativeSeparators(pdf), QString::fromStdString(session::windowText(e)))
                                     .toStdString());
        return;
    }
    showText(QStringLiteral("PDF сохранён: %1").arg(QDir::toNativeSeparators(pdf)));
    openDrawing_->show();
    openFolder_->show();
    pdf_->show();
}

}  // namespace cabledraw::qt
