#include "tests/tools/test_dictionary.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <tuple>

namespace quorvel::test_kit {

namespace {

std::string DictdNumber(size_t n) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string s;
    do {
        s.insert(s.begin(), kDigits[n % 64]);
        n /= 64;
    } while (n);
    return s;
}

} // namespace

DictFiles WriteDictionary(const std::filesystem::path& dir, const std::string& name,
                          const std::vector<DictEntry>& entries) {
    std::string data;
    std::vector<std::tuple<std::string, size_t, size_t>> index;
    for (const DictEntry& e : entries) {
        index.emplace_back(e.key, data.size(), e.text.size());
        data += e.text;
    }
    std::stable_sort(index.begin(), index.end(),
                     [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
    const DictFiles files{(dir / (name + ".index")).string(), (dir / (name + ".dict.dz")).string()};
    std::ofstream out(files.index, std::ios::binary);
    for (const auto& [key, offset, length] : index)
        out << key << '\t' << DictdNumber(offset) << '\t' << DictdNumber(length) << '\n';
    if (!out.flush())
        throw std::runtime_error("cannot write " + files.index);

    gzFile gz = gzopen(files.data.c_str(), "wb");
    if (!gz ||
        gzwrite(gz, data.data(), static_cast<unsigned>(data.size())) != static_cast<int>(data.size()) ||
        gzclose(gz) != Z_OK)
        throw std::runtime_error("cannot write " + files.data);
    return files;
}

} // namespace quorvel::test_kit
