// Enter on a focused push button clicks it, as on the desktops the program is
// made for. Qt leaves Enter to a dialog's default button; in the main window it
// would do nothing.
#pragma once

class QPushButton;

namespace quorvel {

// Enter and keypad Enter click button while it has the focus; Space still does.
void ClickOnEnter(QPushButton* button);

} // namespace quorvel
