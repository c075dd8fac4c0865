// The windows as built from their descriptions: every component under its name,
// in its parent, with its place, caption, font and settings.
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "tests/app/forms/error_box_recorder.h"
#include "tests/app/forms/window_files.h"

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using namespace quorvel;
using namespace quorvel::test_kit;

namespace {

// Places that depend on something else: the parent's inner area, or the caption.
constexpr QRect kFillsParent{0, 0, -1, -1};
// Stands in the width of a place. It has to differ from every real width and from the -1 in
// kFillsParent. Label1's {8, 49, kSizedToCaption, 0} therefore fixes only the corner (8, 49), and
// its height of 0 is ignored.
constexpr int kSizedToCaption = -2;

// One expected component per table row. The tables fill the fields by position, so a new field or
// another order means changing every row.
struct Component {
    const char* name;
    const char* parent;
    const char* kind;
    QRect place;
    const char* caption; // nullptr: the kind has none
    int fontPixels;
    bool bold;
    bool visible;
};

// Reads the caption through whichever class the widget has, as QWidget has no common text
// property. Casting to QAbstractButton covers push buttons too. Other kinds give an empty string.
QString Caption(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    return {};
}

// Finds a component by name and checks the parts of it every table row gives.
void CheckComponent(QWidget* form, const Component& c) {
    const QString name = QString::fromLatin1(c.name);
    auto* widget = form->findChild<QWidget*>(name);
    // A failing check returns from this function only, not from the test. Callers therefore have
    // to ask QTest::currentTestFailed() after each call.
    QVERIFY2(widget, c.name);
    QCOMPARE(widget->parentWidget()->objectName(), QString::fromLatin1(c.parent));
    // The class name includes its namespace, so the main window's memos are listed as
    // "quorvel::TMemo".
    QCOMPARE(widget->metaObject()->className(), c.kind);
    if (c.place == kFillsParent)
        QCOMPARE(widget->geometry(), widget->parentWidget()->contentsRect());
    else if (c.place.width() == kSizedToCaption)
        QCOMPARE(widget->geometry(), QRect(c.place.topLeft(), widget->sizeHint()));
    else
        QCOMPARE(widget->geometry(), c.place);
    // An empty caption is still compared: Edit1's "" demands an empty search box, while nullptr
    // skips the check.
    if (c.caption)
        QCOMPARE(Caption(widget), QString::fromUtf8(c.caption));
    QCOMPARE(widget->font().pixelSize(), c.fontPixels);
    QCOMPARE(widget->font().bold(), c.bold);
    // font() tells what was asked for, QFontInfo what was really found. Without DejaVu Sans
    // installed this fails even if the form is right.
    QCOMPARE(QFontInfo(widget->font()).family(), QStringLiteral("DejaVu Sans"));
    // Asks whether the widget would show if the form did, so it also works for the help window,
    // which is checked before it is shown.
    QCOMPARE(widget->isVisibleTo(form), c.visible);
}

// The next widget after widget in the focus chain that takes the focus by Tab.
QWidget* NextToTakeFocus(QWidget* widget) {
    // Steps over widgets that Tab does not stop at. The chain is a ring, so the search comes back
    // to widget itself if nothing else qualifies. At least one widget in it must accept Tab, or
    // the loop would not end.
    do
        widget = widget->nextInFocusChain();
    while (!(widget->focusPolicy() & Qt::TabFocus));
    return widget;
}

} // namespace

// Each slot builds its own form and compares it with tables of literal values. A deliberate change
// to a window therefore has to be made in its table here as well.
class FormLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void mainWindowComponents() {
        ScratchFolder folder(kWorkingFolder); // empty: the start-up load fails and Memo1 keeps its first line
        ErrorBoxRecorder errors;
        TForm1 form;
        form.show();
        // Sizes and positions are settled only once the window is on screen, so the geometry
        // checks wait for that.
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        // The three panels are stacked without gaps: 73 + 255 = 328, where Panel1 starts, and 328
        // + 59 = 387, the height of the client area checked below. Changing one height moves the
        // others.
        static const Component components[] = {
            {"Panel2", "ClientArea", "QFrame", {0, 0, 412, 73}, nullptr, 11, false, true},
            {"Seach", "Panel2", "QLabel", {8, 8, 50, 16}, "Search", 13, true, true},
            {"Edit1", "Panel2", "QLineEdit", {8, 24, 393, 24}, "", 13, true, true},
            {"Label1", "Panel2", "QLabel", {8, 49, kSizedToCaption, 0}, "English - Spanish", 16, true, true},
            {"Panel3", "ClientArea", "QFrame", {0, 73, 412, 255}, nullptr, 11, false, true},
            {"Memo1", "Panel3", "quorvel::TMemo", kFillsParent, nullptr, 13, true, true},
            {"Memo2", "Panel3", "quorvel::TMemo", kFillsParent, nullptr, 13, true, false},
            {"Panel1", "ClientArea", "QFrame", {0, 328, 412, 59}, nullptr, 11, false, true},
            {"Button1", "Panel1", "QPushButton", {64, 8, 97, 41}, "Search", 11, false, true},
            {"Button2", "Panel1", "QPushButton", {224, 8, 97, 41}, "Clear", 11, false, true},
        };
        for (const Component& c : components) {
            CheckComponent(&form, c);
            // Stops at the first wrong component, as later checks would only add failures to the
            // same test.
            if (QTest::currentTestFailed())
                return;
        }

