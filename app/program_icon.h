// The program's icon.
#pragma once

#include <QIcon>

namespace quorvel {

// The icon theme's "quorvel" where an install put it there, else the copy built
// into the program, so that a build run from its folder shows the icon as well.
QIcon ProgramIcon();

} // namespace quorvel
