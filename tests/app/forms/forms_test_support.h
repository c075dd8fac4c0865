// Helpers for the window tests: a scratch working folder, whole-file I/O, a lock
// held by another process, and a recorder in place of the error box.
#pragma once

#include "app/error_box.h"
#include "app/memo/TMemo.h"
#include "tests/support/child_lock.h"
#include "tests/support/whole_files.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace quorvel::testing {

// A fresh folder that is the working folder while the object lives; removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() : FPrevious(std::filesystem::current_path()) {
        char pattern[] = "/tmp/quorvel-forms-XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        FPath = pattern;
        std::filesystem::current_path(FPath);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::current_path(FPrevious, ignored);
        std::filesystem::remove_all(FPath, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The names in the folder, sorted.
    QStringList Names() const {
        QStringList names;
        for (const auto& entry : std::filesystem::directory_iterator(FPath))
            names << QString::fromStdString(entry.path().filename().string());
        names.sort();
        return names;
    }

private:
    std::filesystem::path FPrevious;
    std::filesystem::path FPath;
};

// A word list file: the lines, each ended by CR LF.
inline void WriteList(const std::string& name, const QStringList& lines) {
    std::string bytes;
    for (const QString& line : lines)
        bytes += line.toStdString() + "\r\n";
    WriteFile(name, bytes);
}

inline QStringList LinesOf(const TMemo& memo) {
    QStringList lines;
    for (int i = 0; i < memo.LineCount(); ++i)
        lines << memo.Line(i);
    return lines;
}

// Takes the error box's place while it lives and keeps what would have been shown.
class ErrorBoxRecorder {
public:
    struct Shown {
        QString Title;
        QString Message;
    };
    using Action = std::function<void()>;

    // whileShown runs where the box would wait for the user.
    explicit ErrorBoxRecorder(Action whileShown = {}) {
        FPrevious = SetErrorBoxForTesting([this, whileShown](const QString& title, const QString& message) {
            FShown.push_back({title, message});
            if (whileShown)
                whileShown();
        });
    }
    ~ErrorBoxRecorder() { SetErrorBoxForTesting(std::move(FPrevious)); }
    ErrorBoxRecorder(const ErrorBoxRecorder&) = delete;
    ErrorBoxRecorder& operator=(const ErrorBoxRecorder&) = delete;

    const std::vector<Shown>& All() const { return FShown; }
    QStringList Messages() const {
        QStringList messages;
        for (const Shown& shown : FShown)
            messages << shown.Message;
        return messages;
    }

private:
    ErrorBoxFunction FPrevious;
    std::vector<Shown> FShown;
};

} // namespace quorvel::testing
