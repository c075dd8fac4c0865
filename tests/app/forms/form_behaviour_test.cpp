// The main window's handlers and rules: focus and the one-shot timer, search by
// Enter or button, "Clear", the memos' selection rule, the help window, and what
// an exception in a handler turns into.
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/error_box.h"
#include "platform/exceptions.h"
#include "tests/app/forms/error_box_recorder.h"
#include "tests/app/forms/window_files.h"

#include <QApplication>
#include <QScrollBar>
#include <QtTest>

#include <new>
#include <vector>

using namespace quorvel;
using namespace quorvel::test_kit;

namespace {

const QStringList kList = {"abc", "xab", "ab", "cab ab", "Abc", "abab"};
// Lines that begin with the term come first, in list order (abc, ab, abab), then those that hold
// it further in (xab, cab ab). "Abc" is missing because case counts.
const QStringList kResultsForAb = {"abc", "ab", "abab", "xab", "cab ab"};

// Without a focused widget the name is empty, so a comparison fails with a readable message
// instead of following a null pointer.
QString FocusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

// The names the focus visits when Tab is pressed count times.
QStringList TabWalk(int count) {
    QStringList names;
    for (int i = 0; i < count; ++i) {
        // The focused widget is looked up again for each press, because the press before has moved
        // the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        names << FocusName();
    }
    return names;
}

// What a handler raises, and what the error box then says.
struct ErrorBoxRow {
    const char* what = "";
    // A plain function pointer, so the lambdas in the table cannot capture anything; this keeps
    // the row copyable as test data.
    void (*raise)() = nullptr;
    QString shown;
};

// The raised texts carry no full stop while the expected ones do, so these rows cover the added
// stop as well. The last two rows have no message of their own to show: bad_alloc gets a fixed
// text, and the thrown int is not a std::exception at all.
std::vector<ErrorBoxRow> ErrorBoxRows() {
    return {
        {"file error", [] { throw EFOpenError("Cannot open file engczh.txt"); },
         "Cannot open file engczh.txt."},
        {"component message in UTF-8",
         [] { throw EFilerError("Datei engspa.BFH kann nicht gelöscht werden"); },
         "Datei engspa.BFH kann nicht gelöscht werden."},
        {"out of memory", [] { throw std::bad_alloc(); }, "Out of memory."},
        {"not a std::exception", [] { throw 7; }, "Unknown exception."},
    };
}

} // namespace

// Lets a row travel through a test data column. The macro specialises a Qt template and so has to
// stand outside the unnamed namespace, after the type is complete.
Q_DECLARE_METATYPE(ErrorBoxRow)

class FormBehaviourTest : public QObject {
    Q_OBJECT

    // Each test runs in its own folder, with the six-line list as the Spanish list.
    std::unique_ptr<ScratchFolder> FFolder;
    std::unique_ptr<ErrorBoxRecorder> FErrors;
    std::unique_ptr<TForm1> FForm;

    // The list has to be on disk before the form is made, because the constructor loads it.
    // Waiting for the window to become active matters for the tests that follow: focus and key
    // presses depend on it.
    void OpenForm() {
        WriteList("engspa.txt", kList);
        FForm = std::make_unique<TForm1>();
        QVERIFY(FErrors->All().empty());
        QCOMPARE(LinesOf(*FForm->Memo1), kList);
        FForm->show();
        QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    }

private slots:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // the files, boxes or window of another.
    void init() {
        FFolder = std::make_unique<ScratchFolder>(kWorkingFolder);
        FErrors = std::make_unique<ErrorBoxRecorder>();
    }
    // Runs after failed tests too. The form goes first, while its folder and the recorder still
    // exist; then the recorder puts the previous error box back, and the folder goes last.
    void cleanup() {
        FForm.reset();
        FErrors.reset();
        FFolder.reset();
    }

    void focusMovesToSearchBoxOnFirstTickOnly() {
        OpenForm();
        TForm1& form = *FForm;
        QCOMPARE(FocusName(), QStringLiteral("Button1"));
        // Four presses lead round the whole circle and back to the start. Tab also leaves Memo1
        // instead of typing a tab character into it.
        QCOMPARE(TabWalk(4), (QStringList{"Button2", "Edit1", "Memo1", "Button1"}));

        int ticks = 0;
        connect(&form.Timer1, &QTimer::timeout, this, [&ticks] { ++ticks; });
        form.Timer1.setInterval(20); // restarts it; the rule is the same at any interval
        QTRY_COMPARE(FocusName(), QStringLiteral("Edit1"));
        // 100 ms is room for about five ticks of 20 ms, so a timer that kept running would push
        // the count above 1.
        QTest::qWait(100);
        QCOMPARE(ticks, 1);
        QVERIFY(!form.Timer1.isActive());

        // With results shown, the result view takes the list view's place in the walk.
        form.Button1Click(form.Button1);
        // The walk begins at Edit1, where the search has left the focus, and the hidden Memo1 is
        // skipped.
        QCOMPARE(TabWalk(4), (QStringList{"Memo2", "Button1", "Button2", "Edit1"}));
    }

