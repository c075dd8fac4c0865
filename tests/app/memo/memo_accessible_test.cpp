// The memo as assistive tools see it, through Qt's own QAccessible API.
#include "app/memo/TMemo.h"
#include "app/memo/memo_accessible.h"
#include "tests/app/memo/memo_on_screen.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/whole_files.h"
#include "text/line_list.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QtTest>

#include <memory>
#include <utility>
#include <vector>

using quorvel::TMemo;
using quorvel::test_kit::Show;

namespace {

// Qt's own answers over a whole string: the rules the memo must agree with.
class WholeText : public QAccessibleTextInterface {
public:
    // Qt's base class builds its answers at, before and after an offset from text() and
    // characterCount(); the other overrides are there because they are pure virtual, and return
    // fixed values.
    explicit WholeText(QString text) : FText(std::move(text)) {}
    QString text(int startOffset, int endOffset) const override {
        return FText.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(FText.size()); }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int*, int*) const override { return {}; }

private:
    QString FText;
};

QAccessibleInterface* Accessible(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }
QAccessibleTextInterface* TextOf(QWidget* widget) { return Accessible(widget)->textInterface(); }

// The memo's lines joined by single line ends, as a reader should see them.
QString Joined(const TMemo& memo) {
    // Offsets in the accessible interface count a line end as one character, while the memo's own
    // positions count two; this joined string gives the expected offsets.
    QStringList lines;
    for (int i = 0; i < memo.LineCount(); ++i)
        lines << memo.Line(i);
    return lines.join(u'\n');
}

// One recorded event in plain values. Fields that the event's kind does not carry keep their
// defaults, -1 or an empty string.
struct Seen {
    QAccessible::Event type = QAccessible::InvalidEvent;
    int position = -1; // caret, or where the text changed
    QString removed;
    QString inserted;
    int selectionStart = -1;
    int selectionEnd = -1;
};

// Records the accessibility events a reader would get, while the object lives.
class EventRecorder {
public:
    EventRecorder() {
        Events().clear();
        quorvel::SetMemoEventSink(&Record);
    }
    // Without this reset the memos of later tests would still report into the list.
    ~EventRecorder() { quorvel::SetMemoEventSink(nullptr); }
    // Static because the sink is a plain function and carries no object; two recorders alive at
    // once would share this list.
    static std::vector<Seen>& Events() {
        static std::vector<Seen> events;
        return events;
    }
    // Hands over the events so far and leaves the list empty, so each call shows what came since
    // the last one.
    std::vector<Seen> Take() { return std::exchange(Events(), {}); }

private:
    // Copies the values out rather than keeping the pointer, so a record does not depend on how
    // long the event lives. The event's type decides its class, which is what makes the casts
    // valid.
    static void Record(QAccessibleEvent* event) {
        Seen seen;
        seen.type = event->type();
        switch (event->type()) {
        case QAccessible::TextInserted: {
            auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
            seen.position = e->changePosition();
            seen.inserted = e->textInserted();
            break;
        }
        case QAccessible::TextRemoved: {
            auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
            seen.position = e->changePosition();
            seen.removed = e->textRemoved();
            break;
        }
        case QAccessible::TextUpdated: {
            auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
            seen.position = e->changePosition();
            seen.removed = e->textRemoved();
            seen.inserted = e->textInserted();
            break;
        }
        case QAccessible::TextCaretMoved:
            seen.position = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
            break;
        case QAccessible::TextSelectionChanged: {
            auto* e = static_cast<QAccessibleTextSelectionEvent*>(event);
            seen.position = e->cursorPosition();
            seen.selectionStart = e->selectionStart();
            seen.selectionEnd = e->selectionEnd();
            break;
        }
        // Other kinds are dropped, so an exact count in a test covers the five kinds above.
        default:
            return;
        }
        Events().push_back(seen);
    }
};

} // namespace

class MemoAccessibleTest : public QObject {
    Q_OBJECT

private:
    static std::string WriteFile(const std::string& bytes) {
        static const quorvel::test_kit::ScratchFolder dir;
        quorvel::test_kit::WriteWholeFile(dir / "list.txt", bytes);
        return dir / "list.txt";
    }

