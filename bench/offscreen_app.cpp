/*
 * Creates Qt's application object once and leaves it undeleted at exit.
 */
#include "offscreen_app.h"

#include <QApplication>

#include <cstdlib>

namespace quorvel::bench {

QApplication& OffscreenApp() {
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // QApplication keeps referring to these, so they must outlive it.
        static int argc = 1;
        static char name[] = "quorvel-bench";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *app;
}

} // namespace quorvel::bench
