// Where quorvel-lookup finds a pair's list: the launcher's data folder
// ($XDG_DATA_HOME/quorvel when absolute, else ~/.local/share/quorvel), a list
// of the user's own there, or the folder given with --data.
#include "tests/lookup/lookup_runs.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/whole_files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quorvel::lookup_test {
namespace {

using test_kit::ScratchFolder;
using test_kit::WriteWholeFile;

// A folder holding engspa.BFH with the one line "house - <tag>".
std::string ListFolder(const std::string& folder, const std::string& tag) {
    std::filesystem::create_directories(folder);
    WriteWholeFile(folder + "/engspa.BFH", ContainerOf("engspa.txt", "house - " + tag + "\r\n"));
    return folder;
}

TEST(LookupFolders, TheLaunchersDataFolder) {
    ScratchFolder home, xdg, data;
    ListFolder(home / ".local/share/quorvel", "home");
    ListFolder(xdg / "quorvel", "xdg");
    ListFolder(data.Path(), "data");
    struct Row {
        const char* what;
        LookupEnvironment environment;
        std::vector<std::string> extra;
        const char* found;
    } rows[] = {
        {"HOME alone", {home.Path()}, {}, "house - home\n"},
        {"an absolute XDG_DATA_HOME", {home.Path(), xdg.Path()}, {}, "house - xdg\n"},
        {"a relative XDG_DATA_HOME is ignored", {home.Path(), "relative/folder"}, {}, "house - home\n"},
        {"--data wins", {home.Path(), xdg.Path()}, {"--data", data.Path()}, "house - data\n"},
    };
    for (const Row& row : rows) {
        std::vector<std::string> arguments = row.extra;
        arguments.push_back("house");
        const auto run = RunLookup(arguments, row.environment);
        EXPECT_EQ(run.exitCode, 0) << row.what << ": " << run.errorOutput;
        EXPECT_EQ(run.output, row.found) << row.what;
    }
}

// A list of the user's own, not yet encrypted, is what the window would load;
// it is read as it is (Windows-1252 shown as UTF-8), also beside a container,
// which the window sets aside for it.
TEST(LookupFolders, AListOfTheUsersOwn) {
    ScratchFolder data;
    WriteWholeFile(data / "engfre.txt", "caf\xE9 - caf\xE9\r\ncoffee - caf\xE9\r\n");
    auto run = RunLookup({"--data", data.Path(), "--pair", "French", "caf\xC3\xA9"});
    EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
    EXPECT_EQ(run.output, "caf\xC3\xA9 - caf\xC3\xA9\ncoffee - caf\xC3\xA9\n");
    WriteWholeFile(data / "engfre.BFH", ContainerOf("engfre.txt", "coffee - from the container\n"));
    run = RunLookup({"--data", data.Path(), "--pair", "French", "coffee"});
    EXPECT_EQ(run.output, "coffee - caf\xC3\xA9\n");
}

// A pair missing everywhere: the message names the user's folder's file. (The
// build tree has no installed lists beside the program.)
TEST(LookupFolders, MissingEverywhere) {
    ScratchFolder home;
    ListFolder(home / ".local/share/quorvel", "home");
    const auto run = RunLookup({"--pair", "engger", "house"}, {home.Path()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.output, "");
    EXPECT_NE(run.errorOutput.find(home.Path() + ".local/share/quorvel/engger.BFH: no such file"),
              std::string::npos)
        << run.errorOutput;
}

} // namespace
} // namespace quorvel::lookup_test
