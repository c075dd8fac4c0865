// Files as the window tests see them: the windows load and save by bare names,
// so each test runs inside a scratch folder of its own; lists and listings come
// as QStringList, which QCOMPARE prints in full when they differ.
#pragma once

#include "app/memo/TMemo.h"
#include "tests/support/child_lock.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/whole_files.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace quorvel::test_kit {

// A scratch folder that is the working folder while it lives.
inline const ScratchOptions kWorkingFolder{.where = "", .enter = true};

inline QStringList Listed(const std::vector<std::string>& names) {
    QStringList list;
    for (const std::string& name : names)
        list << QString::fromStdString(name);
    return list;
}

// A word list file: the lines, each ended by CR LF.
inline void WriteList(const std::string& name, const QStringList& lines) {
    std::string bytes;
    for (const QString& line : lines)
        bytes += line.toStdString() + "\r\n";
    WriteWholeFile(name, bytes);
}

inline QStringList LinesOf(const TMemo& memo) {
    QStringList lines;
    for (int i = 0; i < memo.LineCount(); ++i)
        lines << memo.Line(i);
    return lines;
}

} // namespace quorvel::test_kit
