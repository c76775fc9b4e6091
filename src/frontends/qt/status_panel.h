#pragma once
// The window's status line: which journal is open or how to open one,
// what a long command is doing (repainted while it runs), and where the
// last drawing went, with buttons that open it, its folder, and make its
// PDF.

#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace cabledraw::qt {

class StatusPanel : public QWidget {
    Q_OBJECT

public:
    // Writes the PDF of the drawing saved as `drawing`; fails with an
    // exception saying why.
    using PdfMaker = std::function<void(const QString& drawing, const QString& pdf)>;

    explicit StatusPanel(QWidget* parent = nullptr);

    void setPdfMaker(PdfMaker makePdf) { makePdf_ = std::move(makePdf); }

    QString text() const;
    void showText(const QString& text);
    // `done` of `total` steps (total 0: no count), shown at once: the
    // window is repainted without taking the user's input meanwhile.
    void showProgress(const QString& text, int done, int total);
    // After a command: `idle` in place of a progress still shown.
    void endProgress(const QString& idle);
    void showDrawing(const QString& file);
    // Another journal's: the last drawing's buttons go.
    void forgetDrawing(const QString& text);
    QString drawing() const { return drawing_; }

    QPushButton* openDrawingButton() const { return openDrawing_; }
    QPushButton* openFolderButton() const { return openFolder_; }
    QPushButton* pdfButton() const { return pdf_; }

private:
    void askForPdf();

    QLabel* text_;
    QProgressBar* progress_;
    QPushButton* openDrawing_;
    QPushButton* openFolder_;
    QPushButton* pdf_;
    QString drawing_;
    PdfMaker makePdf_;
};

}  // namespace cabledraw::qt
