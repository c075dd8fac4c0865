/*
 * Shows and edits lines of text in a scroll area. FLines holds the text, and FCaret and FAnchor,
 * as line and column, bound the selection. A change of the whole content passes through
 * ReplaceContent and an edit through InsertText; both end by renewing the scroll ranges and
 * repainting. Key and mouse handlers turn events into spots and hand them to MoveCaret, which
 * restarts the blink and scrolls. Painting works out its rows from the scroll bars and may find a
 * wider line, which later widens the horizontal range. The geometry methods divide by and multiply
 * with the sizes cached by UpdateMetrics, so those must follow the font.
 */
#include "app/memo/TMemo.h"

#include "app/memo/caret_steps.h"
#include "app/memo/memo_accessible.h"
#include "app/memo/memo_text.h"
#include "text/read_line_list.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace quorvel {

namespace {

constexpr int kMargin = 2; // between the frame and the text
// The caret toggles at each tick, so a full on and off cycle takes 1000 ms.
constexpr int kBlinkMs = 500;
// The widest the content is ever taken to be, in pixels: far beyond any screen,
// and small enough that the margins and a character added to it still fit the
// int of the scroll bar's range.
constexpr long long kMaxContentWidth = 1 << 28;

// Splits typed or pasted text as a file is split: CR LF, CR and LF end a line.
std::vector<QString> SplitLines(const QString& text) {
    // The result has at least one piece, even for empty text, so InsertText can use front() and
    // back() unchecked. "a\r\nb\n" gives "a", "b" and an empty last piece, which is how a trailing
    // line end opens a new line.
    std::vector<QString> pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            pieces.push_back(text.mid(start, i - start));
            // Step over the LF of a CR LF pair, or the pair would count as two line ends and add
            // an empty line.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    pieces.push_back(text.mid(start));
    return pieces;
}

} // namespace

TMemo::TMemo(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // With both bars permanently shown, the viewport's size does not depend on the content, so
    // UpdateScrollBars cannot change the size it calculates from.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Qt fills the background with this role before paintEvent, which itself draws only text,
    // selection and caret.
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
    UpdateMetrics();
    InstallMemoAccessibility();
}

TMemo::~TMemo() = default;

// ---- content --------------------------------------------------------------

template <typename Replace>
void TMemo::ReplaceContent(Replace&& replace) {
    // Only a listening reader costs anything here: the event carries the start of
    // the old and the new text, never the whole of a list.
    const bool announce = MemoReaderListening();
    // The old head and the selection state have to be read before replace() runs: it changes the
    // lines, and ContentChanged then collapses the selection.
    const QString oldHead = announce ? MemoTextHead(*this) : QString();
    const bool hadSelection = HasSelection();
    replace();
    ContentChanged();
    if (announce)
        AnnounceMemoReplaced(*this, oldHead, hadSelection);
}

void TMemo::SetText(const QString& text) {
    // The list is built completely before ReplaceContent starts, so if FromBytes throws, the
    // lines, caret and scroll position are still the old ones.
    QByteArray utf8 = text.toUtf8();
    auto list = LineList::FromBytes(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                                    FCapacity);
    ReplaceContent([&] { FLines.SetList(std::move(list)); });
}

void TMemo::LoadFromFile(const std::string& fileName) {
    // Reading comes before any change to the memo, as in SetText, so a failed read leaves the
    // display alone.
    auto list = ReadLineList(fileName, FCapacity);
    ReplaceContent([&] { FLines.SetList(std::move(list)); });
}

void TMemo::SetResults(std::shared_ptr<const LineList> list, LineRefs& refs, std::size_t longestBytes) {
    ReplaceContent([&] { FLines.SetResults(std::move(list), refs, longestBytes); });
}

void TMemo::Clear() {
    ReplaceContent([&] { FLines.Clear(); });
}

void TMemo::ContentChanged() {
    // The old spots may lie beyond the new lines. They are reset directly and not through
    // SetSpots, so no caret move is announced; ReplaceContent makes one announcement for the whole
    // change.
    FCaret = FAnchor = Spot{};
    FGoalX = -1;
    // A width measured in the previous content would otherwise keep the horizontal range too wide
    // for the new one.
    FWidestSeen = 0;
    UpdateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
}

