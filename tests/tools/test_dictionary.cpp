/*
 * Turns small tables held in a test into dictionary and transducer files or text. For dictd, the
 * entry texts are joined in table order and each one's position is noted before the index is
 * sorted, so the index still points into the unsorted data. For Apertium, both builders first cut
 * their strings into symbols with ApertiumSymbols; one then writes XML and has lt-comp compile it,
 * the other returns numbered transitions as text. No state is kept between calls.
 */
#include "tests/tools/test_dictionary.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <tuple>

namespace quorvel::test_kit {

namespace {

// Base 64 with the highest digit first and no padding: 100 is 1 * 64 + 36, so "Bk". The do loop
// runs once even for 0, which gives "A" rather than an empty field.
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
        // Must come before the append, while data.size() is still this entry's start. Offsets and
        // lengths count bytes, not characters.
        index.emplace_back(e.key, data.size(), e.text.size());
        data += e.text;
    }
    // Stable, so entries sharing a key keep their table order.
    std::stable_sort(index.begin(), index.end(),
                     [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
    const DictFiles files{(dir / (name + ".index")).string(), (dir / (name + ".dict.dz")).string()};
    std::ofstream out(files.index, std::ios::binary);
    for (const auto& [key, offset, length] : index)
        out << key << '\t' << DictdNumber(offset) << '\t' << DictdNumber(length) << '\n';
    if (!out.flush())
        throw std::runtime_error("cannot write " + files.index);

    gzFile gz = gzopen(files.data.c_str(), "wb");
    // The result of gzclose counts too, since zlib writes out its remaining data there.
    if (!gz ||
        gzwrite(gz, data.data(), static_cast<unsigned>(data.size())) != static_cast<int>(data.size()) ||
        gzclose(gz) != Z_OK)
        throw std::runtime_error("cannot write " + files.data);
    return files;
}

std::vector<std::string> ApertiumSymbols(const std::string& side) {
    std::vector<std::string> out;
    for (size_t i = 0; i < side.size(); ++i) {
        size_t end = side[i] == '<' ? side.find('>', i) : i;
        // Takes in UTF-8 continuation bytes (10xxxxxx), so "ñ", two bytes long, stays one symbol.
        while (side[i] != '<' && end + 1 < side.size() &&
               (static_cast<unsigned char>(side[end + 1]) & 0xC0) == 0x80)
            ++end;
        out.push_back(side.substr(i, end - i + 1));
        i = end;
    }
    return out;
}

void WriteAnalyser(const std::filesystem::path& bin,
                   const std::vector<std::pair<std::string, std::string>>& forms) {
    std::vector<std::string> tags;
    std::string entries;
    for (const auto& [written, analysis] : forms) {
        std::string right;
        for (const std::string& symbol : ApertiumSymbols(analysis)) {
            if (symbol.size() > 2 && symbol.front() == '<') {
                const std::string tag = symbol.substr(1, symbol.size() - 2);
                // Each tag is declared once, however many forms use it.
                if (std::find(tags.begin(), tags.end(), tag) == tags.end())
                    tags.push_back(tag);
                right += "<s n=\"" + tag + "\"/>";
            } else {
                right += symbol;
            }
        }
        entries += "<e><p><l>" + written + "</l><r>" + right + "</r></p></e>\n";
    }
    std::string dix = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dictionary>\n<alphabet/>\n<sdefs>";
    for (const std::string& tag : tags)
        dix += "<sdef n=\"" + tag + "\"/>";
    dix += "</sdefs>\n<section id=\"main\" type=\"standard\">\n" + entries + "</section>\n</dictionary>\n";
    const std::filesystem::path source = bin.string() + ".dix";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // lt-comp reads it.
    std::ofstream(source, std::ios::binary) << dix;
    const std::string command =
        "lt-comp lr '" + source.string() + "' '" + bin.string() + "' > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("lt-comp could not compile " + source.string());
}

std::string ApertiumSection(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string text, finals;
    // Runs on across pairs, so paths share only state 0. With "en<pr>" and "en" first, the states
    // are 1 to 5, 5 is final, and the next pair starts with 0 to 6.
    int next = 1;
    for (const auto& [left, right] : pairs) {
        int from = 0;
        for (const std::string& s : ApertiumSymbols(left))
            text += std::to_string(from) + "\t" + std::to_string(next) + "\t" + s + "\tε\t0.000000\t\n",
                from = next++;
        for (const std::string& s : ApertiumSymbols(right))
            text += std::to_string(from) + "\t" + std::to_string(next) + "\tε\t" + s + "\t0.000000\t\n",
                from = next++;
        finals += std::to_string(from) + "\t0.000000\n";
    }
    return text + finals;
}

} // namespace quorvel::test_kit
