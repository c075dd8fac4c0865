// Hand-made containers and files that must be refused, or survived with a clear
// result, and nothing lost: each row names its input and what must happen.
#include "bfh/TBFH.h"
#include "tests/reliability/word_lists.h"
#include "tests/support/child_process.h"
#include "tests/support/container_builder.h"
#include "tests/support/whole_files.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quorvel::reliability {
namespace {

using namespace test_kit;

// Builds containers that are damaged or oddly named, feeds them to the decryption code and checks
// what is left on disk. Rows() derives its cases from one sound recipe, either by changing the
// recipe before the bytes are built or by cutting and patching the finished bytes. The first test
// passes each row to TBFH directly and compares folder listings as well as contents, so a stray or
// missing file fails it too. The other two run the command-line tool, checking its exit status,
// its message and that the input survives unchanged.
const std::string kList = "alpha\talfa\r\nbeta\tbeta\r\ngamma\tgama\r\n";

struct Row {
    std::string what;
    std::string container;     // the bytes of in.BFH
    std::string restoredAs;    // empty: refused, the container left alone
    std::string restoredBytes; // what the restored file holds
};

// The recorded name differs from in.BFH, the file name the first test uses, so a result called
// in.txt can only come from the fallback to the container's own name.
test_kit::ContainerRecipe Sound(uint8_t version) {
    test_kit::ContainerRecipe c;
    c.version = version;
    c.name = "engspa.txt";
    c.data = kList;
    return c;
}

std::string Built(uint8_t version, const std::function<void(test_kit::ContainerRecipe&)>& change) {
    test_kit::ContainerRecipe c = Sound(version);
    change(c);
    return test_kit::BuildContainer(c);
}

// The empty restoredAs is what sends the row into the refusal branch of the test; restoredBytes is
// not looked at there.
Row Refused(std::string what, std::string container) {
    return {std::move(what), std::move(container), "", ""};
}
Row Restored(std::string what, std::string container, std::string as, std::string bytes = kList) {
    return {std::move(what), std::move(container), std::move(as), std::move(bytes)};
}

std::vector<Row> Rows() {
    std::vector<Row> rows;
    const std::string sound = test_kit::BuildContainer(Sound(1));
    rows.push_back(Refused("empty file", ""));
    for (size_t n = 1; n <= 15; ++n)
        rows.push_back(Refused(std::to_string(n) + " bytes of a container", sound.substr(0, n)));
    // Only the byte at offset 3 is swapped; everything around it stays as in the sound container,
    // so nothing but the version can cause the refusal.
    for (const int version : {3, 255})
        rows.push_back(Refused("version byte " + std::to_string(version),
                               sound.substr(0, 3) + static_cast<char>(version) + sound.substr(4)));
    for (const uint8_t version : {0, 1, 2}) {
        const std::string v = "version " + std::to_string(version) + ": ";
        rows.push_back(Refused(v + "bad check value", Built(version, [](auto& c) {
                                   c.data = std::string(300, 'x'); // the version-2 check covers 256 bytes
                                   c.badCrc = true;
                               })));
    }
    for (const uint8_t version : {0, 1}) {
        const std::string v = "version " + std::to_string(version) + ": ";
        // kList has 35 bytes, so the last size is 36: one too many, yet below the next multiple of
        // eight. Comparing it with the length of a data area padded to 40 bytes would not catch
        // it.
        for (const int32_t size : {0, INT32_MAX, -1, INT32_MIN, static_cast<int32_t>(kList.size()) + 1})
            rows.push_back(Refused(v + "recorded size " + std::to_string(size),
                                   Built(version, [size](auto& c) { c.size = size; })));
        rows.push_back(Refused(v + "cut inside the name record", sound.substr(0, version == 0 ? 279 : 100)));
    }
    rows.push_back(Refused("version 2 with data (it records no size)", Built(2, [](auto&) {})));
    rows.push_back(Restored("version 2 without data, restored under the container's name",
                            Built(2, [](auto& c) { c.data.clear(); }), "in.txt", ""));

    // Folder parts are dropped for both kinds of slash. Names with nothing usable left fall back
    // to the container's name with .txt, names that clash with the container or its work file get
    // an underscore before the dot, and 256 bytes are cut to 255.
    const std::vector<std::pair<std::string, std::string>> names = {
        {"a/b.txt", "b.txt"},
        {"a\\b.txt", "b.txt"},
        {"../up.txt", "up.txt"},
        {"/etc/passwd", "passwd"},
        {"..", "in.txt"},
        {".", "in.txt"},
        {"", "in.txt"},
        {"in.BFH", "in_.BFH"},
        {"in.$$$", "in_.$$$"},
        {std::string(255, 'n'), std::string(255, 'n')},
        {std::string(256, 'n'), std::string(255, 'n')},
    };
    for (const auto& [name, as] : names)
        rows.push_back(Restored("recorded name \"" + name.substr(0, 12) + "\" (" +
                                    std::to_string(name.size()) + " bytes)",
                                Built(1, [&](auto& c) { c.name = name; }), as));

    rows.push_back(Refused("data area 3 bytes longer than whole blocks", sound + std::string(3, '\0')));
    rows.push_back(Refused("data area 3 bytes short of whole blocks", sound.substr(0, sound.size() - 3)));
    // Taking off eight bytes leaves whole blocks, so unlike the two rows above this one cannot be
    // caught by the length's remainder.
    rows.push_back(Refused("last block missing", sound.substr(0, sound.size() - 8)));
    // The last plain byte tells how many padding bytes there are, which can only be 1 to 8. Those
    // values are skipped, leaving 0 and 9 to 255.
    for (int last = 0; last <= 255; ++last) {
        if (last >= 1 && last <= 8)
            continue;
        rows.push_back(Refused("last byte " + std::to_string(last), Built(1, [last](auto& c) {
                                   c.data = "five!";
                                   // Five data bytes and three more fill exactly one block; with 3
                                   // as the last byte the padding would be correct. The braces
                                   // build the string from single characters, so a zero byte is
                                   // kept.
                                   c.area = "five!" + std::string{'\1', '\2', static_cast<char>(last)};
                               })));
    }
    return rows;
}

// The container sits one level down in box/, so a recorded name such as ../up.txt that escaped
// would show up in the scratch folder's own listing.
TEST(BadInput, ContainersAreRefusedOrRestoredInsideTheirFolder) {
    ScratchFolder scratch{InMemory()};
    const std::string box = scratch.Path() + "box/";
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.what);
        scratch.Empty();
        std::filesystem::create_directory(box);
        WriteWholeFile(box + "in.BFH", row.container);
        TBFH bfh;
        bool restored = false;
        // A refusal must come back as false, not as an exception.
        ASSERT_NO_THROW(restored = bfh.DecryptFile(box + "in.BFH"));
        EXPECT_EQ(SortedNames(scratch.Path()), std::vector<std::string>{"box"})
            << "a file landed outside the folder";
        if (row.restoredAs.empty()) {
            EXPECT_FALSE(restored);
            EXPECT_EQ(SortedNames(box), std::vector<std::string>{"in.BFH"});
            EXPECT_TRUE(ReadWholeFile(box + "in.BFH") == row.container) << "refused container changed";
        } else {
            EXPECT_TRUE(restored);
            // The exact listing also proves that the container is gone after a successful restore.
            // It is an ASSERT because the next line reads the file by that name.
            ASSERT_EQ(SortedNames(box), std::vector<std::string>{row.restoredAs});
            EXPECT_EQ(ReadWholeFile(box + row.restoredAs), row.restoredBytes);
        }
    }
}

