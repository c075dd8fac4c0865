#include "tools/wordlist/apertium_pairs.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <functional>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "tools/wordlist/ascii.h"
#include "tools/wordlist/conversion_error.h"
#include "tools/wordlist/text_cleanup.h"

namespace quorvel::wordlist {

namespace {

constexpr std::string_view kEmpty = "\xCE\xB5"; // ε

// Tags of patterns and punctuation rather than words.
constexpr std::array<std::string_view, 13> kSkippedPos{
    "np", "num", "abbr", "acr", "symbol", "sent", "cm", "lpar", "rpar", "lquest", "apos", "guio", "quot"};

// Lemmas that stand for no word: the analysers' one lemma of all personal
// pronouns, which the tags tell apart ("herself" - "prpers<prn><ref>...").
constexpr std::array<std::string_view, 1> kPlaceholderLemmas{"prpers"};

// Tags of a comparative or superlative: an entry with one pairs a form
// ("good<adj><sint><comp>" - "mejor", better), not the lemmas.
constexpr std::array<std::string_view, 2> kDegreeTags{"<comp>", "<sup>"};

// Longer paths are patterns that loop (numbers, times), not lemmas.
constexpr size_t kLongestLemma = 80;

// A state with this many single characters, each kept as it is, into one
// next state reads "any letter": a pattern (web addresses, initials), not a
// word; no lemma's next letter leaves so many choices to the same rest.
constexpr size_t kCharacterClass = 20;

// A section with more paths than this holds patterns, not a word list: the
// largest dictionaries have a few hundred thousand entries.
constexpr std::uint64_t kMostPaths = 5'000'000;

struct Arc {
    std::uint32_t to;
    std::string input, output;
    bool anyCharacter = false; // one of a class of characters: a pattern's
};

struct Section {
    std::unordered_map<std::uint32_t, std::vector<Arc>> arcs;
    std::vector<bool> final;
};

std::uint32_t Number(std::string_view field) {
    std::uint32_t n = 0;
    std::from_chars(field.data(), field.data() + field.size(), n);
    return n;
}

std::uint8_t GenderOfTag(std::string_view tag) {
    if (tag == "m")
        return kMasculine;
    if (tag == "f")
        return kFeminine;
    if (tag == "mf")
        return kMasculine | kFeminine;
    if (tag == "nt")
        return kNeuter;
    if (tag == "ut")
        return kCommon;
    return 0;
}

// The lemma without its tags and '#' marks, and its first tag: the part of
// speech. A multi-word lemma may carry its tags before its invariable rest
// ("take<vblex># out"), so tags are dropped wherever they stand.
void SplitLemma(std::string_view side, std::string& lemma, std::string& pos, std::uint8_t& genders) {
    std::string text;
    pos.clear();
    genders = 0;
    for (size_t i = 0; i < side.size(); ++i) {
        if (side[i] == '<') {
            const size_t close = side.find('>', i);
            if (close == std::string_view::npos)
                break;
            const std::string_view tag = side.substr(i + 1, close - i - 1);
            if (pos.empty())
                pos.assign(tag);
            else if (pos == "n")
                genders |= GenderOfTag(tag);
            i = close;
            continue;
        }
        if (side[i] != '#')
            text += side[i];
    }
    lemma = CollapseBlanks(text);
}

// States that lie on a cycle (patterns such as numbers loop; lemmas do not):
// Tarjan's strongly connected components, without recursion.
std::vector<bool> CyclicStates(const Section& section, std::uint32_t stateCount) {
    std::vector<bool> cyclic(stateCount, false);
    std::vector<std::int64_t> index(stateCount, -1), low(stateCount, 0);
    std::vector<bool> onStack(stateCount, false);
    std::vector<std::uint32_t> stack;
    std::int64_t next = 0;
    struct Frame {
        std::uint32_t state;
        size_t arc;
    };
    static const std::vector<Arc> kNoArcs;
    const auto arcsOf = [&](std::uint32_t state) -> const std::vector<Arc>& {
        const auto it = section.arcs.find(state);
        return it == section.arcs.end() ? kNoArcs : it->second;
    };
    for (std::uint32_t root = 0; root < stateCount; ++root) {
        if (index[root] >= 0)
            continue;
        std::vector<Frame> frames{{root, 0}};
        index[root] = low[root] = next++;
        stack.push_back(root);
        onStack[root] = true;
        while (!frames.empty()) {
            Frame& frame = frames.back();
            const std::vector<Arc>& arcs = arcsOf(frame.state);
            if (frame.arc < arcs.size()) {
                const std::uint32_t to = arcs[frame.arc++].to;
                if (to == frame.state)
                    cyclic[to] = true;
                if (index[to] < 0) {
                    index[to] = low[to] = next++;
                    stack.push_back(to);
                    onStack[to] = true;
                    frames.push_back({to, 0});
                } else if (onStack[to]) {
                    low[frame.state] = std::min(low[frame.state], index[to]);
                }
                continue;
            }
            const std::uint32_t state = frame.state;
            frames.pop_back();
            if (!frames.empty())
                low[frames.back().state] = std::min(low[frames.back().state], low[state]);
            if (low[state] != index[state])
                continue;
            size_t size = 0;
            std::uint32_t member = 0;
            const size_t first = stack.size();
            do {
                member = stack[stack.size() - 1 - size];
                ++size;
            } while (member != state);
            for (size_t k = first - size; k < first; ++k) {
                onStack[stack[k]] = false;
                if (size > 1)
                    cyclic[stack[k]] = true;
            }
            stack.resize(first - size);
        }
    }
    return cyclic;
}

class PathWalker {
public:
    PathWalker(const Section& section, std::vector<LemmaPair>& out) : FSection(section), FOut(out) {
        std::uint32_t states = static_cast<std::uint32_t>(section.final.size());
        for (const auto& [from, arcs] : section.arcs) {
            states = std::max(states, from + 1);
            for (const Arc& arc : arcs)
                states = std::max(states, arc.to + 1);
        }
        FCyclic = CyclicStates(section, states);
    }