        // The window: caption, fixed client area below the menu bar, window font.
        QCOMPARE(form.windowTitle(), QStringLiteral("Quorvel 2.0.2 https://www.quorvel.example"));
        QCOMPARE(form.objectName(), QStringLiteral("Form1"));
        QCOMPARE(form.centralWidget()->objectName(), QStringLiteral("ClientArea"));
        QCOMPARE(form.centralWidget()->size(), QSize(412, 387));
        // Equal limits are what keep the user from dragging the window to another size.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QCOMPARE(form.font().pixelSize(), 11);
        QVERIFY(!form.font().bold());
        QVERIFY(form.windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);

        // Settings of the memos and the search box.
        QVERIFY(form.Memo1->ReadOnly());
        QVERIFY(!form.Memo2->ReadOnly());
        QVERIFY(form.Memo1->HideSelection());
        QVERIFY(!form.Memo2->HideSelection());
        // Shows that the failed load did not clear the memo: its only line is still the one it was
        // built with.
        QCOMPARE(LinesOf(*form.Memo1), QStringList{"Memo1"});
        for (TMemo* memo : {form.Memo1, form.Memo2}) {
            QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        }
        // QLineEdit stops at 32767 characters by default, so the form must have lifted the limit
        // explicitly.
        QCOMPARE(form.Edit1->maxLength(), std::numeric_limits<int>::max());
        for (const char* name : {"Panel1", "Panel2", "Panel3", "Seach", "Label1"})
            QCOMPARE(form.findChild<QWidget*>(name)->focusPolicy(), Qt::NoFocus);

        // Maximised, the panels stretch by their alignment; the controls in them stay put.
        form.showMaximized();
        // The window system maximises in its own time, so this polls until the client area is
        // wider than its normal 412.
        QTRY_VERIFY(form.centralWidget()->width() > 412);
        // QRect::bottom() is the last row inside the rectangle, hence the - 1. At normal size that
        // is 328 + 59 - 1 = 386 in an area 387 high.
        QCOMPARE(form.Panel1->geometry().bottom(), form.centralWidget()->height() - 1);
        QCOMPARE(form.Panel1->height(), 59);
        QCOMPARE(form.Panel2->height(), 73);
        QCOMPARE(form.Memo1->geometry(), form.Panel3->contentsRect());
        QCOMPARE(form.Button2->geometry(), QRect(224, 8, 97, 41));
        QCOMPARE(form.Edit1->geometry(), QRect(8, 24, 393, 24));
        form.showNormal();
        // Going back is delayed in the same way, and must end at exactly the original size.
        QTRY_COMPARE(form.centralWidget()->size(), QSize(412, 387));

