// The window as the control table draws it: kinds, captions, twips
// geometry at the screen's resolution, and the keyboard focus order.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/control_table.h"
#include "app/form_model.h"
#include "frontends/qt/main_window.h"
#include "frontends/qt/window_font.h"
#include "frontends/qt/twips.h"

using cabledraw::app::ControlKind;
using cabledraw::app::controlTable;
using cabledraw::app::FormModel;
using cabledraw::qt::MainWindow;
using cabledraw::qt::twipsToPixels;

namespace {

QString caption(const QWidget* widget) {
    if (auto* w = qobject_cast<const QLabel*>(widget)) return w->text();
    if (auto* w = qobject_cast<const QLineEdit*>(widget)) return w->text();
    if (auto* w = qobject_cast<const QGroupBox*>(widget)) return w->title();
    if (auto* w = qobject_cast<const QAbstractButton*>(widget)) return w->text();
    if (auto* w = qobject_cast<const QComboBox*>(widget)) return w->currentText();
    return "<unknown widget " + QString(widget->metaObject()->className()) + ">";
}

bool hasKind(const QWidget* widget, ControlKind kind) {
    switch (kind) {
        case ControlKind::Label: return qobject_cast<const QLabel*>(widget);
        case ControlKind::TextBox: return qobject_cast<const QLineEdit*>(widget);
        case ControlKind::Frame: return qobject_cast<const QGroupBox*>(widget);
        case ControlKind::Button: return qobject_cast<const QPushButton*>(widget);
        case ControlKind::CheckBox: return qobject_cast<const QCheckBox*>(widget);
        case ControlKind::OptionButton: return qobject_cast<const QRadioButton*>(widget);
        case ControlKind::ComboBox: {
            auto* combo = qobject_cast<const QComboBox*>(widget);
            return combo && combo->isEditable();
        }
    }
    return false;
}

}  // namespace

class WindowLayout : public QObject {
    Q_OBJECT

private slots:
    void twipsRoundToNearestPixel_data() {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("pixels");
        QTest::newRow("one inch at 96") << 1440 << 96 << 96;
        QTest::newRow("one pixel at 96") << 15 << 96 << 1;
        QTest::newRow("under half a pixel") << 7 << 96 << 0;
        QTest::newRow("over half a pixel") << 8 << 96 << 1;
        QTest::newRow("Check1 left at 96") << 2560 << 96 << 171;
        QTest::newRow("client width at 96") << 7455 << 96 << 497;
        QTest::newRow("one inch at 120") << 1440 << 120 << 120;
        QTest::newRow("Check1 top at 120") << 1635 << 120 << 136;
        QTest::newRow("client width at 144") << 7455 << 144 << 746;
    }
    void twipsRoundToNearestPixel() {
        QFETCH(int, twips);
        QFETCH(int, dpi);
        QFETCH(int, pixels);
        QCOMPARE(twipsToPixels(twips, dpi), pixels);
    }

    void windowHasCaptionAndClientSize() {
        FormModel model;
        MainWindow window(model, [](const std::string&) {});
        QCOMPARE(window.windowTitle(), QString("Excel"));
        // The client area of the controls; the status line is below it.
        QCOMPARE(window.form()->size(), QSize(twipsToPixels(7455, window.logicalDpiX()),
                                              twipsToPixels(4110, window.logicalDpiY())));
    }

    void windowOpensCentred() {
        FormModel model;
        MainWindow window(model, [](const std::string&) {});
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(qAbs(window.geometry().center().x() - screen.center().x()) <= 1,
                 qPrintable(QString("window centre %1, screen centre %2")
                                .arg(window.geometry().center().x())
                                .arg(screen.center().x())));
        QVERIFY(qAbs(window.geometry().center().y() - screen.center().y()) <= 1);
    }

