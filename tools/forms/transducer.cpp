/*
 * Loads a compiled analyser into flat tables and runs words through it. FromBytes reads the file
 * strictly in order through ByteReader, since each part's place is known only once the part before
 * it is read, and joins the sections into one numbering of states. Analyses then starts in every
 * section's initial state and moves a set of paths through the word letter by letter, each path
 * carrying the symbols written so far. Paths that stand in a final state after the last letter
 * become text through AppendSymbol. The search relies on each state's arcs being sorted by input,
 * which loading sees to.
 */
#include "tools/forms/transducer.h"

#include "tools/forms/letter_case.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace quorvel::forms {

namespace {

// Bounds on one word's search, against a damaged file's loops of empty arcs.
constexpr size_t kMaxPaths = 4096;
// Checked only on arcs that read nothing; the others add at most one symbol per letter of the
// word.
constexpr size_t kMaxOutput = 256;

// A cursor over bytes it does not own, which must outlive it. Reading past the end throws, so the
// parsing code needs no end checks of its own.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : FBytes(bytes) {}

    uint8_t Byte() {
        if (FPos >= FBytes.size()) {
            throw ETransducerFormat("the analyser file is cut short");
        }
        return static_cast<uint8_t>(FBytes[FPos++]);
    }

    // The top two bits of the first byte count the bytes that follow.
    uint32_t Number() {
        // For example 0x41 0x2C: the top bits 01 announce one more byte, the low six give 1, and 1
        // * 256 + 0x2C is 300. The largest value has 30 bits.
        const uint8_t first = Byte();
        uint32_t value = first & 0x3F;
        for (int more = first >> 6; more > 0; --more) {
            value = (value << 8) | Byte();
        }
        return value;
    }

    std::u32string Text() {
        const uint32_t length = Number();
        // Checked before the reserve, so that a damaged length cannot ask for memory out of
        // proportion to the file.
        Need(length);
        std::u32string text;
        text.reserve(length);
        for (uint32_t i = 0; i < length; ++i) {
            text.push_back(Number());
        }
        return text;
    }

    void Expect(std::string_view magic) {
        Need(magic.size());
        if (FBytes.substr(FPos, magic.size()) != magic) {
            throw ETransducerFormat("not an analyser file (no " + std::string(magic) + " mark)");
        }
        FPos += magic.size();
    }

    uint64_t BigEndian64() {
        uint64_t value = 0;
        for (int i = 0; i < 8; ++i) {
            value = (value << 8) | Byte();
        }
        return value;
    }

    // A weight: a mantissa, whose long form is a count byte (0xC0 + n) and n
    // bytes, and an exponent. Analysis does not rank by weight, so it is skipped.
    void SkipWeight() {
        // Only looked at, not taken: in a mantissa 0xC5 means five bytes follow, while Number
        // would read the same byte as the start of a four-byte number.
        const auto first = static_cast<uint8_t>(Peek());
        if (first >= 0xC0) {
            Byte();
            Need(first & 0x3F);
            FPos += first & 0x3F;
        } else {
            Number();
        }
        Number();
    }

    // Each coded item takes at least one byte: a count beyond what is left is damage.
    void Need(size_t count) const {
        // Compared by subtraction, as FPos + count could overflow; FPos never passes the size, so
        // the difference cannot wrap.
        if (count > FBytes.size() - FPos) {
            throw ETransducerFormat("the analyser file is cut short");
        }
    }

    bool AtEnd() const { return FPos == FBytes.size(); }

private:
    char Peek() const {
        if (FPos >= FBytes.size()) {
            throw ETransducerFormat("the analyser file is cut short");
        }
        return FBytes[FPos];
    }

    std::string_view FBytes;
    size_t FPos = 0;
};

constexpr uint64_t kWeighted = 1;

} // namespace