int TMemo::LineCount() const { return FLines.Count(); }
QString TMemo::Line(int index) const { return FLines.Text(index); }
std::string_view TMemo::LineBytes(int index) const { return FLines.Bytes(index); }
std::shared_ptr<const LineList> TMemo::Lines() const { return FLines.AsList(); }

QString TMemo::Text() const {
    QString text;
    // Line ends go between lines, so n lines carry n - 1 of them. An empty memo and a memo with
    // one empty line both give an empty string.
    for (int i = 0; i < FLines.Count(); ++i) {
        if (i > 0)
            text += QStringLiteral("\r\n");
        text += FLines.Text(i);
    }
    return text;
}

void TMemo::SetReadOnly(bool readOnly) {
    FReadOnly = readOnly;
    // A read-only memo takes no composed text, so input methods are switched off with it.
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
}

void TMemo::SetHideSelection(bool hide) {
    FHideSelection = hide;
    viewport()->update();
}

// ---- selection ------------------------------------------------------------

int TMemo::Position(Spot spot) const {
    // With a line end counted as two, the spot {1, 1} in the lines "ab" and "cd" is position 4 + 1
    // = 5. An empty memo has no line start to ask for and gives 0.
    return FLines.Count() == 0 ? 0 : FLines.LineStart(spot.line) + spot.column;
}

TMemo::Spot TMemo::SpotOf(int position) const {
    Spot spot;
    FLines.Locate(position, spot.line, spot.column);
    return spot;
}

int TMemo::SelStart() const { return Position(SelectionFrom()); }

int TMemo::SelLength() const {
    // In the lines "ab" and "cd", a selection from {0, 1} to {1, 1} is 5 - 1 = 4 long: the b, two
    // for the line end, and the c.
    return HasSelection() ? Position(SelectionTo()) - Position(SelectionFrom()) : 0;
}

void TMemo::SetSelStart(int position) {
    const Spot spot = SpotOf(position);
    SetSpots(spot, spot);
    FGoalX = -1;
    viewport()->update();
}

void TMemo::SetSelLength(int length) {
    Spot from = SelectionFrom();
    // The start becomes the anchor and the far end the caret, whichever way round they were
    // before. Zero or a negative length collapses both onto the start.
    SetSpots(from, length > 0 ? SpotOf(Position(from) + length) : from);
    FGoalX = -1;
    viewport()->update();
}

void TMemo::SetSpots(Spot anchor, Spot caret) {
    // Both fields are set before the announcement, so whoever asks for Caret() or Anchor() during
    // it gets the new state. This method neither scrolls nor repaints; that is left to the
    // callers.
    const Spot oldAnchor = FAnchor;
    const Spot oldCaret = FCaret;
    FAnchor = anchor;
    FCaret = caret;
    if (MemoReaderListening())
        AnnounceMemoCaret(*this, oldAnchor, oldCaret);
}

TMemo::Spot TMemo::Valid(Spot spot) const {
    const int count = FLines.Count();
    if (count == 0)
        return {};
    // The line is clamped first because the column's limit depends on it. With three lines, the
    // last 4 long, {9, 50} becomes {2, 4}.
    spot.line = std::clamp(spot.line, 0, count - 1);
    spot.column = std::clamp(spot.column, 0, FLines.Length(spot.line));
    return spot;
}

void TMemo::Select(Spot anchor, Spot caret) {
    FGoalX = -1;
    // These spots come from outside the class and may not exist in the text, so they are clamped
    // before they are stored.
    SetSpots(Valid(anchor), Valid(caret));
    RestartBlink();
    ScrollCaretIntoView();
    viewport()->update();
}

QString TMemo::SelText() const {
    if (!HasSelection())
        return {};
    Spot from = SelectionFrom();
    Spot to = SelectionTo();
    if (from.line == to.line)
        return FLines.Text(from.line).mid(from.column, to.column - from.column);
    // The first line counts from its column, the lines between in full, and the last up to its
    // column. In "ab", "cd", "ef", from {0, 1} to {2, 1} gives "b", "cd" and "e" joined by CR LF.
    QString text = FLines.Text(from.line).mid(from.column);
    for (int i = from.line + 1; i < to.line; ++i)
        text += QStringLiteral("\r\n") + FLines.Text(i);
    text += QStringLiteral("\r\n") + FLines.Text(to.line).left(to.column);
    return text;
}

