// quorvel-lookup writes nothing: the data folder, the working folder and the
// temporary folder look exactly as before, down to every file's bytes, mode
// and change times, after lookups that find lines, find none or fail.
#include "tests/lookup/lookup_runs.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/whole_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

namespace quorvel::lookup_test {
namespace {

namespace fs = std::filesystem;
using test_kit::ScratchFolder;

// Everything under a folder: for each entry its mode, size, modification and
// status-change times (nanoseconds) and bytes. The access time is left out:
// reading a file is what a lookup does.
struct Entry {
    mode_t mode;
    off_t size;
    int64_t modified, changed;
    std::string bytes;
    bool operator==(const Entry&) const = default;
};

std::map<std::string, Entry> Snapshot(const std::string& folder) {
    std::map<std::string, Entry> entries;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        struct stat st {};
        EXPECT_EQ(::lstat(item.path().c_str(), &st), 0);
        Entry entry{st.st_mode,
                    st.st_size,
                    st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec,
                    st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec,
                    {}};
        if (S_ISREG(st.st_mode))
            entry.bytes = test_kit::ReadWholeFile(item.path());
        entries[fs::relative(item.path(), folder).string()] = entry;
    }
    return entries;
}

TEST(LookupWritesNothing, DataWorkingAndTemporaryFoldersUnchanged) {
    ScratchFolder home, xdg, work, temp;
    const std::string data = home / ".local/share/quorvel";
    fs::create_directories(data);
    // The real lists, and one damaged list to fail on.
    for (const auto& item : fs::directory_iterator(BuiltContainerFolder()))
        fs::copy_file(item.path(), data + "/" + item.path().filename().string());
    std::string damaged = test_kit::ReadWholeFile(data + "/engita.BFH");
    damaged.resize(damaged.size() - 5);
    test_kit::WriteWholeFile(data + "/engita.BFH", damaged);
    // The second folder keeps English - Italian as a plain list of the user's own.
    fs::create_directories(xdg / "quorvel");
    test_kit::WriteWholeFile(xdg / "quorvel/engita.txt", "house - casa\n");

    const auto before = Snapshot(home.Path());
    const auto beforeXdg = Snapshot(xdg.Path());
    ASSERT_EQ(before.size(), 13u); // .local, share, quorvel and ten lists
    const LookupEnvironment environment{home.Path(), "", work.Path(), temp.Path()};
    const struct {
        std::vector<std::string> arguments;
        LookupEnvironment environment;
        int exitCode;
    } runs[] = {
        {{"--pair", "German", "house"}, environment, 0},
        {{"--all", "Straße"}, environment, 2}, // English - Italian is damaged
        {{"--pair", "engfin", "--first-only", "qxzvjwq"}, environment, 1},
        {{"--pair", "Italian", "house"}, environment, 2},
        {{"--pair", "Italian", "house"}, {home.Path(), xdg.Path(), work.Path(), temp.Path()}, 0},
        {{"--data", data, "--pair", "engczh", "--max", "1", "house"}, environment, 0},
    };
    for (const auto& run : runs) {
        const auto result = RunLookup(run.arguments, run.environment);
        EXPECT_EQ(result.exitCode, run.exitCode) << run.arguments.front() << ": " << result.errorOutput;
    }
    EXPECT_TRUE(Snapshot(home.Path()) == before);
    EXPECT_TRUE(Snapshot(xdg.Path()) == beforeXdg);
    EXPECT_EQ(work.Names(), std::vector<std::string>{});
    EXPECT_EQ(temp.Names(), std::vector<std::string>{});
}

} // namespace
} // namespace quorvel::lookup_test
