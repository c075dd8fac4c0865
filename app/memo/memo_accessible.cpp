/*
 * Joins TMemo to Qt's accessibility in both directions. For queries, Qt asks the installed factory
 * for an interface, which reads the memo afresh on each call and turns text offsets into spots and
 * back. For changes, the announcing functions build Qt events from the memo's present state and
 * the old state passed in, so they must run after the change. These events go through one sender,
 * which picks the sink or Qt's bridge; the sink pointer is shared with the check for a listening
 * reader.
 */
#include "app/memo/memo_accessible.h"

#include "app/memo/memo_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QScrollBar>

#include <algorithm>

namespace quorvel {

namespace {

// Qt's own word, character and sentence rules, run over a window of three lines
// around the offset instead of the whole text: none of these units crosses a line
// end, so the answers agree while a query reads three lines, not the list.
class TextWindow : public QAccessibleTextInterface {
public:
    TextWindow(const TMemo& memo, int offset) {
        const MemoLines& lines = memo.Content();
        const int line = lines.LineOfChar(offset);
        FStart = lines.CharStart(std::max(line - 1, 0));
        const int end = line + 2 < lines.Count() ? lines.CharStart(line + 2) : MemoCharacterCount(memo);
        FText = MemoText(memo, FStart, end);
    }
    int Start() const { return FStart; }

    // Offsets here are relative to the window, not to the memo's text. Qt's default boundary
    // methods read the window through this and characterCount().
    QString text(int startOffset, int endOffset) const override {
        return FText.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(FText.size()); }

    // Qt's interface declares the methods from here on pure virtual. They are defined only so that
    // a window can be created, and the boundary queries do not need them.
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
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        return {};
    }

private:
    int FStart = 0;
    QString FText;
};

// One memo as Qt's accessibility sees it. It keeps no copy of text, caret or selection, so there
// is nothing to update when the memo changes.
class MemoAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit MemoAccessible(TMemo* memo) : QAccessibleWidget(memo, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The casts matter: with several base classes each interface lies at its own address
        // within the object, and the caller uses the void pointer as exactly the type it asked
        // for.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        // Asked anew on each call, so the editing interface is offered or withheld as ReadOnly()
        // stands at that moment.
        if (type == QAccessible::EditableTextInterface && !Memo()->ReadOnly())
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.multiLine = true;
        state.selectableText = true;
        state.readOnly = Memo()->ReadOnly();
        state.editable = !Memo()->ReadOnly();
        return state;
    }

    QString text(QAccessible::Text type) const override {
        QString text = QAccessibleWidget::text(type);
        // A description set on the widget itself wins. Otherwise the name of the describing widget
        // serves, and the text stays empty if that widget has no interface.
        if (type == QAccessible::Description && text.isEmpty() && Memo()->DescribedBy()) {
            if (QAccessibleInterface* describer =
                    QAccessible::queryAccessibleInterface(Memo()->DescribedBy()))
                text = describer->text(QAccessible::Name);
        }
        return text;
    }

    // ---- text -----------------------------------------------------------------

    QString text(int startOffset, int endOffset) const override {
        return MemoText(*Memo(), startOffset, endOffset);
    }
    int characterCount() const override { return MemoCharacterCount(*Memo()); }
    int cursorPosition() const override { return MemoCharOffset(*Memo(), Memo()->Caret()); }
    void setCursorPosition(int position) override {
        // Selecting from a spot to itself places the caret and leaves no selection.
        const TMemo::Spot spot = MemoSpotOf(*Memo(), position);
        Memo()->Select(spot, spot);
    }