// quorvel-bfh in folder: its exit status, and what it printed on either stream.
int Tool(const std::string& folder, const std::vector<std::string>& args, std::string& output) {
    ProcessCall call;
    call.program = QUORVEL_BFH_TOOL;
    call.arguments = args;
    call.workingFolder = folder;
    call.timeLimitSeconds = 60;
    const ProcessResult result = RunProcess(call);
    // Both streams are joined, so the callers find a message whichever one it was printed on.
    output = result.output + result.errorOutput;
    return result.exitCode;
}

TEST(BadInput, KeywordFilesWithoutAKeywordAreRefused) {
    ScratchFolder scratch{InMemory()};
    const std::string keywordFolder = scratch.Path() + "keys/";
    const std::string box = scratch.Path() + "box/";
    // A file with nothing but a line end counts as empty, just like one of zero bytes.
    for (const std::string keyword : {"", "\n", "\r\n"}) {
        SCOPED_TRACE("keyword file holding " + testing::PrintToString(keyword));
        for (const std::string command : {"encrypt", "decrypt"}) {
            SCOPED_TRACE(command);
            scratch.Empty();
            std::filesystem::create_directory(box);
            std::filesystem::create_directory(keywordFolder);
            WriteWholeFile(keywordFolder + "key", keyword);
            const std::string input = command == "encrypt" ? "list.txt" : "list.BFH";
            const std::string bytes = command == "encrypt" ? kList : test_kit::BuildContainer(Sound(1));
            WriteWholeFile(box + input, bytes);
            std::string output;
            // The path is relative to box, the tool's working folder. Keeping the key outside box
            // lets the listing below expect the input alone.
            EXPECT_EQ(Tool(box, {command, "--keyword-file", "../keys/key", input}, output), 2);
            EXPECT_NE(output.find("keyword file ../keys/key is empty"), std::string::npos) << output;
            EXPECT_EQ(SortedNames(box), std::vector<std::string>{input}) << "the command went ahead";
            EXPECT_EQ(ReadWholeFile(box + input), bytes);
        }
    }
}

TEST(BadInput, ToolReportsARefusedContainerAndKeepsIt) {
    ScratchFolder scratch{InMemory()};
    // Nothing at all, a bare signature with a valid version byte, and a version 1 container one
    // byte short of the 280 that its 16-byte header and 264-byte name record take up.
    for (const std::string& bytes :
         {std::string(), std::string("BFH\1"), test_kit::BuildContainer(Sound(1)).substr(0, 279)}) {
        SCOPED_TRACE(testing::PrintToString(bytes.size()) + " bytes");
        scratch.Empty();
        WriteWholeFile(scratch.Path() + "list.BFH", bytes);
        std::string output;
        // A refused container gives exit status 1, whereas the empty keyword file above gives 2.
        EXPECT_EQ(Tool(scratch.Path(), {"decrypt", "list.BFH"}, output), 1);
        EXPECT_NE(output.find("list.BFH: not a container"), std::string::npos) << output;
        EXPECT_EQ(SortedNames(scratch.Path()), std::vector<std::string>{"list.BFH"});
        EXPECT_EQ(ReadWholeFile(scratch.Path() + "list.BFH"), bytes);
    }
}

} // namespace
} // namespace quorvel::reliability