    // Paths from the start to a final state, up to `limit`: a section of
    // words has one per entry, one of patterns (any letters, any digits)
    // more than can be listed.
    std::uint64_t PathCount(std::uint64_t limit) const {
        std::vector<std::uint64_t> count(FCyclic.size(), 0);
        std::vector<bool> done(FCyclic.size(), false);
        std::vector<std::pair<std::uint32_t, bool>> todo{{0, false}};
        while (!todo.empty()) {
            const auto [state, expanded] = todo.back();
            todo.pop_back();
            const auto it = FSection.arcs.find(state);
            if (!expanded) {
                if (done[state])
                    continue;
                todo.push_back({state, true});
                if (it != FSection.arcs.end())
                    for (const Arc& arc : it->second)
                        if (Followed(arc) && !done[arc.to])
                            todo.push_back({arc.to, false});
                continue;
            }
            if (done[state])
                continue;
            std::uint64_t n = state < FSection.final.size() && FSection.final[state] ? 1 : 0;
            if (it != FSection.arcs.end())
                for (const Arc& arc : it->second)
                    if (Followed(arc))
                        n = std::min(limit, n + count[arc.to]);
            count[state] = n;
            done[state] = true;
        }
        return count.empty() ? 0 : count[0];
    }

    void Walk(std::uint32_t state) {
        if (state < FSection.final.size() && FSection.final[state])
            Emit();
        const auto it = FSection.arcs.find(state);
        if (it == FSection.arcs.end())
            return;
        for (const Arc& arc : it->second) {
            if (!Followed(arc) || FLeft.size() > kLongestLemma || FRight.size() > kLongestLemma)
                continue;
            const size_t leftSize = FLeft.size(), rightSize = FRight.size();
            FLeft += arc.input;
            FRight += arc.output;
            Walk(arc.to);
            FLeft.resize(leftSize);
            FRight.resize(rightSize);
        }
    }

private:
    // Paths through a cycle or a class of characters are patterns; so are
    // those through a digit of the left side, which Emit drops anyway:
    // numbers' optional parts multiply into hundreds of millions of paths.
    bool Followed(const Arc& arc) const {
        if (FCyclic[arc.to] || arc.anyCharacter)
            return false;
        return arc.input.empty() || arc.input[0] == '<' ||
               std::none_of(arc.input.begin(), arc.input.end(), IsAsciiDigit);
    }