void TMemo::SelectAll() {
    int last = FLines.Count() - 1;
    // The caret goes to the end of the text without ScrollCaretIntoView, so the view stays where
    // the user was reading.
    SetSpots(Spot{}, last < 0 ? Spot{} : Spot{last, FLines.Length(last)});
    viewport()->update();
}

void TMemo::CopyToClipboard() const {
    // Copying with nothing selected leaves the clipboard's present content in place.
    if (!HasSelection())
        return;
    QString text = SelText();
    // SelText joins lines with CR LF while the clipboard gets plain LF; SplitLines accepts either
    // when text is pasted back.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QApplication::clipboard()->setText(text);
}

void TMemo::MoveCaret(Spot to, bool extend) {
    // Without extend the anchor moves along, which empties the selection. FGoalX is deliberately
    // left to the callers: sideways moves reset it, up and down need it kept. The spot is not
    // clamped here, so it must lie in the text.
    SetSpots(extend ? FAnchor : to, to);
    RestartBlink();
    ScrollCaretIntoView();
    viewport()->update();
}

// ---- editing --------------------------------------------------------------

void TMemo::InsertText(const QString& text) {
    // Whole lines are replaced: what stands before the selection is joined to the first piece and
    // what stands after it to the last. With "bc" selected in "abcd", inserting "x\ny" gives the
    // lines "ax" and "yd" and puts the caret at {1, 1}.
    std::vector<QString> lines = SplitLines(text);
    const Spot from = SelectionFrom();
    const Spot to = SelectionTo();
    const bool empty = FLines.Count() == 0;
    const QString prefix = empty ? QString() : FLines.Text(from.line).left(from.column);
    const QString suffix = empty ? QString() : FLines.Text(to.line).mid(to.column);
    // Taken before the suffix is appended, so the caret lands behind the inserted text and not
    // behind the rest of the line.
    const int lastLength = static_cast<int>(lines.back().size());
    const bool announce = MemoReaderListening();
    // The offset and the removed text describe the old content, so they are read before
    // FLines.Replace; the inserted text is read after it.
    const int offset = announce ? MemoCharOffset(*this, from) : 0;
    const QString removed = announce ? MemoEventText(*this, offset, MemoCharOffset(*this, to)) : QString();
    lines.front().prepend(prefix);
    lines.back().append(suffix);
    // A single piece shares its line with the prefix, whose length then counts too: "xyz" over
    // "bc" in "abcd" puts the caret at column 1 + 3 = 4. With more pieces the last one starts its
    // own line.
    Spot caret{from.line + static_cast<int>(lines.size()) - 1,
               (lines.size() == 1 ? static_cast<int>(prefix.size()) : 0) + lastLength};
    // An empty memo has no line to take out, so the count is 0 and the pieces are simply inserted.
    FLines.Replace(from.line, empty ? 0 : to.line - from.line + 1, lines);
    if (announce)
        AnnounceMemoEdit(*this, offset, removed, MemoEventText(*this, offset, MemoCharOffset(*this, caret)));
    FGoalX = -1;
    UpdateScrollBars();
    MoveCaret(caret, false);
}

void TMemo::ReplaceRange(Spot from, Spot to, const QString& text) {
    if (FReadOnly)
        return;
    // Readers hear the edit and where the caret lands, not this passing selection.
    FAnchor = Valid(from);
    // InsertText replaces the selection, so the range is made the selection first. The two ends
    // may come in either order, since SelectionFrom and SelectionTo sort them.
    FCaret = Valid(to);
    InsertText(text);
}

void TMemo::DeleteSelection() {
    // Empty text splits into one empty piece, so the rest of the first line and the rest of the
    // last join into one line. The check matters in an empty memo too, where inserting nothing
    // would still add an empty line.
    if (HasSelection())
        InsertText(QString());
}

// ---- keys -----------------------------------------------------------------

