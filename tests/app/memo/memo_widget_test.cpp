/*
 * Drives a TMemo through keys, mouse events, clipboard and files as a user would, then reads back
 * its lines, caret, selection and scroll position. Tests that send keys or mouse events first put
 * the memo on screen with Show(), then set the text and the caret, act and compare. Positions
 * count each line end as two characters, whatever the file used. Some tests search one memo into
 * another, where the results must stay independent of later edits and loads. One scratch folder,
 * held by the test object, serves the whole run.
 */
#include "app/memo/TMemo.h"
#include "app/memo/memo_search.h"
#include "tests/app/memo/memo_on_screen.h"

#include "platform/exceptions.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/whole_files.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QScrollBar>
#include <QtTest>

using quorvel::TMemo;
using quorvel::test_kit::Show;

namespace {

QStringList AllLines(const TMemo& memo) {
    QStringList lines;
    for (int i = 0; i < memo.LineCount(); ++i)
        lines << memo.Line(i);
    return lines;
}

// sendEvent() delivers at once, so the result can be checked on the next line. button is the one
// that changed and buttons those held afterwards: a press names it in both, a release has none
// held, and a move has no changed button.
void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = {}) {
    QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, modifiers);
    QApplication::sendEvent(target, &event);
}

} // namespace

class MemoWidgetTest : public QObject {
    Q_OBJECT

private:
    quorvel::test_kit::ScratchFolder FDir;