    void Emit() {
        LemmaPair pair;
        SplitLemma(FLeft, pair.left, pair.leftPos, pair.leftGenders);
        SplitLemma(FRight, pair.right, pair.rightPos, pair.rightGenders);
        pair.rightFeminine = FRight.find("<f>") != std::string::npos;
        if (pair.left.empty() || pair.right.empty() || pair.leftPos.empty())
            return;
        for (std::string_view degree : kDegreeTags)
            if (FLeft.find(degree) != std::string::npos || FRight.find(degree) != std::string::npos)
                return;
        // Dates and numbers spelt out ("14th century - siglo XIV"), and
        // punctuation, which the dictionary translates as a symbol.
        if (std::any_of(pair.left.begin(), pair.left.end(), IsAsciiDigit))
            return;
        const auto hasLetter = [](const std::string& s) {
            return std::any_of(s.begin(), s.end(), [](char c) { return IsAsciiLetter(c) || IsNonAscii(c); });
        };
        if (!hasLetter(pair.left) || !hasLetter(pair.right))
            return;
        for (std::string_view skipped : kSkippedPos)
            if (pair.leftPos == skipped || pair.rightPos == skipped)
                return;
        for (std::string_view placeholder : kPlaceholderLemmas)
            if (pair.left == placeholder || pair.right == placeholder)
                return;
        FOut.push_back(std::move(pair));
    }

    const Section& FSection;
    std::vector<LemmaPair>& FOut;
    std::string FLeft, FRight;
    std::vector<bool> FCyclic;
};

void MarkCharacterClasses(Section& section) {
    for (auto& [from, arcs] : section.arcs) {
        std::unordered_map<std::uint32_t, size_t> kept; // next state -> characters kept as they are
        for (const Arc& arc : arcs)
            if (arc.input.size() == 1 && arc.input == arc.output)
                ++kept[arc.to];
        for (Arc& arc : arcs)
            arc.anyCharacter =
                arc.input.size() == 1 && arc.input == arc.output && kept[arc.to] >= kCharacterClass;
    }
}

// Calls `visit` with each section of the lt-print text at `path`.
void ReadSections(const std::string& path, const std::function<void(Section&)>& visit) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ConversionError(path + ": cannot be read");
    Section section;
    const auto finishSection = [&] {
        if (!section.arcs.empty())
            visit(section);
        section = Section();
    };
    std::vector<std::string_view> fields;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("--")) {
            finishSection();
            continue;
        }
        fields.clear();
        for (size_t start = 0; start <= line.size();) {
            const size_t tab = std::min(line.find('\t', start), line.size());
            fields.push_back(std::string_view(line).substr(start, tab - start));
            start = tab + 1;
        }
        while (!fields.empty() && fields.back().empty())
            fields.pop_back();
        if (fields.size() <= 2) { // a final state
            const std::uint32_t state = Number(fields.empty() ? "0" : fields[0]);
            if (section.final.size() <= state)
                section.final.resize(state + 1);
            section.final[state] = true;
            continue;
        }
        if (fields.size() < 4)
            continue;
        Arc arc;
        arc.to = Number(fields[1]);
        arc.input = fields[2] == kEmpty ? std::string() : std::string(fields[2]);
        arc.output = fields[3] == kEmpty ? std::string() : std::string(fields[3]);
        section.arcs[Number(fields[0])].push_back(std::move(arc));
    }
    if (in.bad())
        throw ConversionError(path + ": cannot be read");
    finishSection();
}