    int selectionCount() const override { return Memo()->Caret() == Memo()->Anchor() ? 0 : 1; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || selectionCount() == 0)
            return;
        // The caret may lie before the anchor: caret 4 and anchor 9 are reported as 4 to 9.
        const int caret = MemoCharOffset(*Memo(), Memo()->Caret());
        const int anchor = MemoCharOffset(*Memo(), Memo()->Anchor());
        *startOffset = std::min(caret, anchor);
        *endOffset = std::max(caret, anchor);
    }
    // One selection only: adding one replaces it.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0)
            Memo()->Select(Memo()->Caret(), Memo()->Caret());
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0)
            Memo()->Select(MemoSpotOf(*Memo(), startOffset), MemoSpotOf(*Memo(), endOffset));
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        return Around(0, offset, boundary, startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        return Around(-1, offset, boundary, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        return Around(1, offset, boundary, startOffset, endOffset);
    }

    QRect characterRect(int offset) const override {
        // The box comes in viewport coordinates while Qt expects screen coordinates; only the
        // corner is mapped, so the size stays.
        QRect box = Memo()->CharacterBox(MemoSpotOf(*Memo(), offset));
        box.moveTopLeft(Memo()->viewport()->mapToGlobal(box.topLeft()));
        return box;
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = Memo()->viewport()->mapFromGlobal(point);
        if (!Memo()->viewport()->rect().contains(local) || Memo()->Content().Count() == 0)
            return -1;
        return MemoCharOffset(*Memo(), Memo()->SpotAtPoint(local));
    }
    void scrollToSubstring(int startIndex, int) override {
        const QRect box = Memo()->CharacterBox(MemoSpotOf(*Memo(), startIndex));
        const QRect view = Memo()->viewport()->rect();
        // The vertical bar is moved in lines, so pixel distances are divided by the line height;
        // at least 1 avoids division by zero for an empty box. Below the view the division rounds
        // up: 25 pixels too low at height 20 gives 44 / 20 = 2 lines, where rounding down would
        // leave the line cut off.
        const int lineHeight = std::max(1, box.height());
        QScrollBar* vertical = Memo()->verticalScrollBar();
        if (box.top() < 0)
            vertical->setValue(vertical->value() + box.top() / lineHeight);
        else if (box.bottom() > view.bottom())
            vertical->setValue(vertical->value() +
                               (box.bottom() - view.bottom() + lineHeight - 1) / lineHeight);
        // Horizontally the pixel distance is added as it is, with no conversion to lines.
        QScrollBar* horizontal = Memo()->horizontalScrollBar();
        if (box.left() < 0)
            horizontal->setValue(horizontal->value() + box.left());
        else if (box.right() > view.right())
            horizontal->setValue(horizontal->value() + box.right() - view.right());
    }
    // One font and colour throughout: no attributes to tell.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

    // ---- editing --------------------------------------------------------------

    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    // Deleting and inserting come here too, as a replacement by nothing and as one of an empty
    // range, so edits take a single path into the memo.
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        Memo()->ReplaceRange(MemoSpotOf(*Memo(), startOffset), MemoSpotOf(*Memo(), endOffset), text);
    }

private:
    // The cast holds because the constructor accepts nothing but a TMemo.
    TMemo* Memo() const { return static_cast<TMemo*>(widget()); }

    // The unit before (-1), at (0) or after (1) offset.
    QString Around(int direction, int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                   int* endOffset) const {
        *startOffset = *endOffset = -1;
        const int count = MemoCharacterCount(*Memo());
        // Qt's convention: -1 stands for the end of the text.
        if (offset == -1)
            offset = count;
        // offset == count is allowed, as the caret can stand after the last character. On failure
        // both results stay -1.
        if (count == 0 || offset < 0 || offset > count)
            return {};
        switch (boundary) {
        case QAccessible::LineBoundary:
        case QAccessible::ParagraphBoundary:
            return Line(direction, offset, startOffset, endOffset);
        case QAccessible::NoBoundary:
            if (direction != 0)
                return {};
            *startOffset = 0;
            *endOffset = count;
            return MemoText(*Memo(), 0, count);
        default:
            break;
        }
        // With a window starting at 100, offset 107 becomes 7, and a word found at 5 to 9 is
        // reported as 105 to 109.
        const TextWindow window(*Memo(), offset);
        const int local = offset - window.Start();
        QString text = direction < 0   ? window.textBeforeOffset(local, boundary, startOffset, endOffset)
                       : direction > 0 ? window.textAfterOffset(local, boundary, startOffset, endOffset)
                                       : window.textAtOffset(local, boundary, startOffset, endOffset);
        // A result of -1 means no unit was found and must not be shifted into a valid-looking
        // offset.
        if (*startOffset >= 0)
            *startOffset += window.Start();
        if (*endOffset >= 0)
            *endOffset += window.Start();
        return text;
    }

    // A line with its line end; the last line has none.
    QString Line(int direction, int offset, int* startOffset, int* endOffset) const {
        // For the lines "ab" and "cd" the first gives 0 to 3, line end included. The second would
        // end at CharStart(2) = 6, but min() cuts it to the character count, 5.
        const MemoLines& lines = Memo()->Content();
        const int line = lines.LineOfChar(offset) + direction;
        if (line < 0 || line >= lines.Count())
            return {};
        *startOffset = lines.CharStart(line);
        *endOffset = std::min(lines.CharStart(line + 1), MemoCharacterCount(*Memo()));
        return MemoText(*Memo(), *startOffset, *endOffset);
    }
};