    std::string WriteFile(const char* name, const std::string& bytes) {
        quorvel::test_kit::WriteWholeFile(FDir / name, bytes);
        return FDir / name;
    }

private slots:
    void keyDownFiresBeforeTheMemoActs() {
        TMemo memo;
        Show(memo);
        memo.SetText("abc\r\ndef");
        QList<int> columnsSeen;
        // The handler notes the caret during the signal. It must still be at 0 there and at 1
        // after the key, so a handler sees the state before the move.
        connect(&memo, &TMemo::KeyDown, &memo, [&] { columnsSeen << memo.CaretColumn(); });
        QTest::keyClick(&memo, Qt::Key_Right);
        QCOMPARE(columnsSeen, QList<int>{0});
        QCOMPARE(memo.CaretColumn(), 1);

        // The main window's rule: every key first shrinks the selection to its start.
        connect(&memo, &TMemo::KeyDown, &memo, [&] { memo.SetSelLength(0); });
        // With everything selected, the handler first cuts the selection to position 0; Shift+End
        // then extends from there to the end of "abc", 3 characters, instead of working on the old
        // selection.
        memo.SelectAll();
        QTest::keyClick(&memo, Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(memo.SelStart(), 0);
        QCOMPARE(memo.SelLength(), 3);
    }

    void clickNeedsPressAndReleaseOverTheMemo_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("releaseInside");
        QTest::addColumn<int>("clicks");
        QTest::newRow("left, released inside") << Qt::LeftButton << true << 1;
        QTest::newRow("left, released outside") << Qt::LeftButton << false << 0;
        QTest::newRow("right button") << Qt::RightButton << true << 0;
    }
    void clickNeedsPressAndReleaseOverTheMemo() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, releaseInside);
        QFETCH(int, clicks);
        TMemo memo;
        Show(memo);
        memo.SetText("first line\r\nsecond line");
        QSignalSpy spy(&memo, &TMemo::Click);
        QWidget* view = memo.viewport();
        SendMouse(view, QEvent::MouseButtonPress, {10, 5}, button, button);
        const QPoint release = releaseInside ? QPoint(30, 5) : QPoint(-40, 500);
        SendMouse(view, QEvent::MouseButtonRelease, release, button, Qt::NoButton);
        QCOMPARE(spy.count(), clicks);
    }

    void dragAndShiftClickSelect() {
        TMemo memo;
        Show(memo);
        memo.SetText("first line\r\nsecond line\r\nthird");
        QWidget* view = memo.viewport();
        const int row = memo.fontMetrics().height();
        const QPoint lineOneStart(0, row + row / 2);
        const QPoint lineTwoEnd(200, 2 * row + row / 2);

        SendMouse(view, QEvent::MouseButtonPress, lineOneStart, Qt::LeftButton, Qt::LeftButton);
        SendMouse(view, QEvent::MouseButtonRelease, lineOneStart, Qt::LeftButton, Qt::NoButton);
        SendMouse(view, QEvent::MouseButtonPress, {0, row / 2}, Qt::LeftButton, Qt::LeftButton,
                  Qt::ShiftModifier);
        QCOMPARE(memo.SelStart(), 0);
        QCOMPARE(memo.SelLength(), 12);
        SendMouse(view, QEvent::MouseButtonRelease, {0, row / 2}, Qt::LeftButton, Qt::NoButton);

        // The main window's rule: a click shrinks the selection to its start, so a
        // dragged selection is gone when the button comes up.
        connect(&memo, &TMemo::Click, &memo, [&] { memo.SetSelLength(0); });
        SendMouse(view, QEvent::MouseButtonPress, lineOneStart, Qt::LeftButton, Qt::LeftButton);
        SendMouse(view, QEvent::MouseMove, lineTwoEnd, Qt::NoButton, Qt::LeftButton);
        // From 12 over "second line" (11), its line end (2) and "third" (5) makes 18; the point at
        // x 200 lies past the text and counts as the line's end.
        QCOMPARE(memo.SelStart(), 12);
        QCOMPARE(memo.SelLength(), 18);
        SendMouse(view, QEvent::MouseButtonRelease, lineTwoEnd, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(memo.SelStart(), 12);
        QCOMPARE(memo.SelLength(), 0);
    }

    // Positions count every line end as two characters; a position inside a line
    // end, or past the text, belongs to the end of that line.
    void positionsCountLineEndsAsTwo_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("plain list") << "ascii";
        QTest::newRow("UTF-8 list") << "utf8";
        QTest::newRow("Windows-1252 list") << "cp1252";
        QTest::newRow("result view") << "results";
    }
    void positionsCountLineEndsAsTwo() {
        QFETCH(QString, kind);
        TMemo memo;
        // Every variant holds three lines of two, zero and two characters.
        if (kind == "ascii") {
            memo.SetText("ab\r\n\r\ncd");
        } else if (kind == "utf8") {
            memo.SetText(QString::fromUtf8("\xC3\xA9"
                                           "b\r\n\r\nc\xE2\x82\xAC"));
        } else if (kind == "cp1252") {
            // The file has bare LF line ends and one byte for each character, yet the same
            // positions must come out as for CR LF text.
            memo.LoadFromFile(WriteFile("positions.txt", "\xE9"
                                                         "b\n\nc\x80"));
        } else {
            // Refs 3, 2 and 0 show "ab", the empty line and "cd"; the list's "zz" is left out, so
            // positions have to be counted over the shown lines.
            auto list = quorvel::LineList::FromBytes("cd\nzz\n\nab\n");
            quorvel::LineRefs refs{3, 2, 0};
            memo.SetResults(list, refs);
        }
        QCOMPARE(memo.LineCount(), 3);
        const struct {
            int position, line, column, normalised;
        } cases[] = {
            {0, 0, 0, 0}, {2, 0, 2, 2}, {3, 0, 2, 2},  {4, 1, 0, 4},  {5, 1, 0, 4},
            {6, 2, 0, 6}, {8, 2, 2, 8}, {50, 2, 2, 8}, {-3, 0, 0, 0},
        };
        for (const auto& c : cases) {
            memo.SetSelStart(c.position);
            QCOMPARE(memo.CaretLine(), c.line);
            QCOMPARE(memo.CaretColumn(), c.column);
            QCOMPARE(memo.SelStart(), c.normalised);
            QCOMPARE(memo.SelLength(), 0);
        }
        // Positions 1 to 7 take in the second character, two line ends and the third line's first:
        // 1 + 2 + 2 + 1 = 6. The whole text is 2 + 2 + 0 + 2 + 2 = 8.
        memo.SetSelStart(1);
        memo.SetSelLength(6);
        QCOMPARE(memo.SelStart(), 1);
        QCOMPARE(memo.SelLength(), 6);
        QCOMPARE(memo.SelText().size(), 6);
        memo.SelectAll();
        QCOMPARE(memo.SelLength(), 8);
        QCOMPARE(memo.SelText(), memo.Text());
    }

    void caretKeysMoveAndScroll() {
        TMemo memo;
        Show(memo);
        QString text;
        for (int i = 0; i < 1000; ++i)
            text += QString("line %1\r\n").arg(i);
        memo.SetText(text);
        // The division drops a row cut off at the bottom, so caretOnScreen asks for a line shown
        // in full.
        const int visible = memo.viewport()->height() / memo.fontMetrics().height();
        QVERIFY(visible >= 2);
        auto lineStart = [&](int line) {
            int position = 0;
            for (int i = 0; i < line; ++i)
                position += memo.Line(i).size() + 2;
            return position;
        };
        auto caretOnScreen = [&] {
            return memo.CaretLine() >= memo.TopLine() && memo.CaretLine() < memo.TopLine() + visible;
        };

        memo.SetSelStart(lineStart(500) + 3);
        QCOMPARE(memo.CaretLine(), 500);
        // Setting the position moves the caret but does not scroll; that takes
        // ScrollCaretIntoView().
        QVERIFY(!caretOnScreen());
        memo.ScrollCaretIntoView();
        QVERIFY(caretOnScreen());

        QTest::keyClick(&memo, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(memo.CaretLine(), 999);
        QCOMPARE(memo.CaretColumn(), 8);
        QCOMPARE(memo.TopLine(), 1000 - visible);
        QTest::keyClick(&memo, Qt::Key_Down);
        QCOMPARE(memo.CaretLine(), 999);

        QTest::keyClick(&memo, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(memo.SelStart(), 0);
        QCOMPARE(memo.TopLine(), 0);
        QTest::keyClick(&memo, Qt::Key_PageDown);
        QVERIFY(memo.CaretLine() > 0);
        QVERIFY(caretOnScreen());
        // The size of a page is taken from the memo, not assumed; the next PageDown must go the
        // same distance, from pageLine to 2 * pageLine, with the anchor left at pageLine.
        const int pageLine = memo.CaretLine();
        QTest::keyClick(&memo, Qt::Key_PageDown, Qt::ShiftModifier);
        QCOMPARE(memo.CaretLine(), 2 * pageLine);
        QCOMPARE(memo.SelStart(), lineStart(pageLine));
        QCOMPARE(memo.SelLength(), lineStart(2 * pageLine) - lineStart(pageLine));
        // Without Shift the selection is dropped, and the step starts from the caret, not from the
        // selection's start.
        QTest::keyClick(&memo, Qt::Key_Up);
        QCOMPARE(memo.SelLength(), 0);
        QCOMPARE(memo.CaretLine(), 2 * pageLine - 1);
        QTest::keyClick(&memo, Qt::Key_End);
        QTest::keyClick(&memo, Qt::Key_Right);
        QCOMPARE(memo.CaretLine(), 2 * pageLine);
        QCOMPARE(memo.CaretColumn(), 0);
        QTest::keyClick(&memo, Qt::Key_Left);
        QCOMPARE(memo.CaretLine(), 2 * pageLine - 1);
        QCOMPARE(memo.CaretColumn(), memo.Line(2 * pageLine - 1).size());

        // A long line pulls the view sideways to the caret and back.
        memo.SetText(QString(400, 'w') + "\r\nshort");
        QTest::keyClick(&memo, Qt::Key_End);
        QVERIFY(memo.horizontalScrollBar()->value() > 0);
        QTest::keyClick(&memo, Qt::Key_Home);
        QCOMPARE(memo.horizontalScrollBar()->value(), 0);
    }

    // The arrow keys step over a surrogate pair at once; with Ctrl, from word to word.
    void wordAndPairSteps() {
        TMemo memo;
        Show(memo);
        // The units are a 0, b 1, blank 2, emoji 3 and 4, blank 5, c 6, d 7, end 8. A word step on
        // passes the word and then what is no letter, emoji included, so 0 goes to 6 and then to
        // 8.
        memo.SetText(QStringLiteral("ab \U0001F600 cd")); // the emoji is two units and no letter
        memo.SetSelStart(0);
        QTest::keyClick(&memo, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(memo.SelStart(), 6);
        QTest::keyClick(&memo, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(memo.SelStart(), 8);
        QTest::keyClick(&memo, Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(memo.SelStart(), 6);
        QTest::keyClick(&memo, Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(memo.SelStart(), 0);
        memo.SetSelStart(3);
        QTest::keyClick(&memo, Qt::Key_Right);
        QCOMPARE(memo.SelStart(), 5);
        QTest::keyClick(&memo, Qt::Key_Left);
        QCOMPARE(memo.SelStart(), 3);
        QTest::keyClick(&memo, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(memo.SelStart(), 3);
        QCOMPARE(memo.SelLength(), 3);
    }

    // A row with key 0 types the string in typed; another value is pressed as one key. start,
    // length and caret are memo positions, with a line end as two.
    void editingKeys_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("caret");
        QTest::newRow("type") << "abc" << 1 << 0 << 0 << "xy"
                              << "axybc" << 3;
        // 5 from position 1 covers b, c, CR, LF and d; the typed Z takes their place, so "a", "Z"
        // and "ef" are left with the caret after Z.
        QTest::newRow("type over a selection") << "abc\r\ndef" << 1 << 5 << 0 << "Z"
                                               << "aZef" << 2;
        QTest::newRow("type into nothing") << "" << 0 << 0 << 0 << "q"
                                           << "q" << 1;
        QTest::newRow("backspace") << "abc" << 2 << 0 << int(Qt::Key_Backspace) << ""
                                   << "ac" << 1;
        QTest::newRow("backspace joins lines") << "ab\r\ncd" << 4 << 0 << int(Qt::Key_Backspace) << ""
                                               << "abcd" << 2;
        QTest::newRow("backspace at the start") << "ab" << 0 << 0 << int(Qt::Key_Backspace) << ""
                                                << "ab" << 0;
        QTest::newRow("delete") << "abc" << 0 << 0 << int(Qt::Key_Delete) << ""
                                << "bc" << 0;
        QTest::newRow("delete joins lines") << "ab\r\ncd" << 2 << 0 << int(Qt::Key_Delete) << ""
                                            << "abcd" << 2;
        // a is at 0 and the pair at 1 and 2; removing one unit would leave half a character.
        QTest::newRow("backspace a surrogate pair at once")
            << "a\U0001F600b" << 3 << 0 << int(Qt::Key_Backspace) << ""
            << "ab" << 1;
        QTest::newRow("delete a surrogate pair at once")
            << "a\U0001F600b" << 1 << 0 << int(Qt::Key_Delete) << ""
            << "ab" << 1;
        QTest::newRow("delete a selection over lines")
            << "ab\r\ncd\r\nef" << 1 << 8 << int(Qt::Key_Delete) << ""
            << "af" << 1;
        QTest::newRow("enter splits") << "abcd" << 2 << 0 << int(Qt::Key_Return) << ""
                                      << "ab\r\ncd" << 4;
        QTest::newRow("enter at the end") << "ab" << 2 << 0 << int(Qt::Key_Enter) << ""
                                          << "ab\r\n"
                                          << 4;
    }
    void editingKeys() {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        QFETCH(int, caret);
        TMemo memo;
        Show(memo);
        memo.SetText(text);
        // The start comes first because setting it empties the selection; the other way round the
        // length would be lost.
        memo.SetSelStart(start);
        memo.SetSelLength(length);
        if (key != 0)
            QTest::keyClick(&memo, Qt::Key(key));
        else
            QTest::keyClicks(&memo, typed);
        QCOMPARE(memo.Text(), result);
        QCOMPARE(memo.SelStart(), caret);
        QCOMPARE(memo.SelLength(), 0);
    }

    void clipboardCopyAndPaste() {
        TMemo memo;
        Show(memo);
        memo.SetText("one two\r\nthree");
        memo.SetSelStart(4);
        // 8 is "two" (3), the line end (2) and "thr" (3); read back from the clipboard, the line
        // end is a single LF.
        memo.SetSelLength(8);
        QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("two\nthr"));
        QCOMPARE(memo.Text(), QString("one two\r\nthree"));

        // CR LF and a bare LF each split a line on paste. "one" gets the first piece, the rest of
        // that line, " two", follows the last one, and the caret stands after the pasted C.
        QApplication::clipboard()->setText("A\r\nB\nC");
        memo.SetSelStart(3);
        QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(AllLines(memo), (QStringList{"oneA", "B", "C two", "three"}));
        QCOMPARE(memo.CaretLine(), 2);
        QCOMPARE(memo.CaretColumn(), 1);
    }

    void readOnlyRefusesEdits() {
        TMemo memo;
        Show(memo);
        // Read-only stops the user's edits, not the program's: SetText still fills the memo
        // afterwards.
        memo.SetReadOnly(true);
        memo.SetText("abc\r\ndef");
        QApplication::clipboard()->setText("pasted");
        memo.SetSelStart(2);
        QTest::keyClicks(&memo, "xy");
        for (int key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return})
            QTest::keyClick(&memo, Qt::Key(key));
        QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(&memo, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(memo.Text(), QString("abc\r\ndef"));
        // It still moves and selects.
        QTest::keyClick(&memo, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(memo.SelLength(), 5);
    }

    void editingResultsLeavesTheListAlone() {
        TMemo list;
        TMemo results;
        Show(results);
        list.LoadFromFile(WriteFile("list.txt", "abc\r\nxab\r\nab\r\ncab ab\r\nAbc\r\nabab\r\n"));
        // Kept to show below that edits in results leave the list with the very same line object
        // and bytes.
        const auto shared = list.Lines();
        // The blanks around the term do not count. Lines that begin with "ab" come first, then
        // those with it further in, each group in the list's order; "Abc" is left out, as case
        // matters.
        quorvel::SearchMemo(list, "  ab ", results);
        QCOMPARE(AllLines(results), (QStringList{"abc", "ab", "abab", "xab", "cab ab"}));
        QCOMPARE(results.SelStart(), 0);

        QTest::keyClicks(&results, "Q");
        QTest::keyClick(&results, Qt::Key_Return);
        QTest::keyClick(&results, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(&results, Qt::Key_Backspace);
        QCOMPARE(AllLines(results), (QStringList{"Q", "abc", "ab", "abab", "xab", "cab a"}));
        QCOMPARE(AllLines(list), (QStringList{"abc", "xab", "ab", "cab ab", "Abc", "abab"}));
        QVERIFY(list.Lines() == shared);
        QCOMPARE(std::string(shared->Buffer()), std::string("abc\nxab\nab\ncab ab\nAbc\nabab\n"));

        // A new search replaces the typed text too.
        quorvel::SearchMemo(list, "Ab", results);
        QCOMPARE(AllLines(results), QStringList{"Abc"});
    }

    void resultsSurviveLoadingAnotherList() {
        TMemo list;
        TMemo results;
        list.SetText("Memo1");
        quorvel::SearchMemo(list, "Memo", results);
        QCOMPARE(AllLines(results), QStringList{"Memo1"});

        list.LoadFromFile(WriteFile("first.txt", "house - Haus\nmouse - Maus\nhorse - Pferd\n"));
        quorvel::SearchMemo(list, "ouse", results);
        list.LoadFromFile(WriteFile("second.txt", "caf\xE9 - Kaffee\nth\xE9 - Tee\n"));
        // The results still hold the lines of first.txt after the list has moved on to another
        // file.
        QCOMPARE(AllLines(results), (QStringList{"house - Haus", "mouse - Maus"}));

        quorvel::SearchMemo(list, QString::fromUtf8("\xC3\xA9 "), results);
        QCOMPARE(AllLines(results), (QStringList{QString::fromUtf8("caf\xC3\xA9 - Kaffee"),
                                                 QString::fromUtf8("th\xC3\xA9 - Tee")}));
        // LineBytes() gives the line in the file's own encoding, where é is the one byte E9, while
        // Line() gives it as Unicode.
        QCOMPARE(results.LineBytes(0), std::string_view("caf\xE9 - Kaffee"));
    }

    // A search reads what the memo shows, edits included, whatever the encoding.
    void searchSeesEditsInTheList() {
        TMemo list;
        TMemo results;
        Show(list);
        list.LoadFromFile(WriteFile("edited.txt", "caf\xE9\nth\xE9\n"));
        QTest::keyClick(&list, Qt::Key_End);
        // Built by hand so the character goes in as the event's text, with no key code. The list's
        // encoding cannot hold it, so the search has to cope with the edited line and the
        // untouched one side by side.
        QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier,
                        QString::fromUtf8("\xC5\x82")); // not in Windows-1252
        QApplication::sendEvent(&list, &typed);
        const struct {
            const char* term;
            QStringList found;
        } cases[] = {
            {"\xC5\x82", {QString::fromUtf8("caf\xC3\xA9\xC5\x82")}},
            {"\xC3\xA9", {QString::fromUtf8("caf\xC3\xA9\xC5\x82"), QString::fromUtf8("th\xC3\xA9")}},
        };
        for (const auto& c : cases) {
            quorvel::SearchMemo(list, QString::fromUtf8(c.term), results);
            QCOMPARE(AllLines(results), c.found);
        }
    }

    void failedLoadKeepsTheContent_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << false << 1000 << "Cannot open file %1";
        QTest::newRow("over capacity") << true << 9 << "Text exceeds memo capacity";
    }
    void failedLoadKeepsTheContent() {
        QFETCH(bool, exists);
        QFETCH(int, capacity);
        QFETCH(QString, message);
        TMemo memo;
        memo.SetText("kept\r\nlines");
        memo.SetSelStart(3);
        memo.SetCapacity(static_cast<std::size_t>(capacity));
        const std::string path = exists ? WriteFile("big.txt", "0123456789") : FDir / "none.txt";
        try {
            memo.LoadFromFile(path);
            QFAIL("no exception");
        } catch (const quorvel::Exception& e) {
            if (message.contains("%1"))
                message = message.arg(QString::fromStdString(path));
            QCOMPARE(QString::fromStdString(e.Message()), message);
        }
        QCOMPARE(AllLines(memo), (QStringList{"kept", "lines"}));
        QCOMPARE(memo.SelStart(), 3);
        // The 10 bytes of big.txt were one over the limit of 9 in the second row; 9 bytes fit
        // exactly. The load also shows that a failed one leaves the memo usable.
        memo.LoadFromFile(WriteFile("small.txt", "012345678"));
        QCOMPARE(AllLines(memo), QStringList{"012345678"});
    }

    void hideSelectionDecidesWhetherAnUnfocusedMemoShowsIt() {
        for (bool hide : {true, false}) {
            TMemo memo;
            memo.resize(200, 100);
            memo.SetText("selected text");
            memo.SelectAll();
            memo.SetHideSelection(hide);
            QVERIFY(!memo.hasFocus());
            const QImage image = memo.viewport()->grab().toImage();
            // An unfocused memo marks with the palette's inactive highlight, so that is the colour
            // to look for; one such pixel is enough.
            const QRgb highlight = memo.palette().color(QPalette::Inactive, QPalette::Highlight).rgb();
            bool marked = false;
            for (int y = 0; y < image.height() && !marked; ++y)
                for (int x = 0; x < image.width() && !marked; ++x)
                    marked = image.pixel(x, y) == highlight;
            QCOMPARE(marked, !hide);
        }
    }
};

QTEST_MAIN(MemoWidgetTest)
#include "memo_widget_test.moc"