    // Memos in every form the program fills them: a whole list (ASCII, UTF-8 with
    // characters outside the BMP, Windows-1252), search results, and edited text.
    static void Fill(TMemo& memo, const QString& how) {
        if (how == "ascii list") {
            memo.SetText("house - Haus\r\nhouse-boat - Hausboot\r\n\r\na, b - ein\r\nzz");
        } else if (how == "utf-8 list") {
            // The literal is split after \x9f because a hex escape takes in every hex digit that
            // follows it, and the e of "e - street" is one.
            memo.SetText(QString::fromUtf8("Stra\xc3\x9f"
                                           "e - street\n\xf0\x9f\x8f\xa0 home, Haus\n\n"
                                           "\xc3\xa4rger - anger\n"));
        } else if (how == "windows-1252 list") {
            // 0xE4 alone is no UTF-8: the list is read as Windows-1252.
            memo.LoadFromFile(WriteFile("K\xe4se - cheese\r\nM\xfc"
                                        "ll - waste\r\nend"));
        } else if (how == "results") {
            auto list = quorvel::LineList::FromBytes("one\nfour word line\n\xc3\xbc"
                                                     "ber\nlast");
            quorvel::LineRefs refs{3, 1, 2};
            memo.SetResults(list, refs);
        } else if (how == "edited") {
            // The lines end up as "ä!a b", "xö y", "zz" and "ee". The second call has an empty
            // range, which makes it a pure insertion.
            memo.SetText(QString::fromUtf8("\xc3\xa4"
                                           "a b\ncc dd\nee"));
            // Replacing a middle line with two keeps the counts right after it.
            memo.ReplaceRange({1, 0}, {1, 5}, QString::fromUtf8("x\xc3\xb6 y\r\nzz"));
            memo.ReplaceRange({0, 1}, {0, 1}, "!");
        }
    }

    static void AddFills() {
        QTest::addColumn<QString>("how");
        for (const char* how : {"ascii list", "utf-8 list", "windows-1252 list", "results", "edited"})
            QTest::newRow(how) << QString::fromLatin1(how);
    }

private slots:
    void textAndRangesMatchTheJoinedLines_data() { AddFills(); }
    void textAndRangesMatchTheJoinedLines() {
        QFETCH(QString, how);
        TMemo memo;
        Fill(memo, how);
        const QString whole = Joined(memo);
        QVERIFY(whole.size() > 10);
        QAccessibleTextInterface* text = TextOf(&memo);
        QVERIFY(text);
        QCOMPARE(text->characterCount(), whole.size());
        // The ranges reach past both ends on purpose. A start below 0 counts as 0, an end past the
        // text as its end, and an empty range gives an empty string: -1..2 must give the first two
        // characters.
        for (int start = -1; start <= whole.size() + 1; ++start)
            for (int end = start; end <= whole.size() + 2; ++end)
                QVERIFY2(
                    text->text(start, end) ==
                        (end > start ? whole.mid(std::max(start, 0), end - std::max(start, 0)) : QString()),
                    qPrintable(QStringLiteral("%1..%2").arg(start).arg(end)));
    }