bool TMemo::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // Qt tries Tab without Ctrl or Alt as a focus change before it calls keyPressEvent, so the
        // signal has to be raised here. With either modifier the key reaches keyPressEvent, which
        // raises it there.
        auto* key = static_cast<QKeyEvent*>(event);
        // Tab leaves the memo, but it went down in it first.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            emit KeyDown(key->key(), key->modifiers());
    } else if (event->type() == QEvent::ShortcutOverride) {
        // The memo's own editing keys win over window shortcuts.
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes Qt deliver the key as an ordinary key press instead of
        // firing a shortcut. Printable characters are included, so a window shortcut on a single
        // letter does not swallow typing.
        if (key == QKeySequence::Copy || key == QKeySequence::Paste || key == QKeySequence::Cut ||
            key == QKeySequence::SelectAll ||
            (!key->text().isEmpty() && key->text()[0] >= u' ' &&
             !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    emit KeyDown(event->key(), event->modifiers());
    if (event == QKeySequence::Copy) {
        CopyToClipboard();
    } else if (event == QKeySequence::SelectAll) {
        SelectAll();
    } else if (!HandleNavigation(event) && !HandleEditing(event)) {
        // An ignored key travels on to the parent widget, so Escape, for one, can still close a
        // dialog.
        event->ignore();
        return;
    }
    event->accept();
}

bool TMemo::HandleNavigation(QKeyEvent* event) {
    const bool word = event->modifiers() & Qt::ControlModifier;
    const int count = FLines.Count();
    // Qt numbers the keys from Home to PageDown consecutively, arrows included. In an empty memo
    // they are taken without effect, and the code below can rely on at least one line.
    if (count == 0)
        return event->key() >= Qt::Key_Home && event->key() <= Qt::Key_PageDown;
    Spot to;
    switch (event->key()) {
    case Qt::Key_Left:
        to = word ? WordBefore(FLines, FCaret) : CharacterBefore(FLines, FCaret);
        break;
    case Qt::Key_Right:
        to = word ? WordAfter(FLines, FCaret) : CharacterAfter(FLines, FCaret);
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        MoveCaret(LinesAway(event->key() == Qt::Key_Up ? -1 : 1), event->modifiers() & Qt::ShiftModifier);
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // One line of the old page stays in view: with 20 visible lines the step is 19.
        const int page = std::max(1, VisibleLines() - 1);
        const int delta = event->key() == Qt::Key_PageUp ? -page : page;
        // The view moves by the same step as the caret, so away from the ends of the text the
        // caret keeps its row on screen.
        verticalScrollBar()->setValue(verticalScrollBar()->value() + delta);
        MoveCaret(LinesAway(delta), event->modifiers() & Qt::ShiftModifier);
        return true;
    }
    case Qt::Key_Home:
        to = word ? Spot{} : Spot{FCaret.line, 0};
        break;
    case Qt::Key_End:
        to = word ? Spot{count - 1, FLines.Length(count - 1)} : Spot{FCaret.line, FLines.Length(FCaret.line)};
        break;
    default:
        return false;
    }
    // A sideways move drops the goal, so the next up or down aims from the new column.
    FGoalX = -1;
    MoveCaret(to, event->modifiers() & Qt::ShiftModifier);
    return true;
}

TMemo::Spot TMemo::LinesAway(int delta) {
    // The goal is stored once, relative to the text's left edge, so horizontal scrolling does not
    // shift it. A caret aiming at 80 pixels stops at the end of a 30 pixel line but returns to
    // about 80 on the next long one.
    if (FGoalX < 0)
        FGoalX = ColumnX(FCaret.line, FCaret.column) - TextLeft();
    const int line = std::clamp(FCaret.line + delta, 0, FLines.Count() - 1);
    return {line, SpotAt(QPoint(TextLeft() + FGoalX, (line - TopLine()) * FLineHeight)).column};
}

bool TMemo::HandleEditing(QKeyEvent* event) {
    const bool isEdit = event == QKeySequence::Paste || event == QKeySequence::Cut ||
                        event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
                        event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString typed = event->text();
    // Control characters and DEL also arrive as key text and must not be inserted.
    const bool isTyping = !typed.isEmpty() && typed[0] >= u' ' && typed[0] != QChar(0x7F) &&
                          !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!isEdit && !isTyping)
        return false;
    // Returning true makes keyPressEvent accept the key, so Return in a read-only memo does not go
    // on to the parent.
    if (FReadOnly)
        return true; // taken, and refused
    if (event == QKeySequence::Paste) {
        InsertText(QApplication::clipboard()->text());
    } else if (event == QKeySequence::Cut) {
        CopyToClipboard();
        DeleteSelection();
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A lone line end splits into two empty pieces, which breaks the line at the caret.
        InsertText(QStringLiteral("\n"));
    } else if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        // Select the character (or line end) to go, then delete the selection.
        if (!HasSelection() && FLines.Count() > 0)
            FAnchor = event->key() == Qt::Key_Backspace ? CharacterBefore(FLines, FCaret)
                                                        : CharacterAfter(FLines, FCaret);
        // The anchor was set directly, so no selection is announced ahead of the edit. If it still
        // equals the caret, nothing is deleted.
        DeleteSelection();
    } else {
        InsertText(typed);
    }
    return true;
}