Transducer Transducer::FromBytes(std::string_view bytes) {
    ByteReader in(bytes);
    in.Expect("LTTB");
    // The file's features are not looked at, but must be read to reach what follows.
    in.BigEndian64();
    in.Text(); // the letters of words, which only tokenising running text needs

    Transducer t;
    const uint32_t tagCount = in.Number();
    in.Need(tagCount);
    t.FTags.reserve(tagCount);
    for (uint32_t i = 0; i < tagCount; ++i) {
        // Appended, not "<" + ...: g++ 12 warns falsely (-Wrestrict) on that form.
        std::string tag(1, '<');
        tag += EncodeUtf8(in.Text());
        tag += '>';
        t.FTags.push_back(std::move(tag));
    }

    // Symbols are stored shifted by the tag count, tags being negative.
    const uint32_t pairCount = in.Number();
    in.Need(pairCount);
    std::vector<std::pair<int32_t, int32_t>> pairs;
    pairs.reserve(pairCount);
    auto symbol = [&] {
        // With 100 tags a stored 99 becomes -1, the first tag, 100 becomes 0, nothing, and 197
        // becomes 97, the letter a. The sum is done in 64 bits because it can go below zero.
        const int64_t s = static_cast<int64_t>(in.Number()) - tagCount;
        if (s < -static_cast<int64_t>(tagCount)) {
            throw ETransducerFormat("the analyser file names a tag it does not have");
        }
        return static_cast<int32_t>(s);
    };
    for (uint32_t i = 0; i < pairCount; ++i) {
        // Two statements, because the order in which a call's arguments are evaluated is not fixed
        // and the input comes first in the file.
        const int32_t input = symbol();
        const int32_t output = symbol();
        pairs.emplace_back(input, output);
    }

    // About one arc per two bytes; the exact count is only known at the end.
    t.FArcs.reserve(bytes.size() / 2);
    const uint32_t sectionCount = in.Number();
    in.Need(sectionCount);
    for (uint32_t section = 0; section < sectionCount; ++section) {
        in.Text(); // its name, such as "main@standard"
        in.Expect("LTTD");
        const bool weighted = (in.BigEndian64() & kWeighted) != 0;
        const uint32_t initial = in.Number();
        const uint32_t finalCount = in.Number();
        in.Need(finalCount);
        std::vector<uint32_t> finals;
        uint32_t final = 0;
        for (uint32_t i = 0; i < finalCount; ++i) {
            // Stored as steps from the one before: 3, 2, 4 stand for the states 3, 5 and 9.
            final += in.Number();
            finals.push_back(final);
            if (weighted) {
                in.SkipWeight();
            }
        }
        const uint32_t stateCount = in.Number();
        in.Need(stateCount);
        // A section's states are 0..stateCount: the last, when used, is a final
        // state without arcs, which the count leaves out.
        const auto base = static_cast<uint32_t>(t.FFinal.size());
        if (initial > stateCount) {
            throw ETransducerFormat("the analyser file starts in a state it does not have");
        }
        // A section's own numbers are shifted by base: if the first has a state count of 10 it
        // takes 0 to 10, and the second begins at 11.
        t.FInitials.push_back(base + initial);
        t.FFinal.resize(base + stateCount + 1, 0);
        for (uint32_t f : finals) {
            if (f > stateCount) {
                throw ETransducerFormat("the analyser file ends in a state it does not have");
            }
            t.FFinal[base + f] = 1;
        }
        for (uint32_t state = 0; state <= stateCount; ++state) {
            t.FFirstArc.push_back(static_cast<uint32_t>(t.FArcs.size()));
            // The file holds no arc count for this last state, but it still needs its entry in
            // FFirstArc to keep that in step with FFinal.
            if (state == stateCount) {
                break;
            }
            const uint32_t arcCount = in.Number();
            in.Need(arcCount);
            // Pair indexes are steps too, starting again from 0 in each state.
            uint32_t pair = 0;
            for (uint32_t i = 0; i < arcCount; ++i) {
                pair += in.Number();
                // Targets are relative, wrapping round past the state count.
                uint64_t target = static_cast<uint64_t>(state) + in.Number();
                // With a state count of 10, state 8 and a step of 5 give 13, which wraps to 3; a
                // step of 2 gives 10, the last state, and does not wrap. A target still too large
                // after one wrap is refused below.
                if (target > stateCount) {
                    target -= stateCount;
                }
                if (pair >= pairs.size() || target > stateCount) {
                    throw ETransducerFormat("the analyser file has an arc it cannot follow");
                }
                if (weighted) {
                    in.SkipWeight();
                }
                t.FArcs.push_back(
                    {pairs[pair].first, pairs[pair].second, base + static_cast<uint32_t>(target)});
            }
            // Mostly a few arcs, often in order already: an insertion sort, stable
            // so that readings keep the file's order, and free of allocations.
            const auto begin = t.FArcs.begin() + t.FFirstArc.back();
            // Analyses finds arcs by binary search, so inputs 97, 0, 97 must become 0, 97, 97.
            for (auto i = begin; i != t.FArcs.end(); ++i) {
                const Arc arc = *i;
                auto j = i;
                for (; j != begin && (j - 1)->input > arc.input; --j) {
                    *j = *(j - 1);
                }
                *j = arc;
            }
        }
    }
    // The closing entry lets the last state's arcs end at FFirstArc[state + 1] like those of the
    // others.
    t.FFirstArc.push_back(static_cast<uint32_t>(t.FArcs.size()));
    if (!in.AtEnd()) {
        throw ETransducerFormat("the analyser file has bytes after its last section");
    }
    return t;
}

