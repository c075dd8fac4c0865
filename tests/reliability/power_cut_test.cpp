// Power cuts, simulated. Every file operation of a conversion or a load is
// recorded; for a cut after each of them, every state the disk can then hold is
// built: the folder's entries as of its last flush plus the later creations,
// renames and deletions up to any point (a file system's journal keeps their
// order), and each file's bytes as of its last flush plus any subset of its later
// writes and size changes (data may reach the disk in any order). In each state
// the lists must be whole, and the next load must bring the pair's list back and
// leave nothing but containers. Once the operation has returned, the state it
// left must be the only one a cut can bring back.
#include "app/load_cycle.h"
#include "app/memo/TMemo.h"
#include "bfh/TBFH.h"
#include "platform/faults.h"
#include "tests/reliability/word_lists.h"
#include "tests/support/whole_files.h"
#include "text/language_pairs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace quorvel::reliability {
namespace {

using namespace test_kit;
using Folder = std::map<std::string, std::string>; // name -> bytes

const LanguagePair& kPair = kLanguagePairs[0];
const std::string T(kPair.textFile);
const std::string C(kPair.container);
const std::string kList = MakeWordList(40000, 11); // three wipe chunks
const std::string kOther = "a list\r\nput there by the user\r\n";

// The disk as a power cut may leave it: one folder, files by identity.
class DiskModel {
public:
    explicit DiskModel(const Folder& start) {
        for (const auto& [name, bytes] : start) {
            FInitial[name] = static_cast<int>(FFiles.size());
            FFiles.push_back({bytes, {}});
        }
        FLive = FInitial;
    }

    void Apply(const faults::FileEvent& e) {
        switch (e.op) {
        case FileOp::Open:
            FHandles[e.handle] = FLive.at(e.name);
            break;
        case FileOp::Create:
            if (const auto found = FLive.find(e.name); found != FLive.end()) {
                FFiles[found->second].pending.push_back({true, 0, {}});
                FHandles[e.handle] = found->second;
            } else {
                const int id = static_cast<int>(FFiles.size());
                FFiles.push_back({});
                Entry({"", e.name, id});
                FHandles[e.handle] = id;
            }
            break;
        case FileOp::Write:
            FFiles[FHandles.at(e.handle)].pending.push_back({false, e.offset, e.bytes});
            break;
        case FileOp::SetSize:
            FFiles[FHandles.at(e.handle)].pending.push_back({true, e.offset, {}});
            break;
        case FileOp::Flush: {
            File& file = FFiles[FHandles.at(e.handle)];
            for (const Change& change : file.pending)
                change.ApplyTo(file.durable);
            file.pending.clear();
            break;
        }
        case FileOp::Rename:
            Entry({e.name, e.newName, FLive.at(e.name)});
            break;
        case FileOp::Delete:
            Entry({e.name, "", FLive.at(e.name)});
            break;
        case FileOp::FolderFlush:
            FDurableEntries = FEntries.size();
            break;
        default:
            break;
        }
    }

    // Every state a cut now can leave.
    std::set<Folder> States() const {
        std::set<Folder> states;
        for (size_t upTo = FDurableEntries; upTo <= FEntries.size(); ++upTo) {
            std::map<std::string, int> names = FInitial;
            for (size_t i = 0; i < upTo; ++i)
                FEntries[i].ApplyTo(names);
            std::vector<Folder> partial{{}};
            for (const auto& [name, id] : names) {
                const File& file = FFiles[id];
                EXPECT_LT(file.pending.size(), 12u) << "too many unflushed changes to enumerate";
                std::vector<Folder> next;
                for (uint32_t subset = 0; subset < (1u << file.pending.size()); ++subset) {
                    std::string bytes = file.durable;
                    for (size_t i = 0; i < file.pending.size(); ++i)
                        if (subset & (1u << i))
                            file.pending[i].ApplyTo(bytes);
                    for (Folder folder : partial) {
                        folder[name] = bytes;
                        next.push_back(std::move(folder));
                    }
                }
                partial = std::move(next);
            }
            states.insert(partial.begin(), partial.end());
        }
        return states;
    }

private:
    struct Change {
        bool cut; // a size change to at; else bytes written at at
        int64_t at;
        std::string bytes;

