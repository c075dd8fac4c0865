// The file names a conversion touches: never followed through a link, never a
// second name of another file, and plain text never readable by others.
#include "bfh/TBFH.h"
#include "tests/bfh/file_fixture.h"
#include "tests/support/container_builder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel {
namespace {

using test_kit::FailureRow;
using test_kit::FileCase;
using test_kit::ReadWholeFile;
using test_kit::WriteWholeFile;

// Checks that a conversion refuses symbolic and hard links, both for the file it is given and for
// its work file, and that permission bits survive the round trip. The link tests place a victim
// file in "out/" and a name leading to it, or to a container there, in "in/". They expect an
// exception and then compare the bytes on both sides. The mode tests look at the work file while
// it exists, through the progress handler or by opening the stream pair directly.
const std::string kPlain = "private words\n";
const std::string kVictim = "belongs to someone else\n";

// The conversion works in "in/"; "out/victim.txt" lies outside it.
std::string Victim(FileCase& c) {
    // Both folders are made here, so a row has to call this before it writes or links anything in
    // them.
    std::filesystem::create_directory(c.D("in"));
    std::filesystem::create_directory(c.D("out"));
    WriteWholeFile(c.D("out/victim.txt"), kVictim);
    return c.D("out/victim.txt");
}

std::string Container(FileCase& c, const std::string& name) {
    // The same recipe as in the test below, so the file written here equals the bytes the rows
    // compare with.
    test_kit::ContainerRecipe r;
    r.name = "c.txt";
    r.data = kPlain;
    WriteWholeFile(c.D(name), test_kit::BuildContainer(r));
    return c.D(name);
}

uint32_t ModeOf(const std::string& name) {
    struct stat st {};
    // lstat reports on the name itself; stat would follow a link and give the mode of its target.
    if (::lstat(name.c_str(), &st) != 0)
        throw std::runtime_error("no " + name);
    // Drops the file type bits, leaving a value that compares directly with one such as 0600.
    return st.st_mode & 07777;
}

// What must hold after every row: the outside file as it was, and the file
// named for conversion unchanged in its folder.
std::function<void(FileCase&)> Untouched(std::vector<std::string> names, std::string convertedName,
                                         std::string convertedBytes) {
    // Captures by value because the function runs long after the parameters are gone. An empty
    // convertedName skips the last comparison, for rows whose converted name is a symbolic link.
    return [=](FileCase& c) {
        EXPECT_EQ(ReadWholeFile(c.D("out/victim.txt")), kVictim);
        EXPECT_EQ(test_kit::SortedNames(c.D("in/")), names);
        if (!convertedName.empty()) {
            EXPECT_EQ(ReadWholeFile(c.D("in/" + convertedName)), convertedBytes);
        }
    };
}

TEST(LinksAndModes, NoNameIsFollowedOrEmptiedForAnotherFile) {
    test_kit::ContainerRecipe r;
    r.name = "c.txt";
    r.data = kPlain;
    const std::string container = test_kit::BuildContainer(r);
    // A relative target is resolved from the folder that holds the link, so "../out/victim.txt"
    // works from "in/" whatever the current directory is.
    const auto symlinkTo = [](const std::string& target, const std::string& link) {
        if (::symlink(target.c_str(), link.c_str()) != 0)
            throw std::runtime_error("symlink failed");
    };
    std::vector<FailureRow> decryptRows = {
        {"work file is a link out of the folder", false,
         [&](FileCase& c) {
             Victim(c);
             // Opening the work file for writing through this link would empty the victim.
             symlinkTo("../out/victim.txt", c.D("in/c.$$$"));
             return Container(c, "in/c.BFH");
         },
         "Cannot create file %Din/c.$$$", Untouched({"c.$$$", "c.BFH"}, "c.BFH", container)},
        {"work file is a second name of a file outside", false,
         [&](FileCase& c) {
             ::link(Victim(c).c_str(), c.D("in/c.$$$").c_str());
             return Container(c, "in/c.BFH");
         },
         "Cannot create file %Din/c.$$$", Untouched({"c.$$$", "c.BFH"}, "c.BFH", container)},
        {"container is a link", false,
         [&](FileCase& c) {
             Victim(c);
             Container(c, "out/c.BFH");
             symlinkTo("../out/c.BFH", c.D("in/c.BFH"));
             return c.D("in/c.BFH");
         },
         "Cannot open file %Din/c.BFH", Untouched({"c.BFH"}, "", "")},
        {"container is a link, fast", true,
         [&](FileCase& c) {
             Victim(c);
             Container(c, "out/c.BFH");
             symlinkTo("../out/c.BFH", c.D("in/c.BFH"));
             return c.D("in/c.BFH");
         },
         "Cannot open file %Din/c.BFH",
         [&](FileCase& c) {
             Untouched({"c.BFH"}, "", "")(c);
             // Fast mode writes in place, so a followed link would change the container outside;
             // its bytes are checked as well.
             EXPECT_EQ(ReadWholeFile(c.D("out/c.BFH")), container);
         }},
    };
    decryptRows.push_back({"container is a second name of a file outside, fast", true,
                           [&](FileCase& c) {
                               Victim(c);
                               // A hard link is an ordinary file to lstat, with only its link
                               // count above one. Both names reach the same bytes, so comparing
                               // "in/c.BFH" also covers the file in "out/".
                               Container(c, "out/c.BFH");
                               ::link(c.D("out/c.BFH").c_str(), c.D("in/c.BFH").c_str());
                               return c.D("in/c.BFH");
                           },
                           "Cannot open file %Din/c.BFH",
                           [&](FileCase& c) { Untouched({"c.BFH"}, "c.BFH", container)(c); }});
    test_kit::RunFailureRows(decryptRows, [](TBFH& bfh, const std::string& f) { return bfh.DecryptFile(f); });

    const std::vector<FailureRow> encryptRows = {
        {"work file is a link out of the folder", false,
         [&](FileCase& c) {
             Victim(c);
             symlinkTo("../out/victim.txt", c.D("in/e.$$$"));
             WriteWholeFile(c.D("in/e.txt"), kPlain);
             return c.D("in/e.txt");
         },
         "Cannot create file %Din/e.$$$", Untouched({"e.$$$", "e.txt"}, "e.txt", kPlain)},
        {"work file is a second name of a file outside", false,
         [&](FileCase& c) {
             ::link(Victim(c).c_str(), c.D("in/e.$$$").c_str());
             WriteWholeFile(c.D("in/e.txt"), kPlain);
             return c.D("in/e.txt");
         },
         "Cannot create file %Din/e.$$$", Untouched({"e.$$$", "e.txt"}, "e.txt", kPlain)},
        {"plain file is a link out of the folder", false,
         [&](FileCase& c) {
             Victim(c);
             // Following this link would encrypt the victim and then wipe it.
             symlinkTo("../out/victim.txt", c.D("in/f.txt"));
             return c.D("in/f.txt");
         },
         "Cannot open file %Din/f.txt", Untouched({"f.txt"}, "", "")},
        {"plain file is a second name of a file outside", false,
         [&](FileCase& c) {
             ::link(Victim(c).c_str(), c.D("in/f.txt").c_str());
             // The converted file is the victim under another name, so the bytes expected in "in/"
             // are the victim's. Wiping one name would destroy the content of both.
             return c.D("in/f.txt");
         },
         "Cannot open file %Din/f.txt", Untouched({"f.txt"}, "f.txt", kVictim)},
        {"plain file is a second name of a file outside, fast", true,
         [&](FileCase& c) {
             ::link(Victim(c).c_str(), c.D("in/f.txt").c_str());
             return c.D("in/f.txt");
         },
         "Cannot open file %Din/f.txt", Untouched({"f.txt"}, "f.txt", kVictim)},
        {"plain file is a link out of the folder, fast", true,
         [&](FileCase& c) {
             Victim(c);
             symlinkTo("../out/victim.txt", c.D("in/f.txt"));
             return c.D("in/f.txt");
         },
         "Cannot open file %Din/f.txt", Untouched({"f.txt"}, "", "")},
    };
    test_kit::RunFailureRows(encryptRows, [](TBFH& bfh, const std::string& f) {
        bfh.EncryptFile(f);
        return true;
    });
}

// The container takes the plain file's rwx bits and the restored file the
// container's; the work file is private while plain text may be in it.
TEST(LinksAndModes, ModesRoundTripAndWorkFilesArePrivate) {
    BlowfishReset();
    // A fixed mask makes the result independent of the user's settings, and 022 removes no bit
    // from the modes tried. It applies to the whole process, so the old one is put back at the
    // end.
    const mode_t oldMask = ::umask(022);
    for (const bool fast : {false, true}) {
        for (const uint32_t mode : {0600u, 0640u, 0750u, 0644u, 0700u}) {
            SCOPED_TRACE(testing::Message() << (fast ? "fast " : "normal ") << std::oct << mode);
            test_kit::ScratchFolder dir;
            WriteWholeFile(dir / "p.txt", test_kit::Pattern(200000));
            ASSERT_EQ(::chmod((dir / "p.txt").c_str(), mode), 0);
            TBFH bfh;
            bfh.SetFastFileCrypt(fast);
            std::vector<uint32_t> workModes;
            bfh.SetOnProgress([&](int32_t, int32_t) {
                // Fast mode has no work file, and ModeOf would throw for the missing name. The
                // handler stays set for both calls, and both use p.$$$, so plain text restored by
                // DecryptFile is covered too.
                if (!fast)
                    workModes.push_back(ModeOf(dir / "p.$$$"));
            });
            bfh.EncryptFile(dir / "p.txt");
            EXPECT_EQ(ModeOf(dir / "p.BFH"), mode);
            bfh.DecryptFile(dir / "p.BFH");
            EXPECT_EQ(ModeOf(dir / "p.txt"), mode);
            // The work file has to be 0600 whatever the mode of the source; the final mode belongs
            // to the finished file.
            for (const uint32_t m : workModes)
                EXPECT_EQ(m, 0600u);
            EXPECT_EQ(dir.Names(), std::vector<std::string>{"p.txt"});
        }
    }
    ::umask(oldMask);
}

// A work file left behind readable by all is made private before it is reused.
TEST(LinksAndModes, LeftOverWorkFileIsMadePrivate) {
    BlowfishReset();
    test_kit::ScratchFolder dir;
    WriteWholeFile(dir / "p.txt", kPlain);
    WriteWholeFile(dir / "p.$$$", "left over");
    // Set explicitly, since the mode given at creation depends on the process mask.
    ASSERT_EQ(::chmod((dir / "p.$$$").c_str(), 0644), 0);
    TBFH bfh;
    // Opening the pair without converting shows the work file before a byte is written. The pair
    // stays in scope so that the output can still be measured.
    const auto pair = bfh.OpenStreamPair(dir / "p.txt");
    EXPECT_EQ(ModeOf(dir / "p.$$$"), 0600u);
    // The nine old bytes are gone as well, so nothing of them can trail a shorter new output.
    EXPECT_EQ(pair.output->Size(), 0);
}

} // namespace
} // namespace quorvel
