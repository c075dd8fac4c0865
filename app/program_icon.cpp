#include "app/program_icon.h"

#include <QString>

// Resources of a static library are kept only when something asks for them.
static void LoadIconResource() { Q_INIT_RESOURCE(program_icon); }

namespace quorvel {

QIcon ProgramIcon() {
    LoadIconResource();
    return QIcon::fromTheme(QStringLiteral("quorvel"), QIcon(QStringLiteral(":/quorvel/quorvel.svg")));
}

} // namespace quorvel
