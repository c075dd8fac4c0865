/*
 * Keeps the install record as a text file with one line of six space-separated fields per pair.
 * Reading drops a line that does not fit and goes on with the next, while writing builds the whole
 * text first and hands it to PutInPlace.
 */
#include "tools/lists/install_record.h"

#include "tools/lists/durable_files.h"

#include <fstream>
#include <sstream>

namespace quorvel::lists_tool {

namespace {

constexpr const char* kHeading =
    "# Quorvel: the installed word lists your lists came from; kept by the launcher";

// An empty digest is written as a dash, because fields are split at spaces and an empty one would
// shift those after it.
std::string Field(const std::string& digest) { return digest.empty() ? "-" : digest; }
std::string Digest(const std::string& field) { return field == "-" ? std::string() : field; }

bool IsDigest(const std::string& field) {
    return field.size() == 64 && field.find_first_not_of("0123456789abcdef") == std::string::npos;
}

} // namespace

InstallRecord ReadInstallRecord(const std::string& fileName) {
    InstallRecord record;
    std::ifstream in(fileName);
    if (!in)
        return record;
    // Set once the file opens, even if no line in it can be used; a pair whose line was dropped is
    // simply absent from the map.
    record.found = true;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string stem, given, installed, told;
        PairRecord pair;
        if (!(fields >> stem >> given >> installed >> pair.installedSize >> pair.installedChanged >> told))
            continue;
        // The installed digest must be present; the other two may be a dash.
        if ((given != "-" && !IsDigest(given)) || !IsDigest(installed) || (told != "-" && !IsDigest(told)))
            continue;
        pair.given = Digest(given);
        pair.installed = installed;
        pair.told = Digest(told);
        // If a stem occurs twice, the later line wins.
        record.pairs[stem] = pair;
    }
    return record;
}

std::string RecordText(const InstallRecord& record) {
    std::ostringstream out;
    out << kHeading << "\n# pair, list given, installed list, its size and change time, newer list told of\n";
    // The map gives the pairs in order of their stems, so equal records give equal texts;
    // UpdateLists compares these to decide whether to write.
    for (const auto& [stem, pair] : record.pairs)
        out << stem << ' ' << Field(pair.given) << ' ' << pair.installed << ' ' << pair.installedSize << ' '
            << pair.installedChanged << ' ' << Field(pair.told) << '\n';
    return out.str();
}

void WriteInstallRecord(const std::string& fileName, const InstallRecord& record) {
    const std::string text = RecordText(record);
    PutInPlace(fileName, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, Placing::Replace);
}

} // namespace quorvel::lists_tool
