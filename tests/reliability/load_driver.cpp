// Loads English - Spanish in the working folder the way the main window does,
// with no window on screen, and prints the list's line count and the CRC-32 of
// its lines joined by CR LF. Exit status 0 after a clean load, 2 after an error.
#include "app/load_cycle.h"
#include "app/memo/TMemo.h"
#include "bfh/TBFH.h"
#include "cipher/blowfish.h"
#include "cipher/crc.h"
#include "platform/random.h"
#include "text/language_pairs.h"

#include <QApplication>

#include <cstdio>
#include <exception>
#include <string>

using namespace quorvel;

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    BlowfishReset();
    Randomize();
    QApplication application(argc, argv);
    TBFH bfh;
    TMemo memo;
    try {
        LoadPairList(bfh, memo, kDefaultPair);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    std::string text;
    for (int i = 0; i < memo.LineCount(); ++i)
        text.append(memo.LineBytes(i)).append("\r\n");
    std::printf("%d %08X\n", memo.LineCount(),
                static_cast<unsigned>(Crc32Buffer(text.data(), static_cast<int32_t>(text.size()))));
    return 0;
}
