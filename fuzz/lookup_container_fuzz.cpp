// The terminal lookup's reading of a container (header, version, recorded name,
// data area) on arbitrary bytes in memory. Beyond "no crash, no sanitizer
// report": it accepts exactly the containers the dictionary's load restores
// under the pair's text file name, and gives the same list.
#include "bfh/pair_files.h"
#include "fuzz/violation.h"
#include "platform/exceptions.h"
#include "text/line_list.h"
#include "tools/lookup/memory_list.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

using namespace quorvel;
using quorvel::test_kit::Violation;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 20)
        return -1;
    const std::vector<uint8_t> bytes(data, data + size);
    const std::string path = "data/engspa.BFH";

    std::optional<lookup_tool::PlainList> looked;
    try {
        TMemoryStream source(bytes);
        looked = lookup_tool::DecryptListInMemory(source, path, "engspa.txt");
    } catch (const lookup_tool::LookupError&) {
    } catch (const Exception&) {
        // A stream error on a cut data area: refused as well.
    }
    TMemoryStream source(bytes);
    const auto loaded = PairListInContainer(source, path, "engspa.txt", LineList::kMaxBytes);

    if (looked.has_value() != loaded.has_value())
        Violation(looked ? "the lookup reads a container the load refuses"
                         : "the lookup refuses a container the load reads");
    if (looked &&
        (looked->size != loaded->size() ||
         (looked->size > 0 && std::memcmp(looked->buffer.Data(), loaded->data(), loaded->size()) != 0)))
        Violation("the lookup and the load read different lists");
    return 0;
}
