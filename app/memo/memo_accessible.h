// How screen readers and magnifiers see a TMemo: an editable text element (read
// only when the memo is) with the caret, the selection and character boxes, and
// the events that tell them of changes.
#pragma once

#include "app/memo/TMemo.h"

#include <QString>

class QAccessibleEvent;

namespace quorvel {

// Lets Qt give every TMemo its accessible interface; called by each memo, acts once.
void InstallMemoAccessibility();

// True while a reader listens: only then do changes build their events, so that
// without one a change costs nothing.
bool MemoReaderListening();
// Where change events go: Qt's accessibility bridge, unless a sink is set. Qt
// passes events on only where a bridge serves a reader, so a headless test sets a
// sink to hear them; nullptr restores the bridge.
using MemoEventSink = void (*)(QAccessibleEvent* event);
void SetMemoEventSink(MemoEventSink sink);

// Change events for a listening reader.
// The whole content was replaced; oldHead is the start of the text before, and
// hadSelection whether part of it was selected.
void AnnounceMemoReplaced(TMemo& memo, const QString& oldHead, bool hadSelection);
// removed was replaced by inserted at offset (both as MemoEventText gives them).
void AnnounceMemoEdit(TMemo& memo, int offset, const QString& removed, const QString& inserted);
// The caret or the selection may have moved from oldAnchor..oldCaret.
void AnnounceMemoCaret(TMemo& memo, TMemo::Spot oldAnchor, TMemo::Spot oldCaret);

} // namespace quorvel
