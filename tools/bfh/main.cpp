// quorvel-bfh: the container component on the command line.
#include "bfh/TBFH.h"
#include "bfh/messages.h"
#include "bfh/records.h"
#include "cipher/blowfish.h"
#include "platform/filedate.h"
#include "platform/filestream.h"
#include "platform/format.h"
#include "platform/random.h"
#include "tools/bfh/options.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <unistd.h>

using namespace quorvel;
using namespace quorvel::bfh_tool;

namespace {

// The statuses rise with gravity, so std::max keeps the worst one when several files end
// differently.
constexpr int kRejected = 1;
constexpr int kError = 2;
constexpr int32_t kProgressFrom = 16 * 1024 * 1024;

// Why a container was refused: a header that passes its check with a data area
// that does not fit is damaged; anything else the header check cannot tell apart.
const char* Refusal(const std::string& fileName) {
    try {
        // A separate TBFH reads the header, which leaves the settings of the one that refused the
        // file as they are.
        TBFH probe;
        TFileStream stream(fileName, fmOpenRead | fmShareDenyNone);
        return probe.ReadHeader(stream) ? SDamaged : SNotAContainer;
    } catch (const std::exception&) {
        // The file has been refused already, so a failure to reopen or read it here must not turn
        // that result into an error.
        return SNotAContainer;
    }
}

// Raises status to kRejected when the header fails its check and never lowers it; stdout then gets
// nothing for this file.
void ShowInfo(TBFH& bfh, const std::string& fileName, int& status) {
    TFileStream stream(fileName, fmOpenRead | fmShareDenyNone);
    if (!bfh.ReadHeader(stream)) {
        std::cerr << fileName << ": " << SNotAContainer << '\n';
        status = std::max(status, kRejected);
        return;
    }
    // Every version starts with the magic and the version byte of BfhHeader.
    uint8_t start[BfhHeader::Size] = {};
    // ReadHeader has moved the stream, so go back to the start for the raw header bytes.
    stream.SetPosition(0);
    stream.Read(start, BfhHeader::Size);
    std::cout << fileName << '\n'
              << "  version: " << int{BfhHeader::Load(start).Version} << '\n'
              << "  IV:      " << IntToHex(bfh.IvLeft(), 8) << ' ' << IntToHex(bfh.IvRight(), 8) << '\n'
              << "  name:    " << Printable(bfh.OriginalName()) << '\n'
              << "  size:    " << bfh.OriginalSize() << '\n'
              << "  date:    " << FormatFileDate(bfh.OriginalDate()) << '\n';
}

// A percentage on stderr for big files, only when someone is watching.
void SetUpProgress(TBFH& bfh, const std::string& fileName) {
    if (!::isatty(STDERR_FILENO)) {
        bfh.SetOnProgress(nullptr);
        return;
    }
    // shown starts at -1 so that 0% is drawn too, and each file gets a new closure that starts
    // again. Being mutable, it remembers the last percentage and writes only when the number
    // changes.
    bfh.SetOnProgress([fileName, shown = -1](int32_t done, int32_t total) mutable {
        if (total < kProgressFrom)
            return;
        // The product needs 64 bits: 30000000 of 40000000 gives 3000000000 before the division,
        // more than an int32_t holds, and then 75.
        const int percent = static_cast<int>(int64_t{done} * 100 / total);
        if (percent != shown) {
            shown = percent;
            std::fprintf(stderr, "\r%s: %d%%%s", fileName.c_str(), percent, percent == 100 ? "\r\033[K" : "");
            std::fflush(stderr);
        }
    });
}

// One TBFH serves all the files, so options and keyword are set once. A bad keyword file throws
// before the first FILE is touched and ends the run; an exception for one FILE is reported and the
// loop goes on.
int Run(const Options& options) {
    TBFH bfh;
    bfh.SetFastFileCrypt(options.fast);
    bfh.SetSecureFileName(options.randomName);
    if (options.keywordFile)
        bfh.SetKeyword(ReadKeywordFile(*options.keywordFile));

    int status = 0;
    for (const std::string& fileName : options.files) {
        try {
            SetUpProgress(bfh, fileName);
            switch (options.command) {
            case Command::Encrypt:
                bfh.EncryptFile(fileName);
                break;
            case Command::Decrypt:
                if (!bfh.DecryptFile(fileName)) {
                    std::cerr << fileName << ": " << Refusal(fileName) << '\n';
                    status = std::max(status, kRejected);
                }
                break;
            case Command::Info:
                ShowInfo(bfh, fileName, status);
                break;
            default:
                break;
            }
        } catch (const std::exception& e) {
            std::cerr << fileName << ": " << e.what() << '\n';
            // Nothing ranks above kError, so no std::max is needed here.
            status = kError;
        }
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    BlowfishReset();
    Randomize();
    // Holds when an exception skips the assignments below.
    int status = kError;
    try {
        const Options options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (options.command == Command::Help) {
            std::cout << kUsage;
            status = 0;
        } else if (options.command == Command::Version) {
            std::cout << "quorvel-bfh " QUORVEL_VERSION "\n";
            status = 0;
        } else {
            status = Run(options);
        }
    } catch (const std::invalid_argument& e) {
        // This handler must stand before the one for std::exception, which would catch
        // invalid_argument as well and leave out the usage text.
        std::cerr << "quorvel-bfh: " << e.what() << '\n' << kUsage;
    } catch (const std::exception& e) {
        std::cerr << "quorvel-bfh: " << e.what() << '\n';
    }
    BlowfishReset(); // no key-dependent tables left in memory
    return status;
}
