#pragma once
// The project's own table of the everyday translations of common English
// words, one file per list: the dictionaries' order often puts a side sense
// first ("wet - vlhký" before "mokrý") and some lack the word a learner looks
// up ("thirsty"). Each line is
//
//     english<TAB>translation, translation, translation
//
// with one to three translations, commonest sense first, a noun's gender tag
// after it ("casa {f}"); "#" starts a comment line, and a word with nothing
// after the tab has no entry. A second tab may follow with items that the
// dictionaries give the word but that translate none of its senses
// ("house<TAB>maison {f}<TAB>caméra"): they leave its line. A line with
// no translations only names such items, for a word the table gives no
// everyday translation ("hand<TAB><TAB>handväska").
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::wordlist {

struct EverydayTranslation {
    std::string text;        // without its gender tag, but a plural's tags stay ("cheveux {m} {pl}")
    std::uint8_t gender = 0; // a bit of Gender, 0 for none
};

struct EverydayWord {
    std::string english;
    std::vector<EverydayTranslation> translations;
    std::vector<std::string> wrong; // translations that leave the line
};

// Reads a table; a file that cannot be read, or a line that is not of the
// form above (no tab, an empty or bracketed translation, more than three, an
// unknown tag, a wrong item that is also a translation), is a
// ConversionError naming the file and line.
std::vector<EverydayWord> ReadEverydayTable(const std::string& path);

} // namespace quorvel::wordlist
