// A multi-line text view for word lists of hundreds of thousands of lines. It
// keeps the text as bytes (a shared LineList, or line numbers into one for search
// results) and decodes and draws only the lines on screen, so filling it with a
// whole list costs little more than reading the file.
#pragma once

#include "app/memo/memo_lines.h"
#include "text/line_list.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QPointer>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

class TMemo : public QAbstractScrollArea {
    Q_OBJECT

public:
    using Spot = MemoSpot;

    explicit TMemo(QWidget* parent = nullptr);
    ~TMemo() override;

    // Replaces all lines with text, split into lines as a file is. Raises "Text
    // exceeds memo capacity" (keeping the old lines) when its UTF-8 form is too long.
    void SetText(const QString& text);
    // Replaces all lines with the lines of a file. Raises "Cannot open file %s",
    // "Stream read error" or "Text exceeds memo capacity"; on any failure the memo
    // keeps what it showed.
    void LoadFromFile(const std::string& fileName);
    // Shows the lines refs of list, in that order, in one step. Takes the contents
    // of refs and hands the memo's previous reference vector back in refs, emptied,
    // so that the next search can reuse its memory. longestBytes, if known, spares
    // a pass over the lines for the horizontal extent.
    void SetResults(std::shared_ptr<const LineList> list, LineRefs& refs,
                    std::size_t longestBytes = MemoLines::kUnknown);
    void Clear();

    int LineCount() const;
    QString Line(int index) const;
    // The line's bytes: in its list's encoding, or UTF-8 for a line edited here.
    std::string_view LineBytes(int index) const;
    // All lines joined by CR LF.
    QString Text() const;
    // The lines shown, as a list the search can scan; for a memo that shows a whole
    // unedited list (the list view) that list itself, shared.
    std::shared_ptr<const LineList> Lines() const;

    void SetReadOnly(bool readOnly);
    bool ReadOnly() const { return FReadOnly; }
    // True (the default): the selection is drawn only while the memo has the focus.
    void SetHideSelection(bool hide);
    bool HideSelection() const { return FHideSelection; }

    // Character positions over the text with every line end counted as two.
    int SelStart() const;
    void SetSelStart(int position); // puts the caret there, nothing selected
    int SelLength() const;
    void SetSelLength(int length); // selects from SelStart on; 0 shrinks the selection to its start
    QString SelText() const;
    void SelectAll();
    void CopyToClipboard() const;
    void ScrollCaretIntoView();

    int CaretLine() const { return FCaret.line; }
    int CaretColumn() const { return FCaret.column; }
    // The first line on screen.
    int TopLine() const;

    // For assistive tools (memo_accessible): the lines as shown, the caret and the
    // selection's other end, and geometry in viewport coordinates.
    const MemoLines& Content() const { return FLines; }
    Spot Caret() const { return FCaret; }
    Spot Anchor() const { return FAnchor; }
    // Selects from anchor to caret (equal: nothing selected) and brings the caret
    // into view.
    void Select(Spot anchor, Spot caret);
    // Replaces the text from..to with text, which may hold line ends; refused when
    // read-only.
    void ReplaceRange(Spot from, Spot to, const QString& text);
    // The box of the character at spot, a line end as a narrow one.
    QRect CharacterBox(Spot spot) const;
    Spot SpotAtPoint(const QPoint& viewportPoint) const { return SpotAt(viewportPoint); }
    // The widget whose text describes this memo to assistive tools (a label).
    void SetDescribedBy(QWidget* describer) { FDescribedBy = describer; }
    QWidget* DescribedBy() const { return FDescribedBy; }

    // The largest text the memo takes, in bytes; LineList::kMaxBytes (1 GiB - 1)
    // unless set, and never more than that.
    void SetCapacity(std::size_t bytes) { FCapacity = bytes; }
    std::size_t Capacity() const { return FCapacity; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The left button was pressed in the memo and released over it.
    void Click();
    // A key went down in the memo; emitted before the memo acts on it.
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool event(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // Replaces the whole content by replace(), then resets caret and view.
    template <typename Replace>
    void ReplaceContent(Replace&& replace);
    void ContentChanged();
    void SetSpots(Spot anchor, Spot caret);
    // spot moved into the text.
    Spot Valid(Spot spot) const;
    void UpdateMetrics();
    void UpdateScrollBars();
    long long ContentWidth() const;
    int VisibleLines() const;
    int TextLeft() const;
    int ColumnX(int line, int column) const;
    Spot SpotAt(const QPoint& point) const;
    void MoveCaret(Spot to, bool extend);
    bool HasSelection() const { return FCaret != FAnchor; }
    Spot SelectionFrom() const { return std::min(FCaret, FAnchor); }
    Spot SelectionTo() const { return std::max(FCaret, FAnchor); }
    int Position(Spot spot) const;
    Spot SpotOf(int position) const;
    // Replaces the selection with text, which may hold line ends.
    void InsertText(const QString& text);
    void DeleteSelection();
    bool HandleNavigation(QKeyEvent* event);
    // The spot delta lines from the caret's, as near the goal column as it goes.
    Spot LinesAway(int delta);
    bool HandleEditing(QKeyEvent* event);
    void RestartBlink();

    MemoLines FLines;
    // The caret and the other end of the selection; column in characters.
    Spot FCaret;
    Spot FAnchor;
    int FGoalX = -1; // where up and down aim, in pixels; -1: from the caret
    bool FReadOnly = false;
    bool FHideSelection = true;
    bool FLeftPressed = false;
    bool FCaretShown = true;
    std::size_t FCapacity = LineList::kMaxBytes;
    int FLineHeight = 1;
    int FAscent = 0;
    int FCharWidth = 1;
    int FMaxCharWidth = 1;
    int FWidestSeen = 0;
    QBasicTimer FBlink;
    QPointer<QWidget> FDescribedBy;
};

} // namespace quorvel
