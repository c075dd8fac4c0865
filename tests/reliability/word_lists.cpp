/*
 * Generates repeatable word lists and checks whether a folder still holds one. ListSurvives tries
 * the entries in turn, first as plain bytes and then through DecryptsTo, and stops at the first
 * match.
 */
#include "tests/reliability/word_lists.h"

#include "bfh/TBFH.h"
#include "platform/stream.h"
#include "tests/support/whole_files.h"

#include <algorithm>
#include <random>
#include <unistd.h>

namespace quorvel::test_kit {

ScratchOptions InMemory(bool enter) {
    ScratchOptions options;
    // Without a writable /dev/shm, where keeps the default ScratchOptions gives it.
    if (::access("/dev/shm", W_OK) == 0)
        options.where = "/dev/shm";
    options.enter = enter;
    return options;
}

std::string MakeWordList(size_t bytes, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::uniform_int_distribution<int> length(2, 12);
    std::string list;
    list.reserve(bytes + 64);
    // The size is tested only between lines, so the list ends on a whole line: asking for 100
    // bytes gives 100 to 126, and asking for 0 gives an empty list.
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
    // Both sides are compared as unsigned bytes: where char is signed, 0xE1 would be -31 in list
    // but 225 in dest.
    return bfh.DecryptStream(source, dest) && bfh.OriginalSize() == static_cast<int32_t>(list.size()) &&
           dest.Bytes().size() == list.size() &&
           std::equal(list.begin(), list.end(), dest.Bytes().begin(),
                      [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; });
}

bool ListSurvives(const std::string& folder, const std::string& list) {
    // "lists" becomes "lists/", while an empty folder stays empty, since adding "/" would turn
    // relative names into paths from the root.
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    for (const std::string& name : SortedNames(folder)) {
        const std::string bytes = ReadWholeFile(prefix + name);
        if (bytes == list || DecryptsTo(bytes, list))
            return true;
    }
    return false;
}

} // namespace quorvel::test_kit