Transducer Transducer::FromFile(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary | std::ios::ate);
    // The file is opened at its end, so the position is its size. A file that did not open gives
    // -1, taken as 0 here and reported by the check below.
    std::string bytes(static_cast<size_t>(std::max<std::streamoff>(0, file.tellg())), '\0');
    file.seekg(0);
    if (!file || !file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        throw ETransducerFormat("cannot read " + fileName);
    }
    try {
        // The tables copy what they need, so the result does not depend on bytes, which ends with
        // this call.
        return FromBytes(bytes);
    } catch (const ETransducerFormat& e) {
        throw ETransducerFormat(fileName + ": " + e.what());
    }
}

// Writes a letter as UTF-8 or a tag by name: -1 is FTags[0], -3 is FTags[2]. Symbol 0 writes
// nothing.
void Transducer::AppendSymbol(std::string& out, int32_t symbol) const {
    if (symbol > 0) {
        const char32_t c = static_cast<char32_t>(symbol);
        out += EncodeUtf8(std::u32string_view(&c, 1));
    } else if (symbol < 0) {
        out += FTags[static_cast<size_t>(-symbol - 1)];
    }
}

std::vector<std::string> Transducer::Analyses(std::string_view word) const {
    struct Path {
        uint32_t state;
        std::vector<int32_t> output;
    };
    auto arcsOf = [this](uint32_t state, int32_t input) {
        const Arc* first = FArcs.data() + FFirstArc[state];
        const Arc* last = FArcs.data() + FFirstArc[state + 1];
        return std::equal_range(first, last, Arc{input, 0, 0},
                                [](const Arc& a, const Arc& b) { return a.input < b.input; });
    };
    // Follows the arcs that read nothing, from every path.
    auto close = [&](std::vector<Path>& paths) {
        // The list grows as it is walked, so paths added here are followed in turn. It is indexed
        // afresh each time because push_back may move the elements. A loop of empty arcs ends at
        // the output limit if it writes symbols, and at the path limit if it does not.
        for (size_t i = 0; i < paths.size() && paths.size() < kMaxPaths; ++i) {
            auto [first, last] = arcsOf(paths[i].state, 0);
            for (const Arc* a = first; a != last && paths.size() < kMaxPaths; ++a) {
                if (paths[i].output.size() >= kMaxOutput) {
                    break;
                }
                Path next{a->target, paths[i].output};
                if (a->output != 0) {
                    next.output.push_back(a->output);
                }
                paths.push_back(std::move(next));
            }
        }
    };

    std::vector<Path> paths;
    for (uint32_t initial : FInitials) {
        paths.push_back({initial, {}});
    }
    // Done before the first letter and after each one, so that the next letter, or the test for a
    // final state, also sees states reached without reading.
    close(paths);
    const std::u32string letters = DecodeUtf8(word);
    // An empty word has no analyses, even if an initial state is final.
    if (letters.empty()) {
        return {};
    }
    for (char32_t c : letters) {
        std::vector<Path> next;
        const char32_t lower = LowerLetter(c);
        for (const Path& p : paths) {
            // The letter as written is tried before its small form: G tries G, then g. A letter
            // that is its own small form is tried once, or each of its paths would be doubled.
            for (char32_t input : {c, lower}) {
                auto [first, last] = arcsOf(p.state, static_cast<int32_t>(input));
                for (const Arc* a = first; a != last && next.size() < kMaxPaths; ++a) {
                    Path n{a->target, p.output};
                    if (a->output != 0) {
                        n.output.push_back(a->output);
                    }
                    next.push_back(std::move(n));
                }
                if (lower == c) {
                    break;
                }
            }
        }
        // No path can read this letter, so the rest of the word cannot help.
        if (next.empty()) {
            return {};
        }
        close(next);
        paths = std::move(next);
    }
    std::vector<std::string> analyses;
    for (const Path& p : paths) {
        // This path has read the whole word but stopped inside a longer entry.
        if (!FFinal[p.state]) {
            continue;
        }
        std::string text;
        for (int32_t s : p.output) {
            AppendSymbol(text, s);
        }
        // Different paths can spell the same analysis, for instance through a capital and a small
        // letter; the first one keeps its place.
        if (std::find(analyses.begin(), analyses.end(), text) == analyses.end()) {
            analyses.push_back(std::move(text));
        }
    }
    return analyses;
}

} // namespace quorvel::forms
