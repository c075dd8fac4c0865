// Window behaviours the program needs and Qt does not give by itself.
#pragma once

#include <QSize>

class QMainWindow;
class QTimer;
class QWidget;

namespace quorvel {

// Form fonts are designed in points at 96 dots per inch; Qt would scale points
// with the screen, the windows are laid out in pixels. Gives root and every
// descendant that sets its own font the pixel height of that point size at 96 dpi
// (8 pt -> 11 px, 10 pt -> 13 px, 12 pt -> 16 px). Call once, after setupUi.
void ApplyPixelFonts(QWidget* root);

// A single fixed border: the client area (the central widget, below the menu bar)
// keeps clientSize and the frame cannot be dragged. Maximised, the constraint is
// lifted so the panels stretch by their layout; restored, it comes back. The window
// is centred on the screen when first shown.
void KeepFixedClientSize(QMainWindow* window, QSize clientSize);

// Makes the frame's outer size outerSize once the platform reports the frame;
// until then (or on a platform that draws none) the client area takes that size.
void KeepOuterSize(QWidget* window, QSize outerSize);

// Starts timer for one tick only: it is off for good once the tick is delivered,
// whatever its handler does.
void ArmOneShot(QTimer& timer, int intervalMs);

// Ends the program at once with exit code 0: the event loop stops, no window is
// asked to close.
void QuitProgram();

} // namespace quorvel