void TMemo::inputMethodEvent(QInputMethodEvent* event) {
    // Only committed text enters the memo; a composition still in progress is not inserted.
    if (!FReadOnly && !event->commitString().isEmpty())
        InsertText(event->commitString());
    event->accept();
}

// ---- mouse ----------------------------------------------------------------

void TMemo::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    FLeftPressed = true;
    FGoalX = -1;
    // Shift keeps the anchor, so a shifted click extends the selection to the clicked spot.
    MoveCaret(SpotAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void TMemo::mouseMoveEvent(QMouseEvent* event) {
    // The button state is checked as well as the flag, in case the release did not reach the memo.
    // Beyond the viewport SpotAt still yields a line in the text, and MoveCaret scrolls to it, so
    // dragging past an edge scrolls.
    if (FLeftPressed && (event->buttons() & Qt::LeftButton))
        MoveCaret(SpotAt(event->position().toPoint()), true);
}

void TMemo::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !FLeftPressed)
        return;
    FLeftPressed = false;
    if (viewport()->rect().contains(event->position().toPoint()))
        emit Click();
}

// ---- focus, caret ---------------------------------------------------------

void TMemo::focusInEvent(QFocusEvent* event) {
    RestartBlink();
    viewport()->update();
    QAbstractScrollArea::focusInEvent(event);
}

void TMemo::focusOutEvent(QFocusEvent* event) {
    FBlink.stop();
    // Losing the focus ends a drag: later moves and the release are disregarded until the next
    // press.
    FLeftPressed = false;
    viewport()->update();
    QAbstractScrollArea::focusOutEvent(event);
}

void TMemo::RestartBlink() {
    // Showing the caret and starting a full interval after every move keeps it visible while a key
    // repeats.
    FCaretShown = true;
    if (hasFocus())
        FBlink.start(kBlinkMs, this);
}

