/*
 * Clears the selection before scrolling, so the view follows the caret's final place.
 */
#include "app/memo_rules.h"

#include "app/memo/TMemo.h"

namespace quorvel {

void CancelSelection(TMemo& memo) {
    memo.SetSelLength(0);
    memo.ScrollCaretIntoView();
}

} // namespace quorvel
