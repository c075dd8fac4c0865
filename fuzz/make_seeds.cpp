// Writes the fuzz targets' seed corpora into the folder given: containers of
// versions 0, 1 and 2 of a few sizes, descriptions of containers with hostile
// recorded names, and round-trip inputs of every kind.
#include "bfh/TBFH.h"
#include "fuzz/fuzz_inputs.h"
#include "tests/support/whole_files.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace quorvel;
using namespace quorvel::test_kit;

namespace {

// Lengths 7 and 8 straddle the 8-byte cipher block: encryption pads them to 8 and 16 bytes, since
// a full last block gains a whole block of padding. The fifth entry mixes the three line endings.
const std::vector<std::string> kPlain = {"",
                                         "abc",
                                         "seven!!",
                                         "eight!!!",
                                         "one\ntwo\r\nthree\rfour\n",
                                         std::string(300, 'w'),
                                         std::string(1100, '\xff')};

// A version-1 or version-2 container written by the component itself.
std::string ComponentContainer(const std::string& name, const std::string& plain) {
    TBFH bfh;
    // EncryptStream takes no name, so a header read beforehand puts one into bfh, and that state
    // selects version 1. With an empty name the step is skipped and version 2 comes out.
    if (!name.empty()) {
        test_kit::ContainerRecipe header;
        header.name = name;
        header.size = static_cast<int32_t>(plain.size());
        TMemoryStream stream(test_kit::BuildContainer(header));
        bfh.ReadHeader(stream);
    }
    TMemoryStream source(plain);
    TMemoryStream dest;
    bfh.EncryptStream(source, dest);
    return {dest.Bytes().begin(), dest.Bytes().end()};
}

void Write(const std::string& folder, const std::vector<std::string>& seeds) {
    std::filesystem::create_directories(folder);
    // Files are numbered by position and none are removed, so a shorter list leaves higher numbers
    // from an earlier run in place.
    for (size_t i = 0; i < seeds.size(); ++i)
        WriteWholeFile(folder + "/seed-" + std::to_string(i), seeds[i]);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz-seeds FOLDER\n");
        return 2;
    }
    const std::string root = argv[1];

    std::vector<std::string> containers;
    for (const std::string& plain : kPlain) {
        for (const uint8_t version : {0, 1, 2}) {
            test_kit::ContainerRecipe c;
            c.version = version;
            c.name = "engspa.txt";
            c.data = plain;
            containers.push_back(test_kit::BuildContainer(c));
        }
        containers.push_back(ComponentContainer("words.txt", plain));
        containers.push_back(ComponentContainer("", plain));
    }
    // Both targets read their input as raw container bytes, so they share one set: 7 plain texts
    // times 5 containers, 35 files.
    Write(root + "/decrypt_stream", containers);
    Write(root + "/lookup_container", containers);

    std::vector<std::string> files = containers;
    // These names try to leave the folder, collide with the container or its work file, or sit at
    // the length limit: 255 and 256 are the two lengths the recipe's extra byte tells apart.
    const std::vector<std::string> hostileNames = {"../up.txt",
                                                   "a/b.txt",
                                                   "a\\b.txt",
                                                   "..",
                                                   ".",
                                                   "",
                                                   "in.BFH",
                                                   "in.$$$",
                                                   "/etc/passwd",
                                                   std::string(255, 'n'),
                                                   std::string(256, 'n')};
    for (const std::string& name : hostileNames)
        files.push_back(EncodeRecipe(1, name, 0, "alpha\nbeta\n"));
    files.push_back(EncodeRecipe(0, "old.txt", 0, "legacy list\n"));
    // The 24 data bytes are recorded as 21.
    files.push_back(EncodeRecipe(1, "short.txt", -3, "size recorded too small\n"));
    Write(root + "/decrypt_file", files);

    std::vector<std::string> trips;
    for (int flags = 0; flags < 16; ++flags) {
        RoundTrip r;
        r.named = flags & 1;
        r.inPlace = flags & 2;
        r.keyed = flags & 4;
        // One bit is enough here, because EncodeRoundTrip writes both stretch bits, which
        // ParseRoundTrip requires.
        r.stretch = flags & 8;
        r.stretchBy = static_cast<uint8_t>(flags * 17);
        r.keyword = "open sesame";
        r.name = "engger.txt";
        // Seven texts cycle over sixteen flag sets, so set 14 pairs stretching with an empty text,
        // which ParseRoundTrip fills with zero bytes.
        r.plain = kPlain[static_cast<size_t>(flags) % kPlain.size()];
        trips.push_back(EncodeRoundTrip(r));
    }
    Write(root + "/round_trip", trips);
    return 0;
}