    void earlyTickWhileStartupErrorIsShown() {
        // No list at all: the start-up load fails, and the box stays open past the tick.
        bool formVisible = true;
        // Takes over from the recorder made in init() and hands back to it at the end. It is
        // declared before the form because the box appears while the form is still being
        // constructed, and so the form is also destroyed first.
        ErrorBoxRecorder errors([&formVisible] {
            // The variable form below cannot be used yet, as its constructor has not returned; the
            // window is found through the application instead.
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* form = qobject_cast<TForm1*>(window)) {
                    // The variable starts as true, so the check after construction also fails if
                    // no form was found here.
                    formVisible = form->isVisible();
                    // Shortens the wait; the event loop then runs inside the box until the tick
                    // has stopped the timer, or for 5 seconds at most.
                    form->Timer1.setInterval(10);
                    (void)QTest::qWaitFor([form] { return !form->Timer1.isActive(); }, 5000);
                }
            }
        });
        TForm1 form;
        QCOMPARE(errors.Messages(), QStringList{"Cannot open file engspa.txt."});
        QVERIFY(!formVisible);
        QVERIFY(!form.Timer1.isActive());
        // The failed load leaves the view with the line it had before, its own name.
        QCOMPARE(LinesOf(*form.Memo1), QStringList{"Memo1"});

        // The window opens normally, with the focus where the tick put it.
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(FocusName(), QStringLiteral("Edit1"));

        // The list view's first line is searchable like any list.
        QTest::keyClicks(form.Edit1, "Memo");
        QTest::keyClick(form.Edit1, Qt::Key_Return);
        QCOMPARE(LinesOf(*form.Memo2), QStringList{"Memo1"});
    }

    // Qt Test pairs this function with the test of the same name and runs that test once for each
    // row.
    void searchByEnterOrButton_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("Enter") << "ab" << true;
        QTest::newRow("Search button") << "ab" << false;
        // The results must equal those for "ab", so blanks are ignored in the search, yet the box
        // has to keep the text exactly as typed.
        QTest::newRow("Enter, blanks around the term") << "  ab  " << true;
    }
    void searchByEnterOrButton() {
        QFETCH(QString, typed);
        QFETCH(bool, byEnter);
        OpenForm();
        TForm1& form = *FForm;
        QTest::mouseClick(form.Edit1, Qt::LeftButton);
        QTest::keyClicks(form.Edit1, typed);
        if (byEnter)
            QTest::keyClick(form.Edit1, Qt::Key_Return);
        else
            QTest::mouseClick(form.Button1, Qt::LeftButton);

        QCOMPARE(LinesOf(*form.Memo2), kResultsForAb);
        QVERIFY(form.Memo2->isVisible());
        QVERIFY(!form.Memo1->isVisible());
        // Caret and scroll bar both stand at the top, so the first and best matches are in view.
        QCOMPARE(form.Memo2->SelStart(), 0);
        QCOMPARE(form.Memo2->SelLength(), 0);
        QCOMPARE(form.Memo2->verticalScrollBar()->value(), 0);
        // The term stays, selected, so the next word typed replaces it.
        QCOMPARE(FocusName(), QStringLiteral("Edit1"));
        QCOMPARE(form.Edit1->text(), typed);
        // The selection covers the whole text, including any blanks around the term.
        QCOMPARE(form.Edit1->selectedText(), typed);
        QTest::keyClicks(form.Edit1, "xa");
        QCOMPARE(form.Edit1->text(), QStringLiteral("xa"));
    }

    void clearAndTypedResults() {
        OpenForm();
        TForm1& form = *FForm;

        // With the list shown, "Clear" only empties the search box.
        form.Edit1->setText("abc");
        QTest::mouseClick(form.Button2, Qt::LeftButton);
        QCOMPARE(form.Edit1->text(), QString());
        QVERIFY(form.Memo1->isVisible());
        QCOMPARE(FocusName(), QStringLiteral("Edit1"));

        // Text typed into the result view: hidden but kept by "Clear", lost at the next search.
        QTest::keyClicks(form.Edit1, "ab");
        QTest::keyClick(form.Edit1, Qt::Key_Return);
        form.Memo2->setFocus();
        // The search left the caret at position 0, so "zz" lands in front of the first result,
        // "abc", and makes "zzabc".
        QTest::keyClicks(form.Memo2, "zz");
        const QStringList typed = LinesOf(*form.Memo2);
        QCOMPARE(typed.first(), QStringLiteral("zzabc"));

        QTest::mouseClick(form.Button2, Qt::LeftButton);
        QCOMPARE(form.Edit1->text(), QString());
        QVERIFY(form.Memo1->isVisible());
        QVERIFY(!form.Memo2->isVisible());
        // Compares with the edited text saved above, not with the plain results: hiding the view
        // must not reset it.
        QCOMPARE(LinesOf(*form.Memo2), typed);
        QCOMPARE(LinesOf(*form.Memo1), kList);
        QCOMPARE(FocusName(), QStringLiteral("Edit1"));

        QTest::keyClicks(form.Edit1, "ab");
        QTest::keyClick(form.Edit1, Qt::Key_Return);
        // The view is filled from the list again, so nothing of "zz" remains.
        QCOMPARE(LinesOf(*form.Memo2), kResultsForAb);
    }

    void searchBoxSelectsOnFocusEntry_data() {
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("selected");
        QTest::newRow("set by the program") << int(Qt::OtherFocusReason) << true;
        QTest::newRow("Shift+Tab") << int(Qt::BacktabFocusReason) << true;
        QTest::newRow("mouse click") << int(Qt::MouseFocusReason) << false;
    }
    void searchBoxSelectsOnFocusEntry() {
        QFETCH(int, reason);
        QFETCH(bool, selected);
        OpenForm();
        TForm1& form = *FForm;
        form.Edit1->setText("house");
        // Starts with no selection and with the focus elsewhere, so whatever is selected later
        // comes from entering the box.
        form.Edit1->deselect();
        form.Button1->setFocus();
        // The mouse row needs a real click: the press also places the caret, which setFocus() with
        // a mouse reason would not do.
        if (reason == Qt::MouseFocusReason)
            QTest::mouseClick(form.Edit1, Qt::LeftButton, {}, QPoint(5, 5));
        else
            form.Edit1->setFocus(Qt::FocusReason(reason));
        QCOMPARE(FocusName(), QStringLiteral("Edit1"));
        QCOMPARE(form.Edit1->selectedText(), selected ? QStringLiteral("house") : QString());
    }

    // Covers both views with both ways of acting on a selection, four rows in all.
    void memoCancelsSelectionFirst_data() {
        QTest::addColumn<bool>("resultView");
        QTest::addColumn<bool>("byKey");
        QTest::newRow("list view, key") << false << true;
        QTest::newRow("list view, mouse drag") << false << false;
        QTest::newRow("result view, key") << true << true;
        QTest::newRow("result view, mouse drag") << true << false;
    }
    void memoCancelsSelectionFirst() {
        QFETCH(bool, resultView);
        QFETCH(bool, byKey);
        OpenForm();
        TForm1& form = *FForm;
        // The first line is "abc" in either view, so the same positions serve both.
        TMemo* memo = form.Memo1;
        if (resultView) {
            form.Edit1->setText("ab");
            form.Button1Click(form.Button1);
            memo = form.Memo2;
        }
        memo->setFocus();
        if (byKey) {
            memo->SetSelStart(1);
            memo->SetSelLength(3);
            // The selection shrinks to its start before the caret moves on from there.
            QTest::keyClick(memo, Qt::Key_Right);
            // The selection began at 1, so one step right from there gives 2; a step from its far
            // end would land further on.
            QCOMPARE(memo->SelStart(), 2);
        } else {
            // A selection dragged along the first line disappears on release.
            QWidget* area = memo->viewport();
            // Half a line height keeps the pointer within the first line.
            const int y = memo->fontMetrics().height() / 2;
            QTest::mousePress(area, Qt::LeftButton, {}, QPoint(1, y));
            QTest::mouseMove(area, QPoint(area->width() - 2, y));
            QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(area->width() - 2, y));
            // The caret returns to where the drag began, the start of the text.
            QCOMPARE(memo->SelStart(), 0);
        }
        QCOMPARE(memo->SelLength(), 0);
    }

    void helpKeepsTypedText_data() {
        QTest::addColumn<bool>("byExitButton");
        QTest::newRow("Exit") << true;
        QTest::newRow("close box") << false;
    }
    void helpKeepsTypedText() {
        QFETCH(bool, byExitButton);
        OpenForm();
        TForm2 help;
        // The menu handler reaches the help window through this global pointer, so it must be set
        // before Help1 is triggered.
        Form2 = &help;
        const QString original = help.Memo1->toPlainText();

        QString seen;
        bool modal = false;
        auto whileOpen = [&](const QString& type) {
            // Queued before the window opens, because trigger() blocks; the zero timer fires in
            // the dialog's own event loop. The text is captured by value, as whileOpen has
            // returned by then, while the test's locals outlive the call.
            QTimer::singleShot(0, &help, [&, type] {
                modal = QApplication::activeModalWidget() == &help;
                // Read before typing, so seen holds what the window showed on opening.
                seen = help.Memo1->toPlainText();
                // Typing at the very start makes the text expected on the second opening simply
                // "note " followed by the original.
                help.Memo1->moveCursor(QTextCursor::Start);
                QTest::keyClicks(help.Memo1, type);
                if (byExitButton)
                    QTest::mouseClick(help.Button1, Qt::LeftButton);
                else
                    help.close();
            });
        };
        whileOpen("note ");
        FForm->Help1->trigger(); // returns once the window has closed
        QVERIFY(modal);
        QCOMPARE(seen, original);
        QVERIFY(!help.isVisible());
        // The Exit button and the close box must end the dialog with the same result.
        QCOMPARE(help.result(), int(QDialog::Rejected));

        // The second opening types nothing; it only reads what the first one left behind.
        whileOpen("");
        FForm->Help1->trigger();
        QCOMPARE(seen, "note " + original);
        // The local window is about to be destroyed, so the global pointer must not keep its
        // address.
        Form2 = nullptr;
    }

    // The rows fix the rule: drop the folder, cut at the first full stop, keep the first letter's
    // case and lower the rest. "QuorVel-Test" gives "Quorvel-test", while "quorvel" stays without
    // a capital.
    void applicationTitle_data() {
        QTest::addColumn<QString>("programFile");
        QTest::addColumn<QString>("title");
        QTest::newRow("installed program") << "/usr/libexec/quorvel/quorvel"
                                           << "quorvel";
        QTest::newRow("upper case with extension") << "QUORVEL.EXE"
                                                   << "Quorvel";
        QTest::newRow("cut at the first full stop") << "/opt/My.Prog.bin"
                                                    << "My";
        QTest::newRow("mixed case") << "QuorVel-Test"
                                    << "Quorvel-test";
        // Shows that the folder has to go before the cut; the other way round, "/a.b/quorvel"
        // would end at "/a".
        QTest::newRow("full stop in the folder only") << "/a.b/quorvel"
                                                      << "quorvel";
    }
    void applicationTitle() {
        QFETCH(QString, programFile);
        QFETCH(QString, title);
        QCOMPARE(ApplicationTitle(programFile), title);
    }

    // A full stop is added when the last character's code lies above that of the full stop itself
    // (0x2E). Slash (0x2F), digits and letters get one; comma, hyphen, blank, exclamation mark and
    // quotation mark lie below and do not.
    void fullStop_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Cannot open file engczh.txt"
                                << "Cannot open file engczh.txt.";
        QTest::newRow("digit") << "Error 5"
                               << "Error 5.";
        QTest::newRow("slash, just above the full stop") << "a/"
                                                         << "a/.";
        QTest::newRow("full stop") << "Stream read error."
                                   << "Stream read error.";
        QTest::newRow("comma") << "a,"
                               << "a,";
        QTest::newRow("hyphen") << "a-"
                                << "a-";
        QTest::newRow("blank") << "a "
                               << "a ";
        QTest::newRow("exclamation mark") << "a!"
                                          << "a!";
        QTest::newRow("quotation mark") << "\"unsicher\""
                                        << "\"unsicher\"";
        // There is no last character to look at, and the text must stay empty.
        QTest::newRow("empty") << ""
                               << "";
    }
    void fullStop() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(WithFullStop(message), shown);
    }

    void exceptionBecomesErrorBox_data() {
        QTest::addColumn<ErrorBoxRow>("row");
        for (const ErrorBoxRow& row : ErrorBoxRows())
            QTest::newRow(row.what) << row;
    }
    void exceptionBecomesErrorBox() {
        QFETCH(ErrorBoxRow, row);
        // Proves that Guarded ran the function at all; without it, a missing box could not be told
        // from a missing call.
        bool reached = false;
        // Guarded has to catch whatever is raised, even the int; an exception that escaped would
        // end the test before the checks below.
        Guarded([&] {
            reached = true;
            row.raise();
        });
        QVERIFY(reached);
        // Exactly one box for one exception; the recorder is new for each row, so nothing is left
        // over from earlier ones.
        QCOMPARE(FErrors->All().size(), std::size_t(1));
        // The program sets no title: the test program's file name stands in.
        QCOMPARE(FErrors->All().front().Title, QStringLiteral("form_behaviour_test"));
        QCOMPARE(FErrors->All().front().Message, row.shown);
    }
};

// Creates the QApplication that widgets need and runs the private slots. The class is defined in a
// .cpp file, so the generated .moc has to be included after it.
QTEST_MAIN(FormBehaviourTest)
#include "form_behaviour_test.moc"
