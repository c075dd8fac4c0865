/*
 * Reads and writes files in binary mode so that no byte is translated, and lists folders in a
 * fixed order. Failures of streams and listings become std::runtime_error naming the path.
 */
#include "tests/support/whole_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace quorvel::test_kit {

std::string ReadWholeFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + name);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The iterators stop at a read error just as they do at the end of the file; bad() tells the
    // two apart.
    if (in.bad())
        throw std::runtime_error("cannot read " + name);
    return bytes;
}

void WriteWholeFile(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    // After a failed open this writes nothing and the stream stays failed, so the one check below
    // covers opening too.
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A full disk shows only when the buffer goes out.
    if (!out.flush())
        throw std::runtime_error("cannot write " + name);
}

std::vector<std::string> SortedNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
        names.push_back(entry->path().filename().string());
    if (error)
        throw std::runtime_error("cannot list " + folder + ": " + error.message());
    // The file system gives entries in no particular order.
    std::sort(names.begin(), names.end());
    return names;
}

bool Exists(const std::string& name) { return std::filesystem::exists(name); }

} // namespace quorvel::test_kit
