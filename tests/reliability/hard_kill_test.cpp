// Kills quorvel-bfh encrypt, quorvel-bfh decrypt and a load of the pair (the
// window code's load cycle, run headless by quorvel-load-driver) with SIGKILL at
// random moments of a multi-megabyte list. After every kill the list must be
// whole in at least one form, and running the same command again must finish the
// job and leave no work file. Seeded and reproducible: QUORVEL_KILL_SEED,
// QUORVEL_KILLS (kills per command) and QUORVEL_KILL_LIST_KB (the list's size)
// run it differently or longer.
#include "bfh/TBFH.h"
#include "cipher/crc.h"
#include "tests/reliability/word_lists.h"
#include "tests/support/child_process.h"
#include "tests/support/whole_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace quorvel::reliability {
namespace {

using namespace test_kit;

using Clock = std::chrono::steady_clock;

const std::string T = "engspa.txt";
const std::string C = "engspa.BFH";
const std::string W = "engspa.$$$";

unsigned long EnvNumber(const char* name, unsigned long fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtoul(value, nullptr, 10) : fallback;
}

struct Command {
    const char* name;
    std::vector<std::string> argv;
    bool startsAsContainer; // else as the plain list
    std::string input;      // what it works on; gone once the job is done
};

class HardKill : public testing::Test {
protected:
    static void SetUpTestSuite() {
        list = new std::string(MakeWordList(EnvNumber("QUORVEL_KILL_LIST_KB", 3072) * 1024, 2024));
        ScratchFolder scratch{InMemory()};
        WriteWholeFile(scratch.Path() + T, *list);
        TBFH().EncryptFile(scratch.Path() + T);
        container = new std::string(ReadWholeFile(scratch.Path() + C));
        char crc[16];
        std::snprintf(crc, sizeof crc, "%08X",
                      static_cast<unsigned>(Crc32Buffer(list->data(), static_cast<int32_t>(list->size()))));
        // What the driver prints for the whole list: its lines, and the check value
        // of the lines joined by CR LF, which is the list's own line end.
        expectedOutput =
            new std::string(std::to_string(std::count(list->begin(), list->end(), '\n')) + " " + crc + "\n");
    }
    static void TearDownTestSuite() {
        delete list;
        delete container;
        delete expectedOutput;
    }

    void Prepare(const Command& command) const {
        folder.Empty();
        if (command.startsAsContainer)
            WriteWholeFile(Box() + C, *container);
        else
            WriteWholeFile(Box() + T, *list);
    }

    std::string Box() const { return folder.Path(); }

    // The command in the box, headless.
    ProcessCall CallFor(const Command& command) const {
        ProcessCall call;
        call.program = command.argv.front();
        call.arguments.assign(command.argv.begin() + 1, command.argv.end());
        call.environment = {{"QT_QPA_PLATFORM", "offscreen"}};
        call.workingFolder = Box();
        return call;
    }

    // Runs the command to its end.
    ProcessResult RunToEnd(const Command& command) const { return RunProcess(CallFor(command)); }

    // The job is done: the list in its final form and nothing else of ours.
    void CheckFinished(const Command& command, const std::string& output, int& duplicates) const {
        auto names = SortedNames(Box());
        EXPECT_EQ(std::count(names.begin(), names.end(), W), 0) << "work file left: " << Describe(names);
        EXPECT_EQ(std::count(names.begin(), names.end(), command.input), 0) << Describe(names);
        if (command.argv.size() == 1) { // the load cycle
            EXPECT_EQ(names, std::vector<std::string>{C});
            EXPECT_EQ(output, *expectedOutput) << "the load showed another list";
        }
        const std::string result = command.startsAsContainer && command.argv.size() > 1 ? T : C;
        ASSERT_EQ(std::count(names.begin(), names.end(), result), 1) << Describe(names);
        const std::string bytes = ReadWholeFile(Box() + result);
        EXPECT_TRUE(result == T ? bytes == *list : DecryptsTo(bytes, *list));
        // Run again on the input a kill left beside a finished result, the command
        // puts a second copy under a free name, as it always does for a taken name.
        duplicates += static_cast<int>(names.size()) - 1;
    }

    void Run(const Command& command) {
        const unsigned long seed = EnvNumber("QUORVEL_KILL_SEED", 20240611);
        const unsigned long target = EnvNumber("QUORVEL_KILLS", 70);
        std::mt19937_64 random(seed + command.name[0]);

        // How long one clean run takes: the fastest of five, since other work on
        // the machine only ever makes a run slower.
        double fastest = 1e12;
        for (int i = 0; i < 5; ++i) {
            Prepare(command);
            const auto begin = Clock::now();
            ASSERT_EQ(RunToEnd(command).exitCode, 0) << command.name << " fails without a kill";
            fastest =
                std::min(fastest, std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
        }
        std::uniform_real_distribution<double> delay(0, fastest * 1.1);

        int kills = 0, finishedFirst = 0, workFilesLeft = 0, duplicates = 0;
        for (int round = 0; kills < static_cast<int>(target) && round < 4 * static_cast<int>(target);
             ++round) {
            Prepare(command);
            const double wait = delay(random);
            StartedProcess child(CallFor(command));
            std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(wait)));
            child.Send(SIGKILL);
            const ProcessResult ended = child.Wait();
            SCOPED_TRACE(std::string(command.name) + ", seed " + std::to_string(seed) + ", round " +
                         std::to_string(round) + ", killed after " + std::to_string(static_cast<long>(wait)) +
                         " us");
            if (ended.signal != SIGKILL) {
                ++finishedFirst;
                ASSERT_EQ(ended.exitCode, 0);
                CheckFinished(command, ended.output, duplicates);
                continue;
            }
            ++kills;
            const auto names = SortedNames(Box());
            ASSERT_TRUE(ListSurvives(Box(), *list)) << "list lost after the kill: " << Describe(names);
            workFilesLeft += static_cast<int>(std::count(names.begin(), names.end(), W));
            // The same command again, unless the kill came after the input was gone
            // (the job was done then; the load cycle always runs again).
            std::string output;
            if (command.argv.size() == 1 || std::count(names.begin(), names.end(), command.input)) {
                const ProcessResult rerun = RunToEnd(command);
                ASSERT_EQ(rerun.exitCode, 0) << "rerun failed after the kill: " << Describe(names);
                output = rerun.output;
            }
            CheckFinished(command, output, duplicates);
            if (HasFatalFailure())
                return;
        }
        EXPECT_GE(kills, static_cast<int>(target)) << "too few runs were caught alive";
        std::printf("%s: seed %lu, clean run %.0f ms, %d kills survived (%d left a work file), %d runs ended "
                    "before the kill, %d duplicate copies after reruns\n",
                    command.name, seed, fastest / 1000, kills, workFilesLeft, finishedFirst, duplicates);
    }

    static std::string* list;
    static std::string* container;
    static std::string* expectedOutput;
    ScratchFolder folder{InMemory()};
};

std::string* HardKill::list = nullptr;
std::string* HardKill::container = nullptr;
std::string* HardKill::expectedOutput = nullptr;

TEST_F(HardKill, Encrypt) { Run({"quorvel-bfh encrypt", {QUORVEL_BFH_TOOL, "encrypt", T}, false, T}); }
TEST_F(HardKill, Decrypt) { Run({"quorvel-bfh decrypt", {QUORVEL_BFH_TOOL, "decrypt", C}, true, C}); }
TEST_F(HardKill, LoadCycle) { Run({"load cycle", {QUORVEL_LOAD_DRIVER}, true, ""}); }

} // namespace
} // namespace quorvel::reliability
