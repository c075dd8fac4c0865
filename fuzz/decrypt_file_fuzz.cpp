// DecryptFile on a container file in a scratch folder. The folder must end up
// holding either the untouched container alone (refused), or exactly one
// restored file with the bytes an in-memory decryption gives and no container
// (accepted); never a work file, and nothing outside the folder.
#include "bfh/TBFH.h"
#include "cipher/blowfish.h"
#include "fuzz/fuzz_inputs.h"
#include "fuzz/violation.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/whole_files.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

using namespace quorvel;
using namespace quorvel::test_kit;

namespace {

const ScratchFolder& Root() {
    static const ScratchFolder root;
    return root;
}

std::string Describe(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& name : names)
        out += " [" + name + "]";
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 20)
        return -1;
    const std::string bytes = size > 0 && data[0] == kRecipeMark
                                  ? test_kit::BuildContainer(ParseRecipe(data, size))
                                  : std::string(reinterpret_cast<const char*>(data), size);

    // What the file operation must arrive at, worked out in memory.
    TBFH oracle;
    TMemoryStream memorySource(bytes);
    TMemoryStream memoryDest;
    // A file is restored only from a data area of whole blocks that holds the
    // recorded size and 1 to 8 bytes of padding, its last byte giving that count.
    const int64_t dataStart = bytes.size() > 3 && bytes[3] == 2 ? 16 : 280;
    const int64_t dataArea = int64_t{memorySource.Size()} - dataStart;
    bool accept = oracle.DecryptStream(memorySource, memoryDest) &&
                  memoryDest.Size() == oracle.OriginalSize() && dataArea % 8 == 0 &&
                  dataArea - oracle.OriginalSize() >= 1 && dataArea - oracle.OriginalSize() <= 8;
    if (accept) {
        std::string area = bytes.substr(static_cast<size_t>(dataStart));
        uint32_t left = oracle.IvLeft();
        uint32_t right = oracle.IvRight();
        BlowfishDecryptCBC(area.data(), static_cast<int32_t>(area.size()), left, right);
        accept = static_cast<uint8_t>(area.back()) == dataArea - oracle.OriginalSize();
    }
    const std::string plain(memoryDest.Bytes().begin(), memoryDest.Bytes().end());

    // The container lies one level down, so a file written beside the folder shows.
    const std::string folder = Root().Path() + "box/";
    Root().Empty();
    std::filesystem::create_directory(folder);
    const std::string container = folder + "in.BFH";
    WriteWholeFile(container, bytes);

    TBFH bfh;
    bool restored = false;
    try {
        restored = bfh.DecryptFile(container);
    } catch (const std::exception& e) {
        Violation(std::string("DecryptFile raised: ") + e.what());
    }

    if (SortedNames(Root().Path()) != std::vector<std::string>{"box"})
        Violation("a file landed outside the container's folder:" + Describe(SortedNames(Root().Path())));
    const std::vector<std::string> names = SortedNames(folder);
    if (restored != accept)
        Violation(restored ? "accepted a container the stream decryption refuses"
                           : "refused a sound container");
    if (!restored) {
        if (names != std::vector<std::string>{"in.BFH"} || ReadWholeFile(container) != bytes)
            Violation("refused container not left alone:" + Describe(names));
        return 0;
    }
    if (names.size() != 1 || names[0] == "in.BFH" || names[0] == "in.$$$")
        Violation("not exactly one restored file:" + Describe(names));
    if (ReadWholeFile(folder + names[0]) != plain)
        Violation("restored bytes differ from the decrypted data");
    return 0;
}
