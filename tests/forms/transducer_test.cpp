// The analyser reader: a small transducer written here byte by byte in the
// compiled format, damaged copies of it, and Debian's English analyser against
// lt-proc's own analyses.
#include "tests/support/scratch_folder.h"
#include "tests/support/whole_files.h"
#include "tools/forms/letter_case.h"
#include "tools/forms/transducer.h"

#include <gtest/gtest.h>

#include <iostream>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace quorvel::forms {
namespace {

using test_kit::ReadWholeFile;
using test_kit::ScratchFolder;
using test_kit::WriteWholeFile;

// Writes a number in one to three bytes, with the two top bits of the first byte telling the
// length. 300 is 0x12C and becomes 0x41 0x2C. Three bytes leave 22 bits for the value, so v must
// stay below 0x400000 or it would run into the length mark.
std::string Number(uint32_t v) {
    if (v < 0x40) {
        return std::string(1, static_cast<char>(v));
    }
    if (v < 0x4000) {
        return {static_cast<char>(0x40 | (v >> 8)), static_cast<char>(v & 0xFF)};
    }
    return {static_cast<char>(0x80 | (v >> 16)), static_cast<char>((v >> 8) & 0xFF),
            static_cast<char>(v & 0xFF)};
}

// Stores the count of code points, not of bytes, and then each one as a Number. "n" becomes 01 40
// 6E, since 0x6E no longer fits into one byte.
std::string Text(std::u32string_view text) {
    std::string out = Number(static_cast<uint32_t>(text.size()));
    for (char32_t c : text) {
        out += Number(c);
    }
    return out;
}

// Eight bytes, of which the last is 1 when weights are stored.
std::string Features(bool weighted) { return std::string(7, '\0') + std::string(1, weighted ? '\1' : '\0'); }

// Tags <n>, <sg>, <pl>; symbols are stored shifted by the tag count.
constexpr uint32_t kTags = 3;
// Letters start above the tags: 'a' (97) is stored as 100.
uint32_t Letter(char32_t c) { return c + kTags; }
// Tags fill the numbers below kNothing in reverse: <n> is 2, <sg> is 1 and <pl> is 0.
uint32_t Tag(int index) { return kTags - 1 - index; }
// Code point 0 shifted like a letter. It stands for the empty side of a pair, so such an arc reads
// no input.
constexpr uint32_t kNothing = kTags;

struct Arc {
    // Position in the analyser's list of symbol pairs.
    uint32_t pair;
    // Steps forward from the arc's own state to its target. An arc leading back has the state
    // count added.
    uint32_t delta;
    std::string weight; // only in weighted sections
};

// Writes one section: name, header, start state, final state, then the arcs of each state. Within
// a state the arcs must be sorted by pair, because only the difference from the previous pair is
// stored: pairs 3 and 6 become 3 and 3. In descending order the unsigned subtraction would wrap.
std::string Section(std::u32string_view name, bool weighted, uint32_t final,
                    const std::vector<std::vector<Arc>>& states) {
    std::string out = Text(name) + "LTTD" + Features(weighted);
    out += Number(0) + Number(1) + Number(final);
    if (weighted) {
        // The length is given because a plain literal would end at its first NUL byte and add
        // nothing.
        out += std::string("\0\0", 2);
    }
    out += Number(static_cast<uint32_t>(states.size()));
    for (const auto& arcs : states) {
        out += Number(static_cast<uint32_t>(arcs.size()));
        uint32_t previous = 0;
        for (const Arc& a : arcs) {
            out += Number(a.pair - previous) + Number(a.delta);
            previous = a.pair;
            if (weighted) {
                out += a.weight;
            }
        }
    }
    return out;
}

// Two sections: "cat" and "cats" (cat<n><sg>, cat<n><pl>), the last state being
// the final one the state count leaves out; and a weighted loop reading "ha",
// "haha", ... whose arc back wraps round past the state count.
std::string SmallAnalyser() {
    std::string out = "LTTB" + Features(false) + Text(U"acht");
    out += Number(kTags) + Text(U"n") + Text(U"sg") + Text(U"pl");
    // Arcs refer to these by position, so a change of order means renumbering the arcs below.
    // "cats" takes 1, 0, 4, 5 and 3: c, a, t, then <n> without input, then s read as <pl>. "cat"
    // ends with 6, which adds <sg> without reading.
    const std::vector<std::pair<uint32_t, uint32_t>> pairs = {
        {Letter('a'), Letter('a')}, {Letter('c'), Letter('c')}, {Letter('h'), Letter('h')},
        {Letter('s'), Tag(2)},      {Letter('t'), Letter('t')}, {kNothing, Tag(0)},
        {kNothing, Tag(1)},
    };
    out += Number(static_cast<uint32_t>(pairs.size()));
    for (auto [input, output] : pairs) {
        out += Number(input) + Number(output);
    }
    out += Number(2);
    // c a t, then <n>, then <sg> or s:<pl> into state 5.
    out += Section(U"main@standard", false, 5,
                   {{{1, 1, ""}}, {{0, 1, ""}}, {{4, 1, ""}}, {{5, 1, ""}}, {{3, 1, ""}, {6, 1, ""}}});
    // h a, and from state 2 back to 1 on h: (1 - 2) wrapped by the count 3 is 2.
    const std::string zero("\0\0", 2);
    const std::string one("\xC4\0\0\x08\0\x01", 6);
    out += Section(U"laugh@standard", true, 2, {{{2, 1, one}}, {{0, 1, zero}}, {{2, 2, zero}}});
    return out;
}

// A word counts only if its last letter leads to a final state. "ca" and "hah" stop before one,
// "catss" finds no arc for its last letter, and the empty word never leaves the start state.
// "CATS" follows the small letters' arcs and gives the small form.
TEST(TransducerTest, AnalysesWordsOfAHandMadeAnalyser) {
    const Transducer t = Transducer::FromBytes(SmallAnalyser());
    EXPECT_EQ(t.SectionCount(), 2u);
    EXPECT_EQ(t.Analyses("cats"), std::vector<std::string>{"cat<n><pl>"});
    EXPECT_EQ(t.Analyses("cat"), std::vector<std::string>{"cat<n><sg>"});
    EXPECT_EQ(t.Analyses("CATS"), std::vector<std::string>{"cat<n><pl>"});
    EXPECT_EQ(t.Analyses("hahaha"), std::vector<std::string>{"hahaha"});
    EXPECT_TRUE(t.Analyses("ca").empty());
    EXPECT_TRUE(t.Analyses("catss").empty());
    EXPECT_TRUE(t.Analyses("hah").empty());
    EXPECT_TRUE(t.Analyses("").empty());
}

TEST(TransducerTest, RefusesEveryShortenedOrDamagedCopy) {
    // Tries every prefix, from no bytes at all to one byte short, so the reader must notice the
    // end inside each kind of field. One byte too many is refused as well.
    const std::string good = SmallAnalyser();
    for (size_t length = 0; length < good.size(); ++length) {
        EXPECT_THROW(Transducer::FromBytes(good.substr(0, length)), ETransducerFormat) << "cut at " << length;
    }
    EXPECT_THROW(Transducer::FromBytes(good + "x"), ETransducerFormat);
    std::string renamed = good;
    renamed[0] = 'X';
    EXPECT_THROW(Transducer::FromBytes(renamed), ETransducerFormat);
}

TEST(TransducerTest, ReportsAFileThatCannotBeRead) {
    ScratchFolder folder;
    // Written out instead of EXPECT_THROW because the message is checked too: it must name the
    // file.
    try {
        Transducer::FromFile(folder / "none.automorf.bin");
        FAIL() << "no exception";
    } catch (const ETransducerFormat& e) {
        EXPECT_NE(std::string(e.what()).find("none.automorf.bin"), std::string::npos) << e.what();
    }
}

// Takes a copy to sort, so that the order in which analyses are listed does not count.
std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

struct LtProcCase {
    const char* file;
    // Used only in the message that says what is not installed.
    const char* package;
    std::vector<std::string> words;
};

// Debian's analysers, the weighted English one among them, give lt-proc's
// analyses word for word; lt-proc writes the dictionary form in the word's
// case, so both are compared lower-cased.
TEST(TransducerTest, GivesLtProcsAnalysesOnDebiansAnalysers) {
    // The shell's command -v ends with 0 only if the program is found; its output is thrown away.
    if (std::system("command -v lt-proc > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "lt-proc is missing: install the Debian package lttoolbox";
    }
    const std::vector<LtProcCase> cases = {
        {"/usr/share/apertium/apertium-eng-cat/eng-cat.automorf.bin",
         "apertium-eng-cat",
         {"went",    "houses", "mice", "better",  "children", "took",   "Went",    "HOUSES",
          "don't",   "leaves", "was",  "bought",  "studies",  "geese",  "running", "stores",
          "best",    "can",    "oxen", "fastest", "worse",    "has",    "lives",   "saw",
          "thought", "cities", "is",   "women",   "quickly",  "written"}},
        {"/usr/share/apertium/apertium-eng-spa/eng-spa.automorf.bin",
         "apertium-eng-spa",
         {"went", "houses", "mice", "better", "Went", "don't", "leaves", "oxen", "worse", "written"}},
        {"/usr/share/apertium/apertium-fra-cat/fra-cat.automorf.bin",
         "apertium-fra-cat",
         {"maisons", "yeux", "suis", "allé", "chevaux", "belles", "Écrit", "aujourd'hui"}},
        {"/usr/share/apertium/apertium-swe-nor/swe-nob.automorf.bin",
         "apertium-swe-nor",
         {"husen", "gick", "böcker", "större", "bättre", "Barnen", "äpplen", "fötter"}},
    };
    size_t compared = 0;
    for (const LtProcCase& c : cases) {
        if (!test_kit::Exists(c.file)) {
            std::cout << "not compared: " << c.file << " is missing (Debian package " << c.package << ")\n";
            continue;
        }
        const Transducer t = Transducer::FromFile(c.file);
        ScratchFolder folder;
        std::string input;
        for (const std::string& w : c.words) {
            input += w + "\n";
        }
        // One word per line, so that the n-th line of the output belongs to the n-th word.
        WriteWholeFile(folder / "in.txt", input);
        // The / binds tighter than the +, so each path is put together before it joins the
        // command.
        const std::string command =
            std::string("lt-proc -a ") + c.file + " < " + folder / "in.txt" + " > " + folder / "out.txt";
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::istringstream lines(ReadWholeFile(folder / "out.txt"));
        std::string line;
        size_t index = 0;
        // The check of index keeps c.words[index] in range should there be more lines than words.
        while (std::getline(lines, line) && index < c.words.size()) {
            // ^word/analysis/analysis$
            ASSERT_GE(line.size(), 2u);
            std::vector<std::string> expected;
            // Cuts off the ^ in front and the $ at the end. The first part is the word itself and
            // is read only to be passed over.
            std::istringstream parts(line.substr(1, line.size() - 2));
            std::string part;
            std::getline(parts, part, '/');
            while (std::getline(parts, part, '/')) {
                if (!part.starts_with('*')) { // lt-proc's mark of an unknown word
                    expected.push_back(LowerCase(part));
                }
            }
            std::vector<std::string> got;
            for (const std::string& a : t.Analyses(c.words[index])) {
                got.push_back(LowerCase(a));
            }
            EXPECT_EQ(Sorted(got), Sorted(expected)) << c.words[index] << " in " << c.file;
            ++index;
        }
        // Catches output with fewer lines than words, which the loop alone would let pass.
        EXPECT_EQ(index, c.words.size()) << c.file;
        ++compared;
    }
    if (compared == 0) {
        GTEST_SKIP() << "none of the analysers is installed";
    }
}

} // namespace
} // namespace quorvel::forms