// A lemma's characters, as a generator reads them.
std::vector<std::string> Symbols(std::string_view lemma) {
    std::vector<std::string> symbols;
    for (size_t i = 0; i < lemma.size();) {
        size_t length = 1;
        while (i + length < lemma.size() && (static_cast<unsigned char>(lemma[i + length]) & 0xC0) == 0x80)
            ++length;
        symbols.emplace_back(lemma.substr(i, length));
        i += length;
    }
    return symbols;
}

// Tags after a noun's gender that make a form other than the singular
// without an article.
constexpr std::array<std::string_view, 5> kNotSingular{"<pl>", "<def>", "<gen>", "<du>", "<sp>"};

// A noun's tags after its gender (number, definiteness, case) are a few; a
// generator's paths are walked this far at most for one word.
constexpr size_t kMostNounTags = 4;
constexpr size_t kMostGeneratorSteps = 200'000;

} // namespace

std::vector<LemmaPair> ReadLemmaPairs(const std::string& path) {
    std::vector<LemmaPair> pairs;
    ReadSections(path, [&](Section& section) {
        MarkCharacterClasses(section);
        PathWalker walker(section, pairs);
        if (walker.PathCount(kMostPaths + 1) <= kMostPaths)
            walker.Walk(0);
    });
    // A lemma pair recurs once per tag variant; the tags beyond the first do not matter here.
    const auto key = [](const LemmaPair& p) {
        return std::tie(p.left, p.leftPos, p.right, p.rightPos, p.rightFeminine);
    };
    std::stable_sort(pairs.begin(), pairs.end(),
                     [&](const LemmaPair& a, const LemmaPair& b) { return key(a) < key(b); });
    // Their genders add up: a noun tagged <m> in one entry and <f> in another
    // has two.
    for (size_t i = 0, first = 0; i < pairs.size(); ++i) {
        if (key(pairs[i]) != key(pairs[first]))
            first = i;
        pairs[first].leftGenders |= pairs[i].leftGenders;
        pairs[first].rightGenders |= pairs[i].rightGenders;
    }
    pairs.erase(std::unique(pairs.begin(), pairs.end(),
                            [&](const LemmaPair& a, const LemmaPair& b) { return key(a) == key(b); }),
                pairs.end());
    if (pairs.empty())
        throw ConversionError(path + ": no word pair (not a bilingual dictionary printed by lt-print?)");
    return pairs;
}

struct ApertiumGenerator::Sections {
    std::vector<Section> all;
};

ApertiumGenerator::ApertiumGenerator(const std::string& path) : FSections(std::make_unique<Sections>()) {
    ReadSections(path, [&](Section& section) { FSections->all.push_back(std::move(section)); });
    if (FSections->all.empty())
        throw ConversionError(path + ": no generator (not an Apertium generator printed by lt-print?)");
}

ApertiumGenerator::ApertiumGenerator(ApertiumGenerator&&) noexcept = default;
ApertiumGenerator::~ApertiumGenerator() = default;