    void unitsAtOffsetsFollowQtsRules_data() { AddFills(); }
    void unitsAtOffsetsFollowQtsRules() {
        QFETCH(QString, how);
        TMemo memo;
        Fill(memo, how);
        const QString whole = Joined(memo);
        WholeText reference(whole);
        QAccessibleTextInterface* text = TextOf(&memo);
        using Query =
            QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;
        // The calls are virtual, so one member pointer runs the memo's answer on text and Qt's own
        // on reference.
        const struct {
            const char* Name;
            Query Ask;
        } queries[] = {{"at", &QAccessibleTextInterface::textAtOffset},
                       {"before", &QAccessibleTextInterface::textBeforeOffset},
                       {"after", &QAccessibleTextInterface::textAfterOffset}};
        for (auto boundary : {QAccessible::CharBoundary, QAccessible::LineBoundary,
                              QAccessible::ParagraphBoundary, QAccessible::WordBoundary}) {
            for (const auto& query : queries) {
                // Offset -1, the length itself and one past it are asked too, so the memo must
                // also match Qt where there is no character.
                for (int offset = -1; offset <= whole.size() + 1; ++offset) {
                    // Words: Qt's rules let a run of spaces and line ends reach across
                    // lines; the memo's words and what lies within a line must agree.
                    if (boundary == QAccessible::WordBoundary &&
                        !(offset >= 0 && offset < whole.size() && whole[offset].isLetterOrNumber()))
                        continue;
                    int expectedStart = 0, expectedEnd = 0, start = 0, end = 0;
                    const QString expected =
                        (reference.*query.Ask)(offset, boundary, &expectedStart, &expectedEnd);
                    // A unit before or after the offset can still cross a line end, which shows
                    // only once Qt's answer is known; those are passed over as well.
                    if (boundary == QAccessible::WordBoundary && expected.contains(u'\n'))
                        continue;
                    const QString actual = (text->*query.Ask)(offset, boundary, &start, &end);
                    const QByteArray where = QByteArray(query.Name) + " offset " +
                                             QByteArray::number(offset) + " boundary " +
                                             QByteArray::number(boundary);
                    QVERIFY2(actual == expected, where + ": " + actual.toUtf8() + " != " + expected.toUtf8());
                    QVERIFY2(start == expectedStart && end == expectedEnd, where);
                }
            }
        }
    }

