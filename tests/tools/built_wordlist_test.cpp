// The lists that the build made from the installed FreeDict dictionaries:
// the English-German list's size class and the form of every line, and what
// a user relies on in every list: a line of its own for everyday words, that
// line first in a search, text a keyboard can type, and German main senses
// at the start of their line.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The C library's converter as an independent judge of UTF-8.
bool IsValidUtf8(const std::string& s) {
    iconv_t cd = iconv_open("UTF-8", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    std::string copy = s;
    char* in = copy.data();
    size_t inLeft = copy.size();
    std::string out(copy.size() * 2 + 4, '\0');
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const bool ok = iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) && inLeft == 0;
    iconv_close(cd);
    return ok;
}

// The folder of the built lists, and that of the test's word tables.
const std::string kListDir = QUORVEL_WORDLIST_DIR;
const std::string kFixtures = QUORVEL_TOOLS_TEST_DIR;

// "headword - translation, ...": both sides present, single blanks, no
// control characters and no tags left.
bool HasListForm(const std::string& line) {
    const size_t dash = line.find(" - ");
    if (dash == 0 || dash == std::string::npos || dash + 3 >= line.size())
        return false;
    if (line.front() == ' ' || line.back() == ' ' || line.find("  ") != std::string::npos)
        return false;
    for (unsigned char c : line)
        if (c < 0x20 || c == 0x7F)
            return false;
    for (const char* tag : {"<masc>", "<fem>", "<neut>", "<pl>", "<adj>", "<v>", "<n>"})
        if (line.find(tag) != std::string::npos)
            return false;
    return true;
}

TEST(BuiltWordlist, EnglishGermanHasSeveralHundredThousandWellFormedLines) {
    std::ifstream list(kListDir + "/engger.txt", std::ios::binary);
    ASSERT_TRUE(list) << "missing " << kListDir << "/engger.txt";
    size_t lines = 0;
    std::string line;
    while (std::getline(list, line)) {
        ++lines;
        ASSERT_TRUE(IsValidUtf8(line)) << "line " << lines << " is not UTF-8";
        ASSERT_TRUE(HasListForm(line)) << "line " << lines << ": " << line;
    }
    EXPECT_GE(lines, 200000u);
    EXPECT_LE(lines, 900000u);
}

// The lists built, by pair name ("engspa,engfre,...").
std::vector<std::string> BuiltPairs() {
    std::vector<std::string> pairs;
    std::istringstream names(QUORVEL_BUILT_PAIRS);
    for (std::string name; std::getline(names, name, ',');)
        if (!name.empty())
            pairs.push_back(name);
    return pairs;
}

// A list or table that is not there fails the test that reads it, rather
// than passing as an empty one.
std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    if (!in) {
        ADD_FAILURE() << "missing " << path;
        return lines;
    }
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The headword without the forms that may follow it: "come (came, come)".
std::string OwnWord(const std::string& line) {
    std::string head = line.substr(0, line.find(" - "));
    if (!head.empty() && head.back() == ')') {
        const size_t open = head.find(" (");
        if (open != std::string::npos)
            head.resize(open);
    }
    return head;
}

// For each word, the place of its own line; absent when there is none.
std::map<std::string, size_t> OwnLines(const std::vector<std::string>& lines) {
    std::map<std::string, size_t> own;
    for (size_t i = 0; i < lines.size(); ++i)
        own.emplace(OwnWord(lines[i]), i);
    return own;
}