std::uint8_t ApertiumGenerator::NounGenders(std::string_view lemma) const {
    std::vector<std::string> symbols = Symbols(lemma);
    symbols.emplace_back("<n>");
    std::uint8_t genders = 0;
    for (const Section& section : FSections->all) {
        // Depth first over (state, symbols read, written so far, gender): the
        // lemma and <n>, then its gender tag, then any tags of a singular.
        struct Step {
            std::uint32_t state;
            size_t read;
            std::string written;
            std::uint8_t gender;
            size_t tags;
        };
        std::vector<Step> todo{{0, 0, {}, 0, 0}};
        size_t steps = 0;
        while (!todo.empty() && ++steps < kMostGeneratorSteps) {
            Step step = std::move(todo.back());
            todo.pop_back();
            if (step.written.size() > lemma.size() ||
                lemma.compare(0, step.written.size(), step.written) != 0)
                continue;
            if (step.gender != 0 && step.written == lemma && step.state < section.final.size() &&
                section.final[step.state])
                genders |= step.gender;
            const auto it = section.arcs.find(step.state);
            if (it == section.arcs.end())
                continue;
            for (const Arc& arc : it->second) {
                if (arc.input.empty()) {
                    todo.push_back({arc.to, step.read, step.written + arc.output, step.gender, step.tags});
                } else if (step.read < symbols.size()) {
                    if (arc.input == symbols[step.read])
                        todo.push_back({arc.to, step.read + 1, step.written + arc.output, 0, 0});
                } else if (step.gender == 0) {
                    if (const std::uint8_t gender = GenderOfTag(std::string_view(arc.input).substr(
                            1, arc.input.size() >= 2 ? arc.input.size() - 2 : 0));
                        gender != 0 && arc.input.front() == '<')
                        todo.push_back({arc.to, step.read, step.written + arc.output, gender, 0});
                } else if (arc.input.front() == '<' && step.tags < kMostNounTags &&
                           std::find(kNotSingular.begin(), kNotSingular.end(), arc.input) ==
                               kNotSingular.end()) {
                    todo.push_back(
                        {arc.to, step.read, step.written + arc.output, step.gender, step.tags + 1});
                }
            }
        }
    }
    return genders;
}

std::vector<std::string> ApertiumGenerator::FirstTags(std::string_view lemma) const {
    const std::vector<std::string> symbols = Symbols(lemma);
    std::vector<std::string> tags;
    for (const Section& section : FSections->all) {
        std::vector<std::pair<std::uint32_t, size_t>> todo{{0, 0}}; // state, symbols read
        size_t steps = 0;
        while (!todo.empty() && ++steps < kMostGeneratorSteps) {
            const auto [state, read] = todo.back();
            todo.pop_back();
            const auto it = section.arcs.find(state);
            if (it == section.arcs.end())
                continue;
            for (const Arc& arc : it->second) {
                if (arc.input.empty())
                    todo.emplace_back(arc.to, read);
                else if (read < symbols.size() && arc.input == symbols[read])
                    todo.emplace_back(arc.to, read + 1);
                else if (read == symbols.size() && arc.input.size() > 2 && arc.input.front() == '<') {
                    std::string tag = arc.input.substr(1, arc.input.size() - 2);
                    if (std::find(tags.begin(), tags.end(), tag) == tags.end())
                        tags.push_back(std::move(tag));
                }
            }
        }
    }
    return tags;
}

std::string ApertiumGenerator::Generate(std::string_view lemma, std::string_view tags) const {
    // The symbols to read: the lemma's characters, then each tag.
    std::vector<std::string> symbols = Symbols(lemma);
    for (size_t i = 0; i < tags.size();) {
        const size_t close = tags.find('>', i);
        if (tags[i] != '<' || close == std::string_view::npos)
            return {};
        symbols.emplace_back(tags.substr(i, close - i + 1));
        i = close + 1;
    }
    for (const Section& section : FSections->all) {
        // Breadth first over (state, symbols read, written so far); arcs that
        // read nothing write the form's extra letters.
        std::set<std::tuple<std::uint32_t, size_t, std::string>> seen;
        std::vector<std::tuple<std::uint32_t, size_t, std::string>> todo{{0, 0, {}}};
        while (!todo.empty()) {
            auto [state, read, written] = std::move(todo.back());
            todo.pop_back();
            if (written.size() > 4 * lemma.size() + 16 || !seen.insert({state, read, written}).second)
                continue;
            if (read == symbols.size() && state < section.final.size() && section.final[state])
                return written;
            const auto it = section.arcs.find(state);
            if (it == section.arcs.end())
                continue;
            for (const Arc& arc : it->second) {
                if (arc.input.empty())
                    todo.emplace_back(arc.to, read, written + arc.output);
                else if (read < symbols.size() && arc.input == symbols[read])
                    todo.emplace_back(arc.to, read + 1, written + arc.output);
            }
        }
    }
    return {};
}

} // namespace quorvel::wordlist
