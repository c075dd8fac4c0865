// ReadHeader, then DecryptStream, on arbitrary bytes in memory. Beyond "no crash,
// no sanitizer report": the two agree, a refused stream leaves nothing behind,
// and an accepted one never yields more bytes than its data area holds.
#include "bfh/TBFH.h"
#include "fuzz/violation.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace quorvel;
using quorvel::test_kit::Violation;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 20)
        return -1;
    const std::vector<uint8_t> bytes(data, data + size);
    TMemoryStream source(bytes);
    source.SetPosition(static_cast<int32_t>(size / 2)); // the reader must not care where it starts

    TBFH bfh;
    const bool header = bfh.ReadHeader(source);
    if (!header && (bfh.IvLeft() || bfh.IvRight() || !bfh.OriginalName().empty() || bfh.OriginalSize() ||
                    bfh.OriginalDate()))
        Violation("refused header left state behind");
    if (bfh.OriginalName().size() > 255 || bfh.OriginalName().find('\0') != std::string::npos)
        Violation("recorded name longer than 255 or with a zero byte");
    const int32_t dataStart = header ? source.Position() : 0;
    if (header && dataStart != 16 && dataStart != 280)
        Violation("accepted header leaves the stream off the data area");

    TMemoryStream dest;
    const bool decrypted = bfh.DecryptStream(source, dest);
    if (decrypted != header)
        Violation("DecryptStream and ReadHeader disagree");
    if (!decrypted && dest.Size() != 0)
        Violation("refused container wrote output");
    if (decrypted && dest.Size() > static_cast<int32_t>(size) - dataStart)
        Violation("more output than data area");
    if (source.Bytes() != bytes)
        Violation("source stream changed");
    return 0;
}