    void lineAtOffsetOnALargeList() {
        // The list view's size: many lines, not all ASCII, so offsets need counting.
        QString source;
        const int lines = 20000;
        for (int i = 0; i < lines; ++i)
            source += QStringLiteral("w%1 - \u00fcber %1\r\n").arg(i);
        TMemo memo;
        memo.SetText(source);
        QAccessibleTextInterface* text = TextOf(&memo);
        int start = 0, end = 0;
        const int lineLength = int(QStringLiteral("w12345 - \u00fcber 12345\n").size());
        QCOMPARE(text->textAtOffset(text->characterCount() - 3, QAccessible::LineBoundary, &start, &end),
                 QStringLiteral("w19999 - \u00fcber 19999"));
        QCOMPARE(end, text->characterCount());
        const int offset = start - 5 * lineLength;
        QCOMPARE(text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end),
                 QStringLiteral("w19994 - \u00fcber 19994\n"));
        QCOMPARE(text->textAfterOffset(offset, QAccessible::WordBoundary, &start, &end),
                 QStringLiteral(" - "));
        QCOMPARE(text->textAtOffset(end, QAccessible::WordBoundary, &start, &end),
                 QStringLiteral("\u00fcber"));
    }

    void caretAndSelectionGetAndSet() {
        TMemo memo;
        Show(memo);
        memo.SetText(QString::fromUtf8("ab\r\n\xc3\xa4"
                                       "cd\r\nef"));
        QAccessibleTextInterface* text = TextOf(&memo);
        QCOMPARE(text->cursorPosition(), 0);
        QCOMPARE(text->selectionCount(), 0);

        memo.SetSelStart(6); // line 1, column 2: two line ends count four here, two there
        QCOMPARE(text->cursorPosition(), 5);

        text->setCursorPosition(7);
        QCOMPARE(memo.CaretLine(), 2);
        QCOMPARE(memo.CaretColumn(), 0);

        // 1 to 6 covers b, a line end, ä, c and d: five accessible characters, but six in
        // SelText(), which writes the line end as CR LF.
        text->setSelection(0, 1, 6);
        QCOMPARE(memo.SelText(), QString::fromUtf8("b\r\n\xc3\xa4"
                                                   "cd"));
        QCOMPARE(text->selectionCount(), 1);
        int start = 0, end = 0;
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(1, 6));
        QCOMPARE(text->cursorPosition(), 6); // the caret is at the selection's end

        // Selected backwards: the same range, the caret at its start.
        text->setSelection(0, 6, 1);
        // The range comes back in rising order, so the caret is the one sign of the direction.
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(1, 6));
        QCOMPARE(text->cursorPosition(), 1);

        text->removeSelection(0);
        QCOMPARE(text->selectionCount(), 0);
        QCOMPARE(text->cursorPosition(), 1);

        // Offsets past the end land at the end.
        text->setCursorPosition(1000);
        QCOMPARE(text->cursorPosition(), text->characterCount());
    }

    void rolesAndStates() {
        TMemo list;
        list.SetReadOnly(true);
        TMemo results;
        for (TMemo* memo : {&list, &results}) {
            QAccessibleInterface* accessible = Accessible(memo);
            QCOMPARE(accessible->role(), QAccessible::EditableText);
            QAccessible::State state = accessible->state();
            QVERIFY(state.multiLine);
            QVERIFY(state.focusable);
            QVERIFY(!state.focused);
            QCOMPARE(bool(state.readOnly), memo == &list);
            QCOMPARE(bool(state.editable), memo != &list);
            // A read-only memo gives out no editing interface at all, so a tool cannot even try.
            QCOMPARE(accessible->editableTextInterface() != nullptr, memo != &list);
        }
        Show(results);
        QVERIFY(Accessible(&results)->state().focused);
    }

    void editableInterfaceEditsAndReadOnlyRefuses() {
        TMemo memo;
        memo.SetText("one two\r\nthree");
        QAccessibleEditableTextInterface* edit = Accessible(&memo)->editableTextInterface();
        QVERIFY(edit);
        // Step by step, with a bar for a line end: "one and|two|three", then "and|two|three", then
        // the range 8 to 13 becomes "dréi". The last range is worked out from the memo as it
        // stands by then.
        edit->insertText(4, "and\n");
        edit->deleteText(0, 4);
        edit->replaceText(Joined(memo).indexOf("three"), Joined(memo).size(),
                          QString::fromUtf8("dr\xc3\xa9i"));
        QCOMPARE(Joined(memo), QString::fromUtf8("and\ntwo\ndr\xc3\xa9i"));
        QCOMPARE(TextOf(&memo)->characterCount(), Joined(memo).size());

        memo.SetReadOnly(true);
        QVERIFY(!Accessible(&memo)->editableTextInterface());
        // The memo itself refuses too: a direct ReplaceRange changes nothing while it is
        // read-only.
        memo.ReplaceRange({0, 0}, {0, 3}, "x");
        QCOMPARE(memo.Line(0), QStringLiteral("and"));
    }

    void characterBoxesAndPointsAgree() {
        TMemo memo;
        Show(memo);
        memo.SetText("abc\r\nWide words here\r\nx");
        QAccessibleTextInterface* text = TextOf(&memo);
        const QRect first = text->characterRect(0);
        const QPoint origin = memo.viewport()->mapToGlobal(QPoint(0, 0));
        QVERIFY(first.left() >= origin.x() && first.left() < origin.x() + 10);
        QCOMPARE(first.top(), origin.y());
        const QRect secondLine = text->characterRect(4);
        QCOMPARE(secondLine.left(), first.left());
        QCOMPARE(secondLine.top(), first.top() + first.height());
        // QRect::right() is the last column inside the box, left + width - 1, so a box that
        // follows without a gap starts one past it.
        QVERIFY(text->characterRect(5).left() >= secondLine.right()); // 'i' follows 'W'
        for (int offset : {0, 1, 2, 4, 5, 10, 20})
            QCOMPARE(text->offsetAtPoint(text->characterRect(offset).center()), offset);
        QCOMPARE(text->offsetAtPoint(origin - QPoint(5, 5)), -1);
    }

    void scrollToSubstringBringsTheLineIntoView() {
        TMemo memo;
        Show(memo);
        QStringList lines;
        for (int i = 0; i < 200; ++i)
            lines << QStringLiteral("line %1").arg(i);
        memo.SetText(lines.join("\r\n"));
        QAccessibleTextInterface* text = TextOf(&memo);
        const int offset = int(lines.mid(0, 150).join("\n").size()) + 1;
        text->scrollToSubstring(offset, offset + 3);
        QVERIFY(memo.viewport()->rect().contains(
            memo.viewport()->mapFromGlobal(text->characterRect(offset).center())));
        text->scrollToSubstring(0, 1);
        QCOMPARE(memo.TopLine(), 0);
    }

    void eventsTellOfTextCaretAndSelection() {
        TMemo memo;
        Show(memo);
        memo.SetText("ab\r\ncd");
        // Made after the memo is shown and filled, so the events of that setup are not recorded.
        EventRecorder recorder;

        QTest::keyClick(&memo, Qt::Key_End);
        auto events = recorder.Take();
        QCOMPARE(events.size(), std::size_t(1));
        QCOMPARE(events[0].type, QAccessible::TextCaretMoved);
        QCOMPARE(events[0].position, 2);

        QTest::keyClick(&memo, Qt::Key_X);
        events = recorder.Take();
        QCOMPARE(events.size(), std::size_t(2));
        QCOMPARE(events[0].type, QAccessible::TextInserted);
        QCOMPARE(events[0].position, 2);
        QCOMPARE(events[0].inserted, QStringLiteral("x"));
        QCOMPARE(events[1].type, QAccessible::TextCaretMoved);
        QCOMPARE(events[1].position, 3);

        QTest::keyClick(&memo, Qt::Key_Down, Qt::ShiftModifier);
        events = recorder.Take();
        QCOMPARE(events.size(), std::size_t(2));
        QCOMPARE(events[0].type, QAccessible::TextSelectionChanged);
        QCOMPARE(std::pair(events[0].selectionStart, events[0].selectionEnd), std::pair(3, 6));
        QCOMPARE(events[1].type, QAccessible::TextCaretMoved);

        // The order is part of the check: the text first, then the selection, then the caret, so
        // the offsets that follow the removal refer to the new text.
        QTest::keyClick(&memo, Qt::Key_Delete);
        events = recorder.Take();
        QCOMPARE(events.size(), std::size_t(3));
        QCOMPARE(events[0].type, QAccessible::TextRemoved);
        QCOMPARE(events[0].position, 3);
        QCOMPARE(events[0].removed, QStringLiteral("\ncd"));
        QCOMPARE(events[1].type, QAccessible::TextSelectionChanged); // gone
        QCOMPARE(std::pair(events[1].selectionStart, events[1].selectionEnd), std::pair(3, 3));
        QCOMPARE(events[2].type, QAccessible::TextCaretMoved);
        QCOMPARE(events[2].position, 3);

        // A whole new list: the event carries its start, never all of it.
        QString big;
        for (int i = 0; i < 5000; ++i)
            big += QStringLiteral("entry %1\r\n").arg(i);
        // Selects "abx" and puts the caret at 0, so the new list has a selection to end; the
        // events of the key itself are thrown away.
        QTest::keyClick(&memo, Qt::Key_Home, Qt::ShiftModifier);
        recorder.Take();
        memo.SetText(big);
        events = recorder.Take();
        QCOMPARE(events.size(), std::size_t(3));
        QCOMPARE(events[0].type, QAccessible::TextUpdated);
        QCOMPARE(events[0].removed, QStringLiteral("abx"));
        QVERIFY(events[0].inserted.startsWith("entry 0\nentry 1\n"));
        // The whole list has more than 50,000 characters, so this limit shows that the text was
        // cut.
        QVERIFY(events[0].inserted.size() <= 2000);
        QCOMPARE(events[1].type, QAccessible::TextSelectionChanged); // the selection went with the text
        QCOMPARE(std::pair(events[1].selectionStart, events[1].selectionEnd), std::pair(0, 0));
        // Sent although the caret was already at 0 before the new text.
        QCOMPARE(events[2].type, QAccessible::TextCaretMoved);
        QCOMPARE(events[2].position, 0);
    }

    void describedByItsLabel() {
        // The window is declared first, so the label and the memo, its children, are destroyed
        // before it and leave its child list. In the other order the window would delete objects
        // that live on the stack.
        QWidget window;
        QLabel label("English - German", &window);
        TMemo memo(&window);
        memo.SetDescribedBy(&label);
        QCOMPARE(Accessible(&memo)->text(QAccessible::Description), QStringLiteral("English - German"));
        // The memo must answer with the label's present text, not with the text it had when
        // SetDescribedBy was called.
        label.setText("English - Dutch");
        QCOMPARE(Accessible(&memo)->text(QAccessible::Description), QStringLiteral("English - Dutch"));
    }
};

QTEST_MAIN(MemoAccessibleTest)
#include "memo_accessible_test.moc"
