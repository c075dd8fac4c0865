// quorvel-wordlist as the build runs it: a whole (tiny) dictionary, and the
// bad inputs that must end in a clear error and no list.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/whole_files.h"
#include "tests/tools/test_dictionary.h"

namespace quorvel::test_kit {
namespace {

namespace fs = std::filesystem;

const std::string kFixtures = QUORVEL_TOOLS_TEST_DIR "/";
const std::string kConverter = QUORVEL_WORDLIST_EXE;

ProcessResult RunConverter(std::vector<std::string> arguments) {
    ProcessCall call;
    call.program = kConverter;
    call.arguments = std::move(arguments);
    return RunProcess(call);
}

TEST(WordlistConverter, WritesOneLinePerHeadword) {
    ScratchFolder dir;
    const ProcessResult run =
        RunConverter({kFixtures + "tiny.index", kFixtures + "tiny.dict.dz", dir / "engger.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    EXPECT_EQ(run.errorOutput, "");
    // Metadata, the example, note, synonyms and cross-references, the entry
    // without translations and the second listing of "eat" under "ate" are gone;
    // a labelled special sense ("[bot.]") follows the plain ones.
    EXPECT_EQ(ReadWholeFile(dir / "engger.txt"),
              "apple - Apfel {m}, Augapfel {m}, Apfelbaum {m} [bot.]\n"
              "balance of trade /trade balance/ - Handelsbilanz /Außenhandelsbilanz/ {f}\n"
              "bank - Bank {f}, Ufer {n}, Geldinstitut {n}\n"
              "eat (ate) - essen, fressen\n"
              "glasses (specs) - Brille {f} [coll.], Gläser {pl}, Augengläser {pl}\n");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"engger.txt"});
    EXPECT_EQ((fs::status(dir / "engger.txt").permissions() & fs::perms::owner_write),
              fs::perms::owner_write);
}

struct BadInput {
    const char* name;
    const char* index; // file names in the scratch folder
    const char* data;
    const char* output;
    const char* namedFile; // the file that the message must name
    const char* problem;   // and the words it must use
};

// Test names instead of byte dumps in the output.
void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

class WordlistConverterBadInput : public testing::TestWithParam<BadInput> {};

TEST_P(WordlistConverterBadInput, FailsClearlyAndLeavesNoList) {
    const BadInput& c = GetParam();
    ScratchFolder dir;
    const std::string index = ReadWholeFile(kFixtures + "tiny.index");
    const std::string data = ReadWholeFile(kFixtures + "tiny.dict.dz");
    WriteWholeFile(dir / "tiny.index", index);
    WriteWholeFile(dir / "tiny.dict.dz", data);
    WriteWholeFile(dir / "outside.index", index + "zebra\tA\tZZZ\n");
    WriteWholeFile(dir / "garbled.index", index + "zebra 12 34\n");
    std::string flipped = data;
    for (size_t i = 40; i < 60; ++i)
        flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
    WriteWholeFile(dir / "flipped.dict.dz", flipped);
    WriteWholeFile(dir / "truncated.dict.dz", data.substr(0, data.size() / 2));
    WriteWholeFile(dir / "plain.dict.dz", "apple /ˈæpəl/\nApfel\n");
    WriteWholeFile(dir / "empty.dict.dz", "");
    // An index made for other data: its entries land at other entries' places.
    std::vector<DictEntry> other;
    for (int i = 0; i < 16; ++i)
        other.push_back({"zebra" + std::to_string(i), "zebra" + std::to_string(i) + "\nZebra\n"});
    WriteDictionary(dir.Path(), "other", other);
    WriteWholeFile(dir / "foreign.index", ReadWholeFile(dir / "other.index"));
    WriteWholeFile(dir / "nothing.index", "empty\tKD\tr\n"); // an entry without translations only
    fs::create_directory(dir / "folder.index");
    fs::create_directory(dir / "folder.dict.dz");
    // An older list must survive a failed run untouched.
    WriteWholeFile(dir / "engger.txt", "old list\n");
    const auto before = dir.Names();

    const ProcessResult run = RunConverter({dir / c.index, dir / c.data, dir / c.output});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errorOutput.find(dir / c.namedFile), std::string::npos) << run.errorOutput;
    EXPECT_NE(run.errorOutput.find(c.problem), std::string::npos) << run.errorOutput;
    EXPECT_EQ(ReadWholeFile(dir / "engger.txt"), "old list\n");
    EXPECT_EQ(dir.Names(), before); // no temporary file left behind
}

const BadInput kBadInputs[] = {
    {"MissingIndex", "none.index", "tiny.dict.dz", "engger.txt", "none.index", "cannot open"},
    {"MissingData", "tiny.index", "none.dict.dz", "engger.txt", "none.dict.dz", "cannot open"},
    {"CorruptedGzip", "tiny.index", "flipped.dict.dz", "engger.txt", "flipped.dict.dz", "broken gzip data"},
    {"TruncatedGzip", "tiny.index", "truncated.dict.dz", "engger.txt", "truncated.dict.dz",
     "broken gzip data"},
    {"NotGzip", "tiny.index", "plain.dict.dz", "engger.txt", "plain.dict.dz", "broken gzip data"},
    {"EmptyData", "tiny.index", "empty.dict.dz", "engger.txt", "empty.dict.dz", "broken gzip data"},
    {"EntryOutsideTheData", "outside.index", "tiny.dict.dz", "engger.txt", "outside.index:11",
     "entry outside the data"},
    {"NotAnIndexLine", "garbled.index", "tiny.dict.dz", "engger.txt", "garbled.index:11",
     "not an index entry"},
    {"IndexOfOtherData", "foreign.index", "tiny.dict.dz", "engger.txt", "foreign.index",
     "index does not belong to this data"},
    {"NoLineAtAll", "nothing.index", "tiny.dict.dz", "engger.txt", "nothing.index", "no word-list line"},
    {"FolderAsIndex", "folder.index", "tiny.dict.dz", "engger.txt", "folder.index", "is a folder"},
    {"FolderAsData", "tiny.index", "folder.dict.dz", "engger.txt", "folder.dict.dz", "is a folder"},
    {"MissingOutputFolder", "tiny.index", "tiny.dict.dz", "no-such-folder/engger.txt",
     "no-such-folder/engger.txt", "cannot create"},
};

INSTANTIATE_TEST_SUITE_P(Cases, WordlistConverterBadInput, testing::ValuesIn(kBadInputs), CaseName());

TEST(WordlistConverter, WrongArgumentsShowUsage) {
    const ProcessResult run = RunConverter({"only-one"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errorOutput.find("Usage: quorvel-wordlist INDEX DICT OUTPUT"), std::string::npos);
}

} // namespace
} // namespace quorvel::test_kit
