// The search as the main window runs it: the lines of one memo that contain the
// search box text go into another memo, in one step.
#pragma once

#include <QString>

namespace quorvel {

class TMemo;

// Puts into results the lines of list that contain searchText trimmed of blanks
// and control characters at both ends: first those that begin with it, then the
// others. Nothing else of either memo changes; the caret of results is at its start.
void SearchMemo(const TMemo& list, const QString& searchText, TMemo& results);

} // namespace quorvel