        void ApplyTo(std::string& data) const {
            const size_t offset = static_cast<size_t>(at);
            if (cut) {
                data.resize(offset);
                return;
            }
            if (data.size() < offset + bytes.size())
                data.resize(offset + bytes.size());
            data.replace(offset, bytes.size(), bytes);
        }
    };
    struct File {
        std::string durable;
        std::vector<Change> pending;
    };
    struct NameChange {
        std::string from, to; // "" from: created; "" to: deleted
        int id;

        void ApplyTo(std::map<std::string, int>& names) const {
            if (!from.empty())
                names.erase(from);
            if (!to.empty())
                names[to] = id;
        }
    };

    void Entry(const NameChange& change) {
        change.ApplyTo(FLive);
        FEntries.push_back(change);
    }

    std::vector<File> FFiles;
    std::map<std::string, int> FInitial;
    std::map<std::string, int> FLive;
    std::map<int, int> FHandles;
    std::vector<NameChange> FEntries;
    size_t FDurableEntries = 0;
};

// The file operations of run, in their order.
std::vector<faults::FileEvent> Recorded(const std::function<void()>& run) {
    std::mutex mutex;
    std::vector<faults::FileEvent> events;
    faults::Record([&](const faults::FileEvent& e) {
        const std::lock_guard<std::mutex> lock(mutex);
        events.push_back(e);
    });
    try {
        run();
    } catch (...) {
        faults::Record(nullptr);
        throw;
    }
    faults::Record(nullptr);
    return events;
}

Folder ReadFolder() {
    Folder folder;
    for (const std::string& name : SortedNames("./"))
        folder[name] = ReadWholeFile(name);
    return folder;
}

// "{name (size), ...}" for a failure message; the bytes would drown it.
std::string Describe(const Folder& folder) {
    std::string out = "{";
    for (const auto& [name, bytes] : folder)
        out += (out.size() > 1 ? ", " : "") + name + " (" + std::to_string(bytes.size()) + ")";
    return out + "}";
}

std::string Describe(const std::set<Folder>& states) {
    std::string out;
    for (const Folder& folder : states)
        out += Describe(folder) + " ";
    return out;
}

std::string MemoText(const TMemo& memo) {
    std::string text;
    for (int i = 0; i < memo.LineCount(); ++i)
        text.append(memo.LineBytes(i)).append("\r\n");
    return text;
}

std::string ContainerOf(const std::string& plain) {
    ScratchFolder scratch{InMemory()};
    WriteWholeFile(scratch.Path() + T, plain);
    TBFH().EncryptFile(scratch.Path() + T);
    return ReadWholeFile(scratch.Path() + C);
}

void Load() {
    TBFH bfh;
    TMemo memo;
    LoadPairList(bfh, memo, kPair);
}

struct Scenario {
    const char* what;
    Folder before;
    std::function<void()> run;
    std::vector<std::string> lists; // each must survive every cut
    std::string shown;              // what the next load shows
    Folder containers;              // what is left after it: container -> the list it holds
    bool returnsDurable;            // the state left on return is the only one
};

TEST(PowerCut, EveryStateKeepsTheListsAndTheNextLoadCleansUp) {
    const std::string container = ContainerOf(kList);
    const std::string aside = "engspa_.BFH";
    const Scenario scenarios[] = {
        {"encrypt", {{T, kList}}, [] { TBFH().EncryptFile(T); }, {kList}, kList, {{C, kList}}, true},
        // The container may come back beside the restored list; the next load
        // knows it for a copy.
        {"decrypt", {{C, container}}, [] { TBFH().DecryptFile(C); }, {kList}, kList, {{C, kList}}, false},
        {"load", {{C, container}}, Load, {kList}, kList, {{C, kList}}, true},
        {"first load", {{T, kList}}, Load, {kList}, kList, {{C, kList}}, true},
        {"load beside a left-over copy",
         {{C, container}, {T, kList}},
         Load,
         {kList},
         kList,
         {{C, kList}},
         true},
        {"load beside a list of the user's",
         {{C, container}, {T, kOther}},
         Load,
         {kList, kOther},
         kOther,
         {{C, kOther}, {aside, kList}},
         true},
    };
    ScratchFolder folder{InMemory(true)};
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.what);
        folder.Empty();
        for (const auto& [name, bytes] : s.before)
            WriteWholeFile(name, bytes);
        const auto events = Recorded(s.run);
        const Folder returned = ReadFolder();