TEST(BuiltWordlists, EveryPairHasItsOwnLineForEverydayWords) {
    const std::vector<std::string> words = ReadLines(kFixtures + "/everyday_words.txt");
    ASSERT_GE(words.size(), 300u);
    size_t found = 0, asked = 0;
    for (const std::string& pair : BuiltPairs()) {
        const auto own = OwnLines(ReadLines(kListDir + "/" + pair + ".txt"));
        std::string missing;
        size_t here = 0;
        for (const std::string& w : words) {
            if (own.count(w))
                ++here;
            else
                missing += " " + w;
        }
        EXPECT_GE(here * 100, words.size() * 90)
            << pair << ": " << here << " of " << words.size() << "; missing:" << missing;
        found += here;
        asked += words.size();
    }
    // Over the ten pairs together. Debian's dictionaries lack some everyday
    // words altogether (Italian, Swedish; Norwegian has no reverse dictionary).
    EXPECT_GE(found * 1000, asked * 970) << found << " of " << asked;
}

TEST(BuiltWordlists, SearchShowsTheWordsOwnLineFirst) {
    const std::vector<std::string> words = ReadLines(kFixtures + "/everyday_words.txt");
    for (const std::string& pair : BuiltPairs()) {
        const std::vector<std::string> lines = ReadLines(kListDir + "/" + pair + ".txt");
        const auto own = OwnLines(lines);
        for (const std::string& w : words) {
            const auto it = own.find(w);
            if (it == own.end())
                continue;
            // The search lists the lines that begin with the term first, in list order.
            const auto first = std::find_if(lines.begin(), lines.end(),
                                            [&](const std::string& l) { return l.starts_with(w); });
            EXPECT_EQ(static_cast<size_t>(first - lines.begin()), it->second)
                << pair << ": " << w << " shows " << *first;
        }
    }
}

TEST(BuiltWordlists, HoldOnlyTextAKeyboardTypesAndNoMarkup) {
    for (const std::string& pair : BuiltPairs()) {
        size_t lineNo = 0;
        for (const std::string& line : ReadLines(kListDir + "/" + pair + ".txt")) {
            ++lineNo;
            ASSERT_EQ(line.find("\u2010"), std::string::npos) << pair << ":" << lineNo << ": " << line;
            ASSERT_EQ(line.find("}}"), std::string::npos) << pair << ":" << lineNo << ": " << line;
            for (size_t i = 0; i + 1 < line.size(); ++i) // U+0080..U+009F
                ASSERT_FALSE(line[i] == '\xC2' && static_cast<unsigned char>(line[i + 1]) < 0xA0)
                    << pair << ":" << lineNo << ": " << line;
        }
    }
}

// "etw. nehmen", "Haus {n}", "[Br.] Haus" all name the word itself.
std::string PlainTranslation(const std::string& item) {
    std::string out;
    int depth = 0;
    for (char c : item) {
        if (c == '[' || c == '{' || c == '(')
            ++depth;
        if (depth == 0)
            out += c;
        if ((c == ']' || c == '}' || c == ')') && depth > 0)
            --depth;
    }
    std::istringstream words(out);
    std::string word, plain;
    while (words >> word)
        if (word != "etw." && word != "jdn." && word != "jdm." && word != "sich")
            plain += (plain.empty() ? "" : " ") + word;
    return plain;
}

TEST(BuiltWordlists, GermanMainSenseAmongTheFirstThree) {
    const std::vector<std::string> lines = ReadLines(kListDir + "/engger.txt");
    const auto own = OwnLines(lines);
    size_t good = 0, asked = 0;
    std::string misses;
    for (const std::string& row : ReadLines(kFixtures + "/german_main_senses.txt")) {
        const size_t blank = row.find(' ');
        const std::string english = row.substr(0, blank), german = row.substr(blank + 1);
        ++asked;
        const auto it = own.find(english);
        if (it == own.end())
            continue;
        std::istringstream items(lines[it->second].substr(lines[it->second].find(" - ") + 3));
        std::string item;
        for (int k = 0; k < 3 && std::getline(items, item, ','); ++k) {
            if (PlainTranslation(item) == german) {
                ++good;
                break;
            }
            if (k == 2)
                misses += " " + english;
        }
    }
    ASSERT_GE(asked, 40u);
    EXPECT_GE(good * 100, asked * 85) << good << " of " << asked << "; not in the first three:" << misses;
}

} // namespace