void TMemo::timerEvent(QTimerEvent* event) {
    if (event->timerId() != FBlink.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    FCaretShown = !FCaretShown;
    const int row = FCaret.line - TopLine();
    // Only the caret's row is repainted, so blinking does not redraw the whole view.
    viewport()->update(QRect(0, row * FLineHeight, viewport()->width(), FLineHeight));
}

void TMemo::ScrollCaretIntoView() {
    QScrollBar* vertical = verticalScrollBar();
    const int visible = VisibleLines();
    if (FCaret.line < vertical->value())
        vertical->setValue(FCaret.line);
    else if (FCaret.line >= vertical->value() + visible)
        vertical->setValue(FCaret.line - visible + 1);

    if (FLines.Count() == 0) {
        horizontalScrollBar()->setValue(0);
        return;
    }
    QScrollBar* horizontal = horizontalScrollBar();
    const int x = ColumnX(FCaret.line, FCaret.column) - TextLeft(); // from the text's left edge
    const int width = viewport()->width() - 2 * kMargin;
    // The range may rest on an estimate smaller than this line. It has to grow before setValue
    // below, which would otherwise be cut off at the old maximum.
    if (x > FWidestSeen) {
        FWidestSeen = x;
        UpdateScrollBars();
    }
    // Jump a third of the width further than necessary, so that typing on does not scroll at every
    // character. With a width of 300, a scroll value of 0 and x at 500, the value becomes 500 -
    // 300 + 100 = 300, and the caret stands at 200.
    if (x < horizontal->value())
        horizontal->setValue(std::max(0, x - width / 3));
    else if (x > horizontal->value() + width)
        horizontal->setValue(x - width + width / 3);
}

// ---- geometry and painting -------------------------------------------------

int TMemo::TopLine() const { return verticalScrollBar()->value(); }

// Partly visible rows do not count, but a viewport lower than one line still counts as one, which
// keeps paging and scrolling working.
int TMemo::VisibleLines() const { return std::max(1, viewport()->height() / FLineHeight); }

QRect TMemo::CharacterBox(Spot spot) const {
    const int y = (spot.line - TopLine()) * FLineHeight;
    const int lineEnd = FCharWidth / 2 + 1; // as a selected line end is drawn
    // A line outside the text, as in an empty memo, still gets a box, shaped like a line end.
    if (spot.line < 0 || spot.line >= FLines.Count())
        return {TextLeft(), y, lineEnd, FLineHeight};
    const QString text = FLines.Text(spot.line);
    const QFontMetrics metrics(font());
    const int column = std::clamp(spot.column, 0, static_cast<int>(text.size()));
    const int x = metrics.horizontalAdvance(text, column);
    if (column == text.size())
        return {TextLeft() + x, y, lineEnd, FLineHeight};
    // A surrogate pair is one character on screen, so both halves are measured together.
    const int next = column + (text[column].isHighSurrogate() && column + 1 < text.size() ? 2 : 1);
    return {TextLeft() + x, y, std::max(1, metrics.horizontalAdvance(text, next) - x), FLineHeight};
}

// Becomes negative once scrolled: at a scroll value of 50 the text starts at 2 - 50 = -48.
int TMemo::TextLeft() const { return kMargin - horizontalScrollBar()->value(); }

int TMemo::ColumnX(int line, int column) const {
    if (column == 0 || line >= FLines.Count())
        return TextLeft();
    return TextLeft() + QFontMetrics(font()).horizontalAdvance(FLines.Text(line), column);
}

TMemo::Spot TMemo::SpotAt(const QPoint& point) const {
    const int count = FLines.Count();
    if (count == 0)
        return {};
    // Rows above the view need rounding down, while division rounds toward zero. With a height of
    // 16, y from -1 to -16 gives row -1 and -17 gives -2; plain division would put -1 in row 0.
    int row = point.y() >= 0 ? point.y() / FLineHeight : -1 - (-point.y() - 1) / FLineHeight;
    Spot spot{std::clamp(TopLine() + row, 0, count - 1), 0};
    const QString text = FLines.Text(spot.line);
    const QFontMetrics metrics(font());
    const int x = point.x() - TextLeft();
    // The first column whose left edge lies at or right of x, then the nearer of it
    // and the one before.
    int lo = 0;
    int hi = static_cast<int>(text.size());
    // The search relies on a longer prefix not being narrower, and measures a line of 1000
    // characters about ten times instead of a thousand.
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (metrics.horizontalAdvance(text, mid) < x)
            lo = mid + 1;
        else
            hi = mid;
    }
    // With edges at 10 and 20 and x at 14, the distances are 4 and 6, so the earlier column wins;
    // a tie stays with the later one. Right of the text, the column remains the line's end.
    if (lo > 0 && x - metrics.horizontalAdvance(text, lo - 1) < metrics.horizontalAdvance(text, lo) - x)
        --lo;
    // A caret between the halves of a surrogate pair would let an edit split the character.
    if (lo > 0 && lo < text.size() && text[lo].isLowSurrogate())
        --lo;
    spot.column = lo;
    return spot;
}

void TMemo::UpdateMetrics() {
    const QFontMetrics metrics(font());
    // Line height is a divisor in VisibleLines, SpotAt and paintEvent, so it must not be 0.
    FLineHeight = std::max(1, metrics.height());
    FAscent = metrics.ascent();
    FCharWidth = std::max(1, metrics.averageCharWidth());
    FMaxCharWidth = std::max(FCharWidth, metrics.maxWidth());
    // Widths measured in the previous font no longer apply.
    FWidestSeen = 0;
    UpdateScrollBars();
    viewport()->update();
}

long long TMemo::ContentWidth() const {
    // The widest line is estimated from the longest one in bytes rather than
    // measured: measuring every line of a large list would cost more than loading
    // it. Lines drawn so far refine the estimate.
    const long long estimate = static_cast<long long>(FLines.LongestBytes()) * FCharWidth;
    // The product needs 64 bits: 300,000,000 bytes at 8 pixels make 2,400,000,000, more than an
    // int holds. The cap brings it back into range before UpdateScrollBars casts it.
    return std::min<long long>(std::max<long long>(estimate, FWidestSeen), kMaxContentWidth);
}

