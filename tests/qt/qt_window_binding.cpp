// Widgets and the form model in both directions: the user's edits reach the
// model and its reactions, the model's changes reach the widgets, once.

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "app/form_model.h"
#include "frontends/qt/check_box.h"
#include "frontends/qt/main_window.h"

using cabledraw::app::FormModel;
using cabledraw::qt::CheckBox;
using cabledraw::qt::MainWindow;

namespace {

const char* const kOptions[] = {"Option1(0)", "Option1(1)", "Option1(2)"};

QString selection(const FormModel& model) {
    QString bits;
    for (const char* name : kOptions) bits += model.selected(name) ? '1' : '0';
    return bits;
}

QString selection(const MainWindow& window) {
    QString bits;
    for (const char* name : kOptions) bits += qobject_cast<QRadioButton*>(window.control(name))->isChecked() ? '1' : '0';
    return bits;
}

}  // namespace

class WindowBinding : public QObject {
    Q_OBJECT

private slots:
    void clickingCheck1TogglesCombo4() {
        FormModel model;
        MainWindow window(model, [](const std::string&) {});
        auto* check1 = qobject_cast<CheckBox*>(window.control("Check1"));
        QWidget* combo4 = window.control("Combo4");

        QTest::mouseClick(check1, Qt::LeftButton);
        QCOMPARE(model.check("Check1"), 0);
        QCOMPARE(combo4->isEnabled(), true);

        QTest::mouseClick(check1, Qt::LeftButton);
        QCOMPARE(model.check("Check1"), 1);
        QCOMPARE(check1->checkState(), Qt::Checked);
        QCOMPARE(combo4->isEnabled(), false);
        QCOMPARE(model.enabled("Combo4"), false);
    }

    // Only the program greys a box; the user's click from grey ticks it.
    void greyedCheck1ShowsAndLeavesCombo4Enabled() {
        FormModel model;
        MainWindow window(model, [](const std::string&) {});
        auto* check1 = qobject_cast<CheckBox*>(window.control("Check1"));
        model.setCheck("Check1", 0);
        model.setCheck("Check1", 2);
        QCOMPARE(check1->checkState(), Qt::PartiallyChecked);
        QCOMPARE(window.control("Combo4")->isEnabled(), true);

        QTest::mouseClick(check1, Qt::LeftButton);
        QCOMPARE(model.check("Check1"), 1);
        QCOMPARE(window.control("Combo4")->isEnabled(), false);
        QTest::mouseClick(check1, Qt::LeftButton);
        QCOMPARE(model.check("Check1"), 0);
    }

    void clickingAnOptionSelectsOnlyIt_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("selected");
        QTest::newRow("Option1(1) clears the others") << "Option1(1)" << "010";
        QTest::newRow("Option1(2) clears the others") << "Option1(2)" << "001";
        QTest::newRow("a click on the selected one keeps it") << "Option1(0)" << "100";
    }
    void clickingAnOptionSelectsOnlyIt() {
        QFETCH(QString, option);
        QFETCH(QString, selected);
        FormModel model;
        MainWindow window(model, [](const std::string&) {});
        QTest::mouseClick(window.control(option.toStdString()), Qt::LeftButton);
        QCOMPARE(selection(model), selected);
        QCOMPARE(selection(window), selected);
    }

    void modelMayLeaveNoOptionSelected() {
        FormModel model;
        MainWindow window(model, [](const std::string&) {});
        model.setSelected("Option1(2)", true);
        QCOMPARE(selection(window), QString("001"));
        model.setSelected("Option1(2)", false);
        QCOMPARE(selection(window), QString("000"));

        QTest::mouseClick(window.control("Option1(1)"), Qt::LeftButton);
        QCOMPARE(selection(model), QString("010"));
    }

    // No completion from the list, nothing added to it: the text is the value.
    void typedComboTextIsKept_data() {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("typed");
        QTest::newRow("Combo4 beyond its list") << "Combo4" << "30";
        QTest::newRow("Combo4 prefix of list entries") << "Combo4" << "2";
        QTest::newRow("Combo5 letter not listed") << "Combo5" << "Z";
        QTest::newRow("Combo3(0) text") << "Combo3(0)" << "x1";
    }
    void typedComboTextIsKept() {
        QFETCH(QString, combo);
        QFETCH(QString, typed);
        FormModel model;
        MainWindow window(model, [](const std::string&) {});
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* box = qobject_cast<QComboBox*>(window.control(combo.toStdString()));
        const int listed = box->count();
        box->setFocus();  // completion, were there any, works on the focused box
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), typed);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QCOMPARE(QString::fromStdString(model.text(combo.toStdString())), typed);
        QCOMPARE(box->currentText(), typed);
        QCOMPARE(box->count(), listed);
    }

    void pickingFromTheListSetsTheText() {
        FormModel model;
        MainWindow window(model, [](const std::string&) {});
        auto* combo1 = qobject_cast<QComboBox*>(window.control("Combo1"));
        combo1->setFocus();
        QTest::keyClick(combo1, Qt::Key_Down);
        QCOMPARE(QString::fromStdString(model.text("Combo1")), QString("3"));
    }

    void typedTextBoxTextReachesTheModel() {
        FormModel model;
        MainWindow window(model, [](const std::string&) {});
        auto* text2 = qobject_cast<QLineEdit*>(window.control("Text2"));
        text2->selectAll();
        QTest::keyClicks(text2, "tab9");
        QCOMPARE(QString::fromStdString(model.text("Text2")), QString("tab9"));
    }

    // Showing a change must not come back as an edit: one change, one call.
    void modelChangesReachTheWidgetsWithoutEcho() {
        FormModel model;
        MainWindow window(model, [](const std::string&) {});
        QStringList changes;
        const auto subscription = model.subscribe([&changes](std::string_view name) { changes << QString::fromUtf8(name.data(), name.size()); });

        model.setText("Text1", "150,5");
        model.setText("Combo4", "30");
        model.setCheck("Check3", 1);
        model.setEnabled("Text5", false);

        QCOMPARE(qobject_cast<QLineEdit*>(window.control("Text1"))->text(), QString("150,5"));
        QCOMPARE(qobject_cast<QComboBox*>(window.control("Combo4"))->currentText(), QString("30"));
        QCOMPARE(qobject_cast<CheckBox*>(window.control("Check3"))->checkState(), Qt::Checked);
        QCOMPARE(window.control("Text5")->isEnabled(), false);
        QCOMPARE(changes, QStringList({"Text1", "Combo4", "Check3", "Text5"}));
    }

    void modelOutlivingTheWindowCanStillChange() {
        FormModel model;
        { MainWindow window(model, [](const std::string&) {}); }
        model.setText("Text1", "1");
        QCOMPARE(model.text("Text1"), std::string("1"));
    }
};

QTEST_MAIN(WindowBinding)
#include "qt_window_binding.moc"