        // BFH1 and Timer1 are not visible components; the timer is armed at creation.
        QCOMPARE(form.findChild<QTimer*>("Timer1"), &form.Timer1);
        QVERIFY(form.Timer1.isActive());
        QCOMPARE(form.Timer1.interval(), 1000);
    }

    // Needs no show(): the menus are complete once the form is constructed. The folder is empty,
    // so the recorder catches the error of the start-up load.
    void mainMenu() {
        ScratchFolder folder(kWorkingFolder);
        ErrorBoxRecorder errors;
        TForm1 form;
        QCOMPARE(form.menuBar(), form.MainMenu1);

        struct Item {
            const char* name;
            const char* caption;
        };
        static const Item barItems[] = {{"Language1", "Language"}, {"Help1", "Help"}};
        // Listed in menu order, which the check compares by position. The ten pairs come first, so
        // that index i here is also index i in kPairMenuItems.
        static const Item languageItems[] = {
            {"EnglishSpanish1", "English - Spanish"},
            {"EnlishFrench1", "English - French"},
            {"EnglishtailianI1", "English - Itailian"},
            {"EnglishGerman1", "English - German"},
            {"EnglishSwedish1", "English - Swedish"},
            {"EnglishNorwegian1", "English - Norwegian"},
            {"EnglishDanish1", "English - Danish"},
            {"EnglishFinnish1", "English - Finnish"},
            {"EnglishCzech1", "English - Czech"},
            {"Englishdutch1", "English - Dutch"},
            {"N1", ""},
            {"Quit1", "Quit"},
        };
        // The tables arrive as array references, so std::size counts their rows, 2 and 12.
        // Comparing the sizes first keeps items[i] within the table, because a failed QCOMPARE
        // leaves the lambda.
        auto check = [](const QList<QAction*>& actions, const auto& items) {
            QCOMPARE(actions.size(), qsizetype(std::size(items)));
            for (qsizetype i = 0; i < actions.size(); ++i) {
                QAction* action = actions[i];
                // For an entry that opens a menu, such as Language1, the name belongs to the QMenu
                // and not to the action that stands for it in the bar.
                const QString name = action->menu() ? action->menu()->objectName() : action->objectName();
                QCOMPARE(name, QString::fromLatin1(items[i].name));
                QCOMPARE(action->text(), QString::fromLatin1(items[i].caption));
                QVERIFY(action->shortcut().isEmpty());
            }
        };
        check(form.MainMenu1->actions(), barItems);
        check(form.Language1->actions(), languageItems);
        QVERIFY(!form.Help1->menu()); // a command on the bar itself
        QVERIFY(form.N1->isSeparator());

        // The menu captions agree with the pair table, whose labels may differ.
        for (std::size_t i = 0; i < kPairMenuItems.size(); ++i)
            QCOMPARE(form.Language1->actions()[qsizetype(i)]->text().toStdString(),
                     std::string(kPairMenuItems[i].menuCaption));
    }

    // Most checks run before show(), since the places are fixed and need no window on screen. Only
    // the frame size and the resizing need a shown window.
    void helpWindow() {
        TForm2 form;
        QCOMPARE(form.objectName(), QStringLiteral("Form2"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Help"));
        QCOMPARE(form.font().pixelSize(), 11);
        QVERIFY(!form.isVisible());

        static const Component components[] = {
            {"Memo1", "Form2", "QPlainTextEdit", {8, 8, 441, 209}, nullptr, 13, true, true},
            {"Button1", "Form2", "QPushButton", {184, 232, 89, 25}, "Exit", 13, true, true},
        };
        for (const Component& c : components) {
            CheckComponent(&form, c);
            if (QTest::currentTestFailed())
                return;
        }

        QVERIFY(!form.Memo1->isReadOnly());
        QCOMPARE(form.Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(form.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(form.Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // The two checks together close the ring: Tab goes from the memo to the button and back,
        // with no other stop.
        QCOMPARE(NextToTakeFocus(form.Memo1), form.Button1);
        QCOMPARE(NextToTakeFocus(form.Button1), form.Memo1);

        // Lines as given, blanks at their ends and spelling included.
        const QStringList help = {
            "Quorvel is brought to you by ",
            "https://www.quorvel.example.",
            "",
            "if you have any suggestions please contact : ",
            "contact@quorvel.example",
            "",
            "Languages can be changed by clicking on the langauge ",
            "menu item and clicking the required language pair.",
            "Once you have typed in the word you are searching for just ",
            "click search or press enter.",
            "The results will be displayed, new search can be typed in or ",
            "click clear to go back to the mainlist.",
            "",
            "Quorvel supports English, Spanish. German, ",
            "Italian, French, Swedish, Czech, Norwegian,  Danish and ",
            "Dutch",
            "",
            "have fun.",
            "",
            "https://www.quorvel.example",
        };
        // Splitting keeps empty entries, so blank lines count and a line break after the last line
        // would fail. Lines wrapped on screen add no break to toPlainText().
        QCOMPARE(form.Memo1->toPlainText().split(u'\n'), help);

        // A resizable window whose controls keep their places.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.minimumSize() != form.maximumSize());
        // frameGeometry() includes the title bar and borders, so it is the outer size that is
        // fixed here.
        QCOMPARE(form.frameGeometry().size(), QSize(468, 305));
        // Larger than before in both directions, so a layout or an anchored control would move or
        // stretch and be noticed.
        form.resize(600, 400);
        QCOMPARE(form.Button1->geometry(), QRect(184, 232, 89, 25));
        QCOMPARE(form.Memo1->geometry(), QRect(8, 8, 441, 209));
    }
};

// Supplies main() with a QApplication, which widgets require. The .moc include has to follow
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(FormLayoutTest)
#include "form_layout_test.moc"