        DiskModel disk(s.before);
        std::set<Folder> states = disk.States();
        for (const faults::FileEvent& e : events) {
            disk.Apply(e);
            states.merge(disk.States());
        }
        if (s.returnsDurable) {
            const std::set<Folder> afterReturn = disk.States();
            EXPECT_TRUE(afterReturn == std::set<Folder>{returned})
                << "a cut after the return can leave, besides " << Describe(returned) << ": "
                << Describe(afterReturn);
        }

        for (const Folder& state : states) {
            folder.Empty();
            for (const auto& [name, bytes] : state)
                WriteWholeFile(name, bytes);
            SCOPED_TRACE("after the cut: " + Describe(state));
            for (const std::string& list : s.lists)
                EXPECT_TRUE(ListSurvives("./", list)) << "a list of " << list.size() << " bytes is lost";
            TBFH bfh;
            TMemo memo;
            ASSERT_NO_THROW(LoadPairList(bfh, memo, kPair));
            EXPECT_TRUE(MemoText(memo) == s.shown)
                << "the next load shows " << MemoText(memo).size() << " bytes";
            std::vector<std::string> expected;
            for (const auto& [name, list] : s.containers) {
                expected.push_back(name);
                EXPECT_TRUE(DecryptsTo(ReadWholeFile(name), list)) << name;
            }
            EXPECT_EQ(SortedNames("./"), expected);
        }
        std::printf("%s: %zu file operations, %zu states after a cut\n", s.what, events.size(),
                    states.size());
    }
}

// What a recorded run did to the files, from the first operation on `from` on,
// as "op name" lines, each run of equal lines once.
std::vector<std::string> Steps(const std::vector<faults::FileEvent>& events, FileOp from) {
    std::map<int, std::string> names;
    std::vector<std::string> steps;
    bool started = false;
    for (const faults::FileEvent& e : events) {
        if (e.op == FileOp::Open || e.op == FileOp::Create)
            names[e.handle] = e.name;
        started = started || e.op == from;
        if (!started)
            continue;
        std::string step = faults::Name(e.op);
        if (e.handle >= 0)
            step += " " + names[e.handle];
        else if (e.op != FileOp::FolderFlush)
            step += " " + e.name;
        if (e.op == FileOp::SetSize)
            step += " to " + std::to_string(e.offset);
        if (steps.empty() || steps.back() != step)
            steps.push_back(step);
    }
    return steps;
}

// The order in which the wipe and the renames reach the disk: what the power-cut
// states above follow from, spelled out.
TEST(PowerCut, FlushOrder) {
    const struct {
        const char* what;
        bool decrypt;
        bool fast;
        std::vector<std::string> steps;
    } cases[] = {
        {"encrypt",
         false,
         false,
         {"rename engspa.$$$", "folder flush", "write engspa.txt", "flush engspa.txt",
          "set size engspa.txt to 4", "flush engspa.txt", "delete engspa.txt", "folder flush"}},
        {"encrypt in place", false, true, {"rename engspa.txt", "folder flush"}},
        {"decrypt in place", true, true, {"rename engspa.BFH", "folder flush"}},
    };
    ScratchFolder folder{InMemory(true)};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        folder.Empty();
        WriteWholeFile(T, kList);
        if (c.decrypt)
            TBFH().EncryptFile(T);
        TBFH bfh;
        bfh.SetFastFileCrypt(c.fast);
        const auto events = Recorded([&] { c.decrypt ? (void)bfh.DecryptFile(C) : bfh.EncryptFile(T); });
        EXPECT_EQ(Steps(events, FileOp::Rename), c.steps);
    }
}

} // namespace
} // namespace quorvel::reliability
