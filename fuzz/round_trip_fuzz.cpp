// Plain bytes through EncryptStream and back through DecryptStream, with or
// without a keyword, as version 1 (a recorded name) or version 2 (none), in
// memory and in place on one file through two streams. The in-place container
// must equal the in-memory one byte for byte (same random draws), and both must
// give back the plain bytes.
#include "bfh/TBFH.h"
#include "cipher/blowfish.h"
#include "fuzz/fuzz_inputs.h"
#include "fuzz/violation.h"
#include "platform/filestream.h"
#include "platform/random.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/whole_files.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace quorvel;
using namespace quorvel::test_kit;

namespace {

// The same draws for both encryptions of one input.
RandomSource Draws() {
    return [state = uint32_t{0x2545F491}](uint32_t n) mutable {
        state = state * 1664525u + 1013904223u;
        return n == 0 ? 0 : (state >> 8) % n;
    };
}

std::string Text(const TMemoryStream& stream) { return {stream.Bytes().begin(), stream.Bytes().end()}; }

void CheckDecrypts(const std::string& container, const std::string& plain, const std::string& name) {
    TBFH reader;
    TMemoryStream source(container);
    TMemoryStream dest;
    if (!reader.DecryptStream(source, dest))
        Violation("own container refused");
    if (Text(dest) != plain)
        Violation("decrypted bytes differ from the plain bytes");
    if (reader.OriginalName() != name)
        Violation("recorded name lost");
    if (!name.empty() && reader.OriginalSize() != static_cast<int32_t>(plain.size()))
        Violation("recorded size lost");
}

void InPlace(TBFH& bfh, const std::string& file, bool encrypt) {
    TFileStream input(file, fmOpenRead | fmShareDenyNone);
    TFileStream output(file, fmOpenWrite | fmShareDenyNone);
    if (encrypt)
        bfh.EncryptStream(input, output);
    else if (!bfh.DecryptStream(input, output))
        Violation("own container refused in place");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchFolder scratch;
    const RoundTrip in = ParseRoundTrip(data, size);

    TBFH bfh;
    try {
        bfh.SetKeyword(in.keyed ? in.keyword : std::string());
    } catch (const EWeakKey&) {
        BlowfishReset();
        return 0;
    }

    // The header state that selects version 1 can only come from a container
    // header (or a plain file), so a hand-made one with the chosen name is read.
    std::string name;
    if (in.named) {
        test_kit::ContainerRecipe header;
        header.name = in.name;
        header.size = static_cast<int32_t>(in.plain.size());
        TMemoryStream stream(test_kit::BuildContainer(header));
        if (!bfh.ReadHeader(stream))
            Violation("hand-made header refused");
        name = in.name.substr(0, in.name.find('\0')).substr(0, 255);
        if (bfh.OriginalName() != name)
            Violation("recorded name read back wrongly");
    }

    SetRandomSourceForTesting(Draws());
    TMemoryStream source(in.plain);
    TMemoryStream encrypted;
    bfh.EncryptStream(source, encrypted);
    const std::string container = Text(encrypted);
    const size_t start = name.empty() ? 16 : 280;
    if (container.size() != start + in.plain.size() / 8 * 8 + 8 || container[3] != (name.empty() ? 2 : 1))
        Violation("container of the wrong version or length");
    CheckDecrypts(container, in.plain, name);

    if (in.inPlace) {
        const std::string file = scratch.Path() + "inplace";
        WriteWholeFile(file, in.plain);
        SetRandomSourceForTesting(Draws());
        InPlace(bfh, file, true);
        if (ReadWholeFile(file) != container)
            Violation("in-place container differs from the one written in memory");
        InPlace(bfh, file, false);
        if (ReadWholeFile(file) != in.plain)
            Violation("in-place decryption left other bytes than the plain ones");
    }
    BlowfishReset();
    return 0;
}