    void everyControlHasItsKindAndCaption() {
        FormModel model;
        MainWindow window(model, [](const std::string&) {});
        for (const auto& tableRow : controlTable()) {
            const QWidget* widget = window.control(tableRow.name);
            QVERIFY2(hasKind(widget, tableRow.kind),
                     qPrintable(QString::fromStdString(tableRow.name) + " is a " + widget->metaObject()->className()));
            QCOMPARE(caption(widget), QString::fromStdString(tableRow.caption));
        }
    }

    // Positions are relative to the container, and a resize moves nothing.
    void everyControlSitsAtItsTwipsInItsContainer() {
        FormModel model;
        MainWindow window(model, [](const std::string&) {});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(window.size() * 2);
        QCoreApplication::processEvents();
        for (const auto& tableRow : controlTable()) {
            const QWidget* widget = window.control(tableRow.name);
            const QWidget* container =
                tableRow.container.empty() ? window.form() : window.control(tableRow.container);
            QCOMPARE(widget->parentWidget(), container);
            const QRect expected = twipsToPixels(tableRow.rect, window.logicalDpiX(), window.logicalDpiY());
            QVERIFY2(widget->geometry() == expected,
                     qPrintable(QString("%1: (%2,%3 %4x%5), expected (%6,%7 %8x%9)")
                                    .arg(QString::fromStdString(tableRow.name))
                                    .arg(widget->x()).arg(widget->y()).arg(widget->width()).arg(widget->height())
                                    .arg(expected.x()).arg(expected.y()).arg(expected.width())
                                    .arg(expected.height())));
        }
    }

    // The widest entries of the lists show whole in the window's font,
    // clear of the drop-down button.
    void comboBoxesShowTheirWidestEntries() {
        FormModel model;
        cabledraw::qt::useWindowFont();
        MainWindow window(model, [](const std::string&) {});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const auto& tableRow : controlTable()) {
            if (tableRow.kind != ControlKind::ComboBox) continue;
            auto* combo = qobject_cast<QComboBox*>(window.control(tableRow.name));
            const QLineEdit* edit = combo->lineEdit();
            // A line edit keeps two pixels of its width for its cursor and margins.
            const int room = edit->width() - 4;
            for (int entry = 0; entry < combo->count(); ++entry) {
                const QString text = combo->itemText(entry);
                QVERIFY2(edit->fontMetrics().horizontalAdvance(text) <= room,
                         qPrintable(QString("%1: \"%2\" is wider than its %3 pixels")
                                        .arg(QString::fromStdString(tableRow.name), text).arg(room)));
            }
        }
    }

    // Wrapping a one-line label would show only its first word.
    void onlyTheTwoLineLabelWraps() {
        FormModel model;
        MainWindow window(model, [](const std::string&) {});
        for (const auto& tableRow : controlTable()) {
            if (tableRow.kind != ControlKind::Label) continue;
            const bool wraps = qobject_cast<const QLabel*>(window.control(tableRow.name))->wordWrap();
            QVERIFY2(wraps == (tableRow.name == "Label7"),
                     qPrintable(QString::fromStdString(tableRow.name) + (wraps ? " wraps" : " does not wrap")));
        }
    }

    void tabVisitsTheControlsInTableOrder() {
        FormModel model;
        MainWindow window(model, [](const std::string&) {});
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QStringList expected;
        for (const auto* tableRow : cabledraw::app::focusOrder()) expected << QString::fromStdString(tableRow->name);
        expected << expected.front();  // round the chain back to the start

        QStringList visited;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const QWidget* focus = QApplication::focusWidget();
            visited << (focus ? focus->objectName() : QString("<none>"));
            QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        }
        QCOMPARE(visited, expected);
    }

    void disabledControlIsSkippedByTab() {
        FormModel model;
        model.setEnabled("Combo1", false);
        MainWindow window(model, [](const std::string&) {});
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);  // Command1 -> Command2
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Combo2"));
    }
};

QTEST_MAIN(WindowLayout)
#include "qt_window_layout.moc"
