/*
 * Puts word lists on disk and tells whether one can still be recovered from a folder.
 * ScratchFolder and WorkingFolder undo their effect in their destructors. ListSurvives ties the
 * functions together: it reads the entries Listing names until one equals the list or passes
 * DecryptsTo. It joins folder and name as they stand, so the folder must end in "/".
 */
#include "tests/reliability/list_files.h"

#include "bfh/TBFH.h"
#include "platform/stream.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace quorvel::reliability {

ScratchFolder::ScratchFolder() {
    const fs::path base = ::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "quorvel-reliability-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so pattern holds the real folder name afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a scratch folder");
    FPath = pattern + "/";
}

ScratchFolder::~ScratchFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the process.
    std::error_code ignored;
    fs::remove_all(FPath, ignored);
}

void ScratchFolder::Empty() const {
    for (const auto& entry : fs::directory_iterator(FPath))
        fs::remove_all(entry.path());
}

// FPrevious is set before the body runs; if the change of folder throws, there is nothing to
// restore.
WorkingFolder::WorkingFolder(const std::string& folder) : FPrevious(fs::current_path().string()) {
    fs::current_path(folder);
}

WorkingFolder::~WorkingFolder() {
    std::error_code ignored;
    fs::current_path(FPrevious, ignored);
}

std::string MakeWordList(size_t bytes, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::uniform_int_distribution<int> length(2, 12);
    std::string list;
    // A line is at most 12 + 1 + 12 + 2 = 27 bytes, so the list overshoots by 26 at most and never
    // outgrows this reserve.
    list.reserve(bytes + 64);
    while (list.size() < bytes) {
        for (int n = length(random); n > 0; --n)
            list += static_cast<char>(letter(random));
        list += '\t';
        for (int n = length(random); n > 0; --n)
            list += static_cast<char>(letter(random));
        list += "\r\n";
    }
    return list;
}

std::string ReadFile(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + fileName);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& fileName, const std::string& bytes) {
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Small writes can wait in the stream's buffer, so a failure may show only at the flush; a
    // failed open also ends here.
    if (!out.flush())
        throw std::runtime_error("cannot write " + fileName);
}

std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Describe(const std::vector<std::string>& names) {
    std::string out = "{";
    for (const auto& name : names)
        out += (out.size() > 1 ? ", " : "") + name;
    return out + "}";
}

bool DecryptsTo(const std::string& container, const std::string& list) {
    TBFH bfh;
    TMemoryStream source(container);
    TMemoryStream dest;
    // The sizes are compared before std::equal, which reads list.size() bytes from dest without a
    // bound of its own.
    return bfh.DecryptStream(source, dest) && bfh.OriginalSize() == static_cast<int32_t>(list.size()) &&
           dest.Bytes().size() == list.size() && std::equal(list.begin(), list.end(), dest.Bytes().begin());
}

bool ListSurvives(const std::string& folder, const std::string& list) {
    for (const std::string& name : Listing(folder)) {
        const std::string bytes = ReadFile(folder + name);
        if (bytes == list || DecryptsTo(bytes, list))
            return true;
    }
    return false;
}

} // namespace quorvel::reliability