// Returning null for other objects lets Qt go on to its other factories. Qt takes ownership of the
// interface returned.
QAccessibleInterface* MemoFactory(const QString&, QObject* object) {
    if (auto* memo = qobject_cast<TMemo*>(object))
        return new MemoAccessible(memo);
    return nullptr;
}

MemoEventSink EventSink = nullptr;

// The event is often a temporary that dies after this call, so a sink must not keep the pointer.
void Send(QAccessibleEvent&& event) {
    if (EventSink)
        EventSink(&event);
    else
        QAccessible::updateAccessibility(&event);
}

} // namespace

// A sink counts as a listener, so events are built for it even when Qt has no active reader.
bool MemoReaderListening() { return EventSink || QAccessible::isActive(); }

void SetMemoEventSink(MemoEventSink sink) { EventSink = sink; }

void InstallMemoAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(MemoFactory);
        return true;
    }();
    (void)installed;
}

// oldHead has to be taken before the content changes, because the new head is read from the memo
// here.
void AnnounceMemoReplaced(TMemo& memo, const QString& oldHead, bool hadSelection) {
    Send(QAccessibleTextUpdateEvent(&memo, 0, oldHead, MemoTextHead(memo)));
    if (hadSelection)
        Send(QAccessibleTextSelectionEvent(&memo, 0, 0));
    // The caret is back at the start, on a line a reader may want to speak.
    Send(QAccessibleTextCursorEvent(&memo, 0));
}

void AnnounceMemoEdit(TMemo& memo, int offset, const QString& removed, const QString& inserted) {
    if (removed.isEmpty() && inserted.isEmpty())
        return;
    // Typing over a selection is sent as one update rather than a removal and an insertion.
    if (removed.isEmpty())
        Send(QAccessibleTextInsertEvent(&memo, offset, inserted));
    else if (inserted.isEmpty())
        Send(QAccessibleTextRemoveEvent(&memo, offset, removed));
    else
        Send(QAccessibleTextUpdateEvent(&memo, offset, removed, inserted));
}

void AnnounceMemoCaret(TMemo& memo, TMemo::Spot oldAnchor, TMemo::Spot oldCaret) {
    const TMemo::Spot anchor = memo.Anchor();
    const TMemo::Spot caret = memo.Caret();
    const int caretOffset = MemoCharOffset(memo, caret);
    const bool hadSelection = oldAnchor != oldCaret;
    const bool hasSelection = anchor != caret;
    // minmax puts both ranges in text order, so swapping anchor and caret, from 2..7 to 7..2, is
    // no change of selection; only the caret event below is sent. A selection that collapses is
    // announced as an empty range, which tells the reader that it is gone.
    if ((hadSelection || hasSelection) &&
        (std::minmax(oldAnchor, oldCaret) != std::minmax(anchor, caret) || hadSelection != hasSelection)) {
        const int anchorOffset = MemoCharOffset(memo, anchor);
        QAccessibleTextSelectionEvent event(&memo, std::min(anchorOffset, caretOffset),
                                            std::max(anchorOffset, caretOffset));
        // The caret need not be at the range's end: after selecting backwards it is at the start,
        // so it is set explicitly.
        event.setCursorPosition(caretOffset);
        Send(std::move(event));
    }
    if (caret != oldCaret)
        Send(QAccessibleTextCursorEvent(&memo, caretOffset));
}

} // namespace quorvel
