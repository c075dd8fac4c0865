// The one rule both memos of the main window follow on a click and on every key.
#pragma once

namespace quorvel {

class TMemo;

// Shrinks the selection to its start and scrolls until the caret is visible.
// Runs before the memo acts on a key, so a key never works on a selection.
void CancelSelection(TMemo& memo);

} // namespace quorvel