void TMemo::UpdateScrollBars() {
    const int visible = VisibleLines();
    QScrollBar* vertical = verticalScrollBar();
    // The scroll value is the top line, so 100 lines with 20 visible stop at 80, with the last
    // line at the bottom.
    vertical->setRange(0, std::max(0, FLines.Count() - visible));
    vertical->setPageStep(visible);
    vertical->setSingleStep(1);

    // One extra character width leaves room for the caret behind the widest line.
    const int content = static_cast<int>(ContentWidth()) + FCharWidth + 2 * kMargin;
    QScrollBar* horizontal = horizontalScrollBar();
    const int width = viewport()->width();
    horizontal->setRange(0, std::max(0, content - width));
    horizontal->setPageStep(std::max(1, width));
    horizontal->setSingleStep(FCharWidth);
}

// Nothing is shifted on screen; paintEvent takes its position from the scroll bars, which are the
// only record of it.
void TMemo::scrollContentsBy(int, int) { viewport()->update(); }

void TMemo::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void TMemo::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        UpdateMetrics();
    QAbstractScrollArea::changeEvent(event);
}

void TMemo::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QFontMetrics metrics(font());
    const QRect area = event->rect();
    const int top = TopLine();
    const int count = FLines.Count();
    const int first = top + std::max(0, area.top()) / FLineHeight;
    const int last = std::min(count - 1, top + area.bottom() / FLineHeight);
    const bool showSelection = HasSelection() && (hasFocus() || !FHideSelection);
    const Spot from = SelectionFrom();
    const Spot to = SelectionTo();
    const int left = TextLeft();
    const QColor textColor = palette().color(QPalette::Text);
    const QColor markColor = palette().color(QPalette::HighlightedText);
    const QBrush markBrush = palette().brush(QPalette::Highlight);
    painter.setPen(textColor);
    bool wider = false;

    for (int i = first; i <= last; ++i) {
        const QString text = FLines.Text(i);
        const int y = (i - top) * FLineHeight;
        // Measuring costs as much as drawing; only a line that might be wider than
        // the horizontal extent so far is measured.
        if (static_cast<long long>(text.size()) * FMaxCharWidth > ContentWidth()) {
            const int width = metrics.horizontalAdvance(text);
            if (width > FWidestSeen) {
                FWidestSeen = width;
                wider = true;
            }
        }
        // drawText places the baseline at y, hence the ascent.
        painter.drawText(left, y + FAscent, text);
        if (showSelection && i >= from.line && i <= to.line) {
            const int x0 = left + (i == from.line ? metrics.horizontalAdvance(text, from.column) : 0);
            int x1 = left + metrics.horizontalAdvance(text, i == to.line ? to.column
                                                                         : static_cast<int>(text.size()));
            // This also gives an empty line inside the selection a visible strip.
            if (i != to.line)
                x1 += FCharWidth / 2 + 1; // the selected line end
            const QRect mark(x0, y, x1 - x0, FLineHeight);
            // The whole line is drawn again in the highlight colour, clipped to the mark, so the
            // glyphs stay exactly where the first drawing put them, even at the selection's edges.
            painter.fillRect(mark, markBrush);
            painter.save();
            painter.setClipRect(mark);
            painter.setPen(markColor);
            painter.drawText(left, y + FAscent, text);
            painter.restore();
        }
        if (i == FCaret.line && hasFocus() && FCaretShown) {
            const int x = left + metrics.horizontalAdvance(text, FCaret.column);
            painter.fillRect(QRect(x, y, 1, FLineHeight), textColor);
        }
    }
    // With no lines the loop does not run, so the caret of an empty memo is drawn here.
    if (count == 0 && hasFocus() && FCaretShown)
        painter.fillRect(QRect(left, 0, 1, FLineHeight), textColor);
    // Changing the ranges can scroll and repaint, so it waits until painting is over. With this as
    // the context object, Qt drops the call if the memo is destroyed first.
    if (wider)
        QMetaObject::invokeMethod(
            this, [this] { UpdateScrollBars(); }, Qt::QueuedConnection);
}

QSize TMemo::sizeHint() const {
    const int frame = 2 * frameWidth();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Room for 32 average characters and 8 lines, plus frame, margins and scroll bar.
    return {FCharWidth * 32 + frame + bar + 2 * kMargin, FLineHeight * 8 + frame + bar};
}

QSize TMemo::minimumSizeHint() const {
    const int frame = 2 * frameWidth();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return {FCharWidth * 4 + frame + bar, FLineHeight + frame + bar};
}

} // namespace quorvel
