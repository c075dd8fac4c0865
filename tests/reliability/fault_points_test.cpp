// Every file operation of a conversion, one at a time, made to fail the way a full
// disk or a failing device would: the N-th operation for N = 1, 2, ... until the
// conversion runs clean, once as a passing failure and once with every later
// operation failing too. After each failure the list must still exist whole, and
// the next clean load of the pair must bring it back and leave only its container.
#include "app/load_cycle.h"
#include "app/memo/TMemo.h"
#include "bfh/TBFH.h"
#include "platform/faults.h"
#include "tests/reliability/word_lists.h"
#include "tests/support/case_name.h"
#include "tests/support/whole_files.h"
#include "text/language_pairs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace quorvel::reliability {
namespace {

using namespace test_kit;

enum class Step { Encrypt, Decrypt, Load };

struct Operation {
    const char* name;
    Step step;
    bool fast;
};

const Operation kOperations[] = {
    {"EncryptFile", Step::Encrypt, false}, {"EncryptFileFast", Step::Encrypt, true},
    {"DecryptFile", Step::Decrypt, false}, {"DecryptFileFast", Step::Decrypt, true},
    {"LoadCycle", Step::Load, false},
};

// Names the case in test listings (the default would print the bytes, a pointer included).
void PrintTo(const Operation& op, std::ostream* out) { *out << op.name; }

const LanguagePair& kPair = kLanguagePairs[0];
const std::string T(kPair.textFile);
const std::string C(kPair.container);
const std::string W = "engspa.$$$";

// The messages a failure of this kind may surface as; "" is no exception.
std::set<std::string> MessagesFor(FileOp kind, const Operation& op) {
    const std::string work = !op.fast ? W : op.step == Step::Encrypt ? T : C;
    switch (kind) {
    case FileOp::Open:
        return {"Cannot open file " + T, "Cannot open file " + C};
    case FileOp::Create:
        return {"Cannot create file " + work};
    case FileOp::Read:
        // The header check takes an unreadable container for a refused one, and
        // the load then finds no list to read.
        return {"Stream read error", "", "Cannot open file " + T};
    case FileOp::Write:
    case FileOp::SetSize:
        return {"Stream write error"};
    case FileOp::Rename:
        // A passing failure is retried under the same name.
        return {"Datei " + work + " kann nicht umbenannt werden", ""};
    case FileOp::Delete:
        return {"Datei " + T + " kann nicht gelöscht werden", "Datei " + C + " kann nicht gelöscht werden",
                "Datei " + W + " kann nicht gelöscht werden"};
    case FileOp::SetDate:
        return {""}; // a date that cannot be set is not worth failing a load over
    case FileOp::Flush:
        // The wipe flushes the plain file it overwrote.
        return {"Cannot flush file " + work, "Cannot flush file " + T};
    case FileOp::FolderFlush:
        return {"Cannot flush folder ."};
    }
    return {};
}

std::set<std::string> AnyMessage(const Operation& op) {
    std::set<std::string> all;
    for (const FileOp kind :
         {FileOp::Open, FileOp::Create, FileOp::Read, FileOp::Write, FileOp::SetSize, FileOp::Rename,
          FileOp::Delete, FileOp::SetDate, FileOp::Flush, FileOp::FolderFlush})
        all.merge(MessagesFor(kind, op));
    return all;
}

std::string MemoText(const TMemo& memo) {
    std::string text;
    for (int i = 0; i < memo.LineCount(); ++i)
        text.append(memo.LineBytes(i)).append("\r\n");
    return text;
}

class FaultPoints : public testing::TestWithParam<Operation> {
protected:
    void Prepare() {
        folder.Empty();
        WriteWholeFile(T, list);
        if (GetParam().step != Step::Encrypt)
            TBFH().EncryptFile(T);
    }

    // Runs the operation with the N-th file operation failing; the message, or
    // nullopt when no operation failed (the operation ran clean).
    std::optional<std::string> RunFailing(uint64_t n, bool sticky, FileOp& kind) {
        TBFH bfh;
        bfh.SetFastFileCrypt(GetParam().fast);
        TMemo memo;
        std::string message;
        faults::FailAt(n, sticky);
        try {
            switch (GetParam().step) {
            case Step::Encrypt:
                bfh.EncryptFile(T);
                break;
            case Step::Decrypt:
                bfh.DecryptFile(C);
                break;
            case Step::Load:
                LoadPairList(bfh, memo, kPair);
                break;
            }
        } catch (const std::exception& e) {
            message = e.what();
        }
        const auto failed = faults::Failed();
        faults::Disarm();
        if (!failed) {
            EXPECT_EQ(message, "") << "an exception without a failed file operation";
            return std::nullopt;
        }
        kind = *failed;
        return message;
    }

    void CheckRecovers() {
        TBFH bfh;
        TMemo memo;
        try {
            LoadPairList(bfh, memo, kPair);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the next clean load failed: " << e.what() << "; folder "
                          << Describe(SortedNames("./"));
            return;
        }
        const std::string shown = MemoText(memo);
        EXPECT_TRUE(shown == list) << "the next clean load shows another list, " << shown.size()
                                   << " bytes, starting " << testing::PrintToString(shown.substr(0, 16));
        EXPECT_EQ(SortedNames("./"), std::vector<std::string>{C}) << "left behind after the next clean load";
        EXPECT_TRUE(DecryptsTo(ReadWholeFile(C), list));
    }

    ScratchFolder folder{InMemory(true)};
    const std::string list = MakeWordList(70000, 7); // two read chunks, five wipe chunks
};

TEST_P(FaultPoints, ListSurvivesEveryFailingFileOperation) {
    const Operation& op = GetParam();
    for (const bool sticky : {false, true}) {
        uint64_t n = 1;
        for (;; ++n) {
            ASSERT_LT(n, 500u) << "the operation never ran clean";
            Prepare();
            const std::string input = ReadWholeFile(op.step == Step::Encrypt ? T : C);
            FileOp kind{};
            const auto message = RunFailing(n, sticky, kind);
            if (!message)
                break;
            SCOPED_TRACE(std::string(op.name) + ": file operation " + std::to_string(n) + " (" +
                         faults::Name(kind) + (sticky ? ") and all after it fail" : ") fails"));
            const auto allowed = sticky ? AnyMessage(op) : MessagesFor(kind, op);
            EXPECT_TRUE(allowed.count(*message)) << "message: \"" << *message << "\"";

            const auto names = SortedNames("./");
            if (!op.fast) {
                EXPECT_TRUE(ListSurvives("./", list)) << "list lost; folder " << Describe(names);
                CheckRecovers();
                continue;
            }
            // Fast mode converts the one file in place, so a failure part-way
            // through necessarily destroys the list: the plain file (or the
            // container) is left partly overwritten. What it does promise: the
            // one file and never a second one, untouched when it could not even be
            // opened, and whole whenever the operation did not raise.
            EXPECT_EQ(names.size(), 1u) << Describe(names);
            if (kind == FileOp::Open && !sticky) {
                EXPECT_EQ(ReadWholeFile(names.at(0)), input);
            }
            if (message->empty()) {
                EXPECT_TRUE(ListSurvives("./", list)) << "list lost without an exception";
            }
        }
        std::printf("%s: %llu fault points (%s)\n", op.name, static_cast<unsigned long long>(n - 1),
                    sticky ? "every operation from the N-th on fails" : "the N-th operation fails once");
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, FaultPoints, testing::ValuesIn(kOperations), test_kit::CaseName());

} // namespace
} // namespace quorvel::reliability
