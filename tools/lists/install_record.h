// The record, kept beside the user's containers, of the installed lists they
// came from: digests of plain lists only, so an unchanged list is told from a
// changed one without a plain list on disk, and a start with nothing newly
// installed needs no decryption.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace quorvel::lists_tool {

// The record's file in the data folder.
inline constexpr const char* kRecordName = "installed-lists";

struct PairRecord {
    // The installed list the user's container was last given; empty when the
    // container holds a list that did not come from the installed ones.
    std::string given;
    // The installed container last looked at: its list, and its size and
    // change time (nanoseconds), which tell at a glance whether it is still the
    // same file.
    std::string installed;
    int64_t installedSize = -1;
    int64_t installedChanged = -1;
    // A newer installed list the user was told of and kept their own instead.
    std::string told;
};

struct InstallRecord {
    bool found = false;                      // false: no record yet (a first start, or an older install)
    std::map<std::string, PairRecord> pairs; // by the pair's file stem ("engspa")
};

// A missing file gives an empty record; lines it cannot read are left out, so a
// damaged record makes the pairs concerned look unknown, never changed.
InstallRecord ReadInstallRecord(const std::string& fileName);
// The record as its file holds it.
std::string RecordText(const InstallRecord& record);
// Written aside, flushed and renamed into place: a crash leaves the old record or the new.
void WriteInstallRecord(const std::string& fileName, const InstallRecord& record);

} // namespace quorvel::lists_tool
