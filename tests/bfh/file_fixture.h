// What the file-level tests share: a scratch folder, a component, file dates,
// and a table row that arranges a failure and checks what stays on disk.
#pragma once

#include "bfh/TBFH.h"
#include "cipher/blowfish.h"
#include "platform/filedate.h"
#include "platform/filestream.h"
#include "tests/support/byte_patterns.h"
#include "tests/support/child_lock.h"
#include "tests/support/platform_seams.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/thrown_message.h"
#include "tests/support/whole_files.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace quorvel::test_kit {

// A valid stamp: 2021-03-04 05:06:08.
inline constexpr int32_t kSomeDate =
    static_cast<int32_t>(41u << 25 | 3u << 21 | 4u << 16 | 5u << 11 | 6u << 5 | 4u);

inline void SetDate(const std::string& name, int32_t stamp) {
    TFileStream s(name, fmOpenRead);
    if (!FileSetDate(s.Handle(), stamp))
        throw std::runtime_error("cannot date " + name);
}

inline int32_t DateOf(const std::string& name) {
    TFileStream s(name, fmOpenRead);
    return FileGetDate(s.Handle());
}

struct FileCase {
    ScratchFolder dir;
    TBFH bfh;
    std::unique_ptr<ChildLock> lock;
    FaultsOff faults;
    std::string D(const std::string& name) const { return dir / name; }
};

struct FailureRow {
    const char* what;
    bool fast;
    std::function<std::string(FileCase&)> arrange; // prepares, returns the file to convert
    std::string message;                  // "%D" stands for the folder; empty: rejected, no exception
    std::function<void(FileCase&)> check; // what is on disk afterwards
};

inline std::string Expand(std::string text, const std::string& folder) {
    for (size_t at; (at = text.find("%D")) != std::string::npos;)
        text.replace(at, 2, folder);
    return text;
}

// Runs op on each row: either the expected exception with its message, or a
// false result when the row names no message.
inline void RunFailureRows(const std::vector<FailureRow>& rows,
                           const std::function<bool(TBFH&, const std::string&)>& op) {
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        BlowfishReset();
        FileCase c;
        c.bfh.SetFastFileCrypt(row.fast);
        const std::string file = row.arrange(c);
        if (row.message.empty()) {
            EXPECT_FALSE(op(c.bfh, file));
        } else {
            EXPECT_EQ(ThrownMessage<std::exception>([&] { op(c.bfh, file); }),
                      Expand(row.message, c.dir.Path()));
        }
        faults::Disarm();
        c.lock.reset();
        row.check(c);
    }
    BlowfishReset();
}

} // namespace quorvel::test_kit
