#include "tools/wordlist/word_list.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

#include "tools/forms/letter_case.h"
#include "tools/wordlist/ascii.h"
#include "tools/wordlist/output_file.h"
#include "tools/wordlist/parts_of_speech.h"
#include "tools/wordlist/sense_evidence.h"
#include "tools/wordlist/word_counts.h"
#include "tools/wordlist/word_forms.h"
#include "tools/wordlist/wordlist_rules.h"

namespace quorvel::wordlist {

namespace {

std::string WithoutBlanks(std::string_view text) {
    std::string joined;
    for (char c : text)
        if (c != ' ')
            joined += c;
    return joined;
}

bool HasRareLabel(std::string_view item) {
    if (item.find('[') == std::string_view::npos)
        return false;
    for (std::string_view label : kRareLabels)
        if (item.find(label) != std::string_view::npos)
            return true;
    return false;
}

// Whether all labels of `item`, one at least, are of a register other than
// the plain one: rare, colloquial or figurative ("fälschen [ugs.]"; not
// "Mutter [übtr.] [soc.]", whose labels come from several senses).
bool HasOnlyRegisterLabels(std::string_view item) {
    bool any = false;
    for (size_t open = item.find('['); open != std::string_view::npos; open = item.find('[', open + 1)) {
        const size_t close = item.find(']', open);
        if (close == std::string_view::npos)
            return false;
        const std::string_view label = item.substr(open, close - open + 1);
        const auto in = [&](const auto& labels) {
            return std::find(labels.begin(), labels.end(), label) != labels.end();
        };
        if (!in(kRareLabels) && !in(kEverydayLabels) && !in(kFigurativeLabels))
            return false;
        any = true;
    }
    return any;
}

// Whether `item` has a label other than those of the everyday register.
bool HasSpecialLabel(std::string_view item) {
    for (size_t open = item.find('['); open != std::string_view::npos; open = item.find('[', open + 1)) {
        const size_t close = item.find(']', open);
        if (close == std::string_view::npos)
            return true;
        const std::string_view label = item.substr(open, close - open + 1);
        if (std::find(kEverydayLabels.begin(), kEverydayLabels.end(), label) == kEverydayLabels.end())
            return true;
    }
    return false;
}

// `text` without its bracketed labels ("voll [ugs.] [cook.]": "voll"); gender
// and number marks stay.
std::string WithoutBracketedLabels(std::string_view text) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        const size_t open = text.find('[', at);
        const size_t close = open == std::string_view::npos ? open : text.find(']', open);
        if (close == std::string_view::npos) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, open - at);
        at = close + 1;
    }
    std::string tidy;
    for (const char c : out)
        if (c != ' ' || (!tidy.empty() && tidy.back() != ' '))
            tidy += c;
    while (!tidy.empty() && tidy.back() == ' ')
        tidy.pop_back();
    return tidy;
}

// The words of `labels` in brackets ("[a] [b]") that `text` does not hold yet.
std::string MissingLabels(std::string_view text, std::string_view other) {
    std::string out;
    for (size_t open = other.find('['); open != std::string_view::npos; open = other.find('[', open + 1)) {
        const size_t close = other.find(']', open);
        if (close == std::string_view::npos)
            break;
        const std::string_view label = other.substr(open, close - open + 1);
        if (text.find(label) == std::string_view::npos && out.find(label) == std::string::npos) {
            out += ' ';
            out += label;
        }
    }
    return out;
}

// The app lists the lines that begin with the search term in list order, so
// a word's own line must come before every other line that begins with the
// word. Ordering by the headword without its forms does that, since a word
// sorts before all its extensions; case is folded first, so that the list
// still reads alphabetically.
int CompareForSearch(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const char x = AsciiLower(a[i]);
        const char y = AsciiLower(b[i]);
        if (x != y)
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

// The words of a comparable translation: runs of letters (any byte of a
// UTF-8 letter, ASCII letters and digits).
template <typename Visit>
void ForEachWord(std::string_view text, Visit visit) {
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        const bool letter =
            i < text.size() && (IsNonAscii(text[i]) || IsAsciiLetter(text[i]) || IsAsciiDigit(text[i]));
        if (letter)
            continue;
        if (i > start)
            visit(text.substr(start, i - start));
        start = i + 1;
    }
}

size_t Utf8Length(std::string_view text) {
    return static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Whether `word` is `base` with its last consonant doubled before a short
// ending: an inflection, not a compound (Dutch "trekken" of "trek",
// "stoppen" of "stop").
bool DoublesLastConsonant(std::string_view word, std::string_view base) {
    if (base.empty() || word.size() <= base.size() || !word.starts_with(base))
        return false;
    const char last = base.back();
    const bool consonant =
        IsAsciiLetter(last) && std::string_view("aeiouyAEIOUY").find(last) == std::string_view::npos;
    return consonant && word[base.size()] == last &&
           Utf8Length(word.substr(base.size() + 1)) < kShortestAffix;
}

// Superscript digits, as footnote marks follow a word ("vara¹").
constexpr std::array<std::string_view, 10> kFootnoteMarks{"¹", "²", "³", "⁰", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};

// `text` without the labels of kFieldLabels; whether it changed.
bool WithoutFieldLabels(std::string& text) {
    bool changed = false;
    for (std::string_view label : kFieldLabels)
        for (size_t at = text.find(label); at != std::string::npos; at = text.find(label, at)) {
            const size_t from = at > 0 && text[at - 1] == ' ' ? at - 1 : at;
            text.erase(from, at + label.size() - from);
            changed = true;
            at = from;
        }
    return changed;
}

// `text` without footnote marks after a letter and with escaped quotes
// unescaped; whether it changed.
bool RemoveMarks(std::string& text) {
    bool changed = false;
    for (std::string_view mark : kFootnoteMarks)
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
            const unsigned char before = at > 0 ? static_cast<unsigned char>(text[at - 1]) : ' ';
            if (before == ' ' || IsAsciiDigit(static_cast<char>(before))) {
                at += mark.size();
                continue;
            }
            text.erase(at, mark.size());
            changed = true;
        }
    for (size_t at = text.find("\\\""); at != std::string::npos; at = text.find("\\\"", at)) {
        text.erase(at, 1);
        changed = true;
    }
    return changed;
}

// `text` with the bracketed labels and notes in front of the item put after
// it ("[Br.] Weichei {n}" gives "Weichei {n} [Br.]"); whether it changed.
bool LabelsAfter(std::string& text) {
    std::string front;
    size_t at = 0;
    while (at < text.size() && text[at] == '[') {
        const size_t close = text.find(']', at);
        if (close == std::string::npos)
            break;
        front += ' ';
        front.append(text, at, close - at + 1);
        at = close + 1;
        while (at < text.size() && text[at] == ' ')
            ++at;
    }
    if (front.empty() || at >= text.size())
        return false;
    text = text.substr(at) + front;
    return true;
}

// The bytes of the words of `item` that mark a verb's object ("etw.",
// "jdn./etw."), the reflexive "sich" not counted.
size_t ObjectMarkerBytes(std::string_view item) {
    size_t bytes = 0;
    while (!item.empty()) {
        const size_t blank = std::min(item.find(' '), item.size());
        const std::string_view word = item.substr(0, blank);
        if (word != "sich" && std::find(kTranslationPlaceholders.begin(), kTranslationPlaceholders.end(),
                                        word) != kTranslationPlaceholders.end())
            bytes += word.size();
        item.remove_prefix(std::min(blank + 1, item.size()));
    }
    return bytes;
}

// Whether `text` begins with a capital of ASCII or of Latin-1 and Latin
// Extended-A (even code points of U+0100 to U+017F are capitals, mostly).
bool StartsWithCapital(std::string_view text) {
    if (text.empty())
        return false;
    if (IsAsciiUpper(text[0]))
        return true;
    if (text.size() < 2)
        return false;
    const auto lead = static_cast<unsigned char>(text[0]), next = static_cast<unsigned char>(text[1]);
    return (lead == 0xC3 && next < 0x9F) || ((lead == 0xC4 || lead == 0xC5) && next % 2 == 0);
}

// In a language that writes its nouns with a capital, what the last word of
// `item` (labels and tags aside) tells: a noun phrase ends with its noun
// ("aquatische Erosion"), a verb phrase with its verb ("zur Schnecke
// machen"); a word in small letters is a verb, adjective or adverb.
std::uint8_t PartsOfSpeechByCapital(std::string_view item) {
    std::string plain = WithoutBrackets(item);
    while (!plain.empty() && plain.back() == ' ')
        plain.pop_back();
    const size_t blank = plain.rfind(' ');
    const std::string_view last = std::string_view(plain).substr(blank == std::string::npos ? 0 : blank + 1);
    if (last.empty() || last.back() == '.')
        return 0;
    return StartsWithCapital(last) ? kNoun : kVerb | kAdjective | kAdverb;
}

// Whether `item` is a verb with a marker of its object before it ("etw.
// unterdrücken", "jdn. fragen"): the last word is in lower case and ends
// like an infinitive. A genitive's marker ("jds.") stands before nouns too.
bool IsMarkedVerb(std::string_view item) {
    const std::string_view bare = item.substr(0, item.find(" ["));
    const size_t blank = bare.rfind(' ');
    if (blank == std::string_view::npos || blank + 2 >= bare.size() || !bare.ends_with('n'))
        return false;
    // Latin-1 capitals ("Ärger") are 0xC3 0x80 to 0xC3 0x9E.
    const char first = bare[blank + 1];
    if (IsAsciiUpper(first) || (first == '\xC3' && static_cast<unsigned char>(bare[blank + 2]) < 0xA0))
        return false;
    for (std::string_view marker : {"etw.", "jdn.", "jdm.", "jdn./etw.", "jdm./etw.", "etw./jdn."})
        if (bare.starts_with(marker) && bare.size() > marker.size() && bare[marker.size()] == ' ')
            return true;
    return false;
}

// The verb of the comparable translation `text` written with a reflexive
// pronoun before or after it ("se souvenir", "naučit se", "zich
// herinneren": "souvenir", "naučit", "herinneren"); empty for any other.
std::string_view ReflexiveBase(std::string_view text) {
    for (std::string_view pronoun : kReflexivePronouns) {
        if (text.size() <= pronoun.size() + 1)
            continue;
        if (text.starts_with(pronoun) && text[pronoun.size()] == ' ')
            return text.substr(pronoun.size() + 1);
        if (text.ends_with(pronoun) && text[text.size() - pronoun.size() - 1] == ' ')
            return text.substr(0, text.size() - pronoun.size() - 1);
    }
    return {};
}

// Whether the comparable translation `text` is one verb with its reflexive
// pronoun: "se souvenir", "s'acidifier", "naučit se", "lära sig".
bool IsReflexiveVerb(std::string_view text) {
    if (text.size() > 2 && text.starts_with("s'") && text.find(' ') == std::string_view::npos)
        return true;
    const std::string_view base = ReflexiveBase(text);
    return !base.empty() && base.find(' ') == std::string_view::npos &&
           std::find(kReflexivePronouns.begin(), kReflexivePronouns.end(), base) == kReflexivePronouns.end();
}

// Whether the comparable translation `reflexive` is the verb `bare` with a
// reflexive pronoun ("se souvenir", "naučit se", "zich herinneren").
bool IsReflexiveOf(std::string_view reflexive, std::string_view bare) {
    return !bare.empty() && ReflexiveBase(reflexive) == bare;
}

// A comparable translation with the accents of Latin letters taken off, so
// that spellings that differ only by them compare equal.
std::string WithoutAccents(std::string_view text) {
    // The base letters of U+00C0 to U+00FF, '_' for those that have none.
    static constexpr std::string_view kBase =
        "AAAAAAACEEEEIIII_NOOOOO_OUUUUY__aaaaaaaceeeeiiii_nooooo_ouuuuy_y";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0xC3 && i + 1 < text.size()) {
            const unsigned char next = static_cast<unsigned char>(text[i + 1]);
            const size_t index = static_cast<size_t>(next - 0x80);
            if (next >= 0x80 && next <= 0xBF && kBase[index] != '_') {
                out += kBase[index];
                ++i;
                continue;
            }
        }
        out += static_cast<char>(c);
    }
    return out;
}

// Whether `a` and `b` differ by one letter left out, added or changed, or
// by two neighbours swapped, before an ending of kSlipEnding letters they
// share: a slip of the keyboard ("abrévation" for "abréviation",
// "intermédaire"). At the end the words differ as a word's forms do
// ("casado", "casada"; "cousin", "cousine"; "gasto", "gastos").
bool OneSlipApart(std::string_view a, std::string_view b) {
    std::u32string x = forms::DecodeUtf8(a), y = forms::DecodeUtf8(b);
    if (x.size() > y.size())
        std::swap(x, y);
    if (y.size() - x.size() > 1 || x.size() <= kSlipEnding ||
        !std::equal(x.end() - kSlipEnding, x.end(), y.end() - kSlipEnding))
        return false;
    x.resize(x.size() - kSlipEnding);
    y.resize(y.size() - kSlipEnding);
    size_t head = 0;
    while (head < x.size() && x[head] == y[head])
        ++head;
    if (head == x.size())
        return y.size() == x.size() + 1;
    if (x.size() == y.size()) {
        const bool changed = std::equal(x.begin() + head + 1, x.end(), y.begin() + head + 1);
        const bool swapped = head + 1 < x.size() && x[head] == y[head + 1] && x[head + 1] == y[head] &&
                             std::equal(x.begin() + head + 2, x.end(), y.begin() + head + 2);
        return changed || swapped;
    }
    return std::equal(x.begin() + head, x.end(), y.begin() + head + 1);
}

} // namespace

WordList::Span WordList::Store(std::string_view text) {
    if (FText.size() + text.size() > UINT32_MAX)
        throw std::length_error("word list text beyond 4 GB");
    Span s{static_cast<std::uint32_t>(FText.size()), static_cast<std::uint32_t>(text.size())};
    FText.append(text);
    return s;
}

void WordList::Reserve(size_t entries, size_t textBytes) {
    FLines.reserve(entries);
    FText.reserve(textBytes);
}

WordList::Line& WordList::NewLine(std::string_view headword) {
    Line line;
    line.headword = Store(headword);
    line.order = static_cast<std::uint32_t>(FLines.size());
    FLines.push_back(std::move(line));
    return FLines.back();
}

WordList::Line& WordList::LineFor(std::string_view key, std::string_view headword) {
    if (key != FKey) {
        FKey.assign(key);
        FKeyFirstLine = FLines.size();
    }
    for (size_t i = FKeyFirstLine; i < FLines.size(); ++i)
        if (View(FLines[i].headword) == headword)
            return FLines[i];
    return NewLine(headword);
}

void WordList::AddItem(Line& line, std::string_view text, int examples, bool fromReverse,
                       std::uint8_t partsOfSpeech, bool entryFirst) {
    for (Item& item : line.items) {
        if (View(item.text) == text) {
            item.entryFirst = item.entryFirst || entryFirst;
            item.count = static_cast<std::int16_t>(std::min(item.count + 1, kCountCap));
            item.examples = static_cast<std::int16_t>(std::max<int>(item.examples, examples));
            item.partsOfSpeech |= partsOfSpeech;
            return;
        }
    }
    Item item;
    item.text = Store(text);
    item.examples = static_cast<std::int16_t>(std::min(examples, kCountCap));
    item.fromReverse = fromReverse;
    item.partsOfSpeech = partsOfSpeech;
    item.entryFirst = entryFirst;
    line.items.push_back(item);
}

void WordList::AddEntry(std::string_view key, const Entry& entry, std::uint8_t partsOfSpeech,
                        bool firstIsMain) {
    if (entry.headword.empty() || entry.translations.empty())
        return;
    Line& line = LineFor(key, entry.headword);
    for (size_t i = 0; i < entry.translations.size(); ++i)
        AddItem(line, entry.translations[i], entry.weight, false, partsOfSpeech, firstIsMain && i == 0);
}

void WordList::MergeVariants() {
    // Own lines first: the word alone or with its forms.
    for (Line& line : FLines) {
        const std::string_view headword = View(line.headword);
        const std::string_view core = HeadwordCore(headword);
        if (line.items.empty() || core != WithoutForms(headword))
            continue;
        const std::uint64_t h = HashText(core);
        bool found = false;
        for (auto [it, end] = FByCore.equal_range(h); it != end && !found; ++it) {
            Line& own = FLines[it->second];
            if (HeadwordCore(View(own.headword)) != core)
                continue;
            found = true;
            // The headword with its forms tells more than the bare word.
            if (View(own.headword) == core && headword != core)
                own.headword = line.headword;
            for (const Item& item : line.items)
                AddItem(own, View(item.text), item.examples, false, item.partsOfSpeech, item.entryFirst);
            line.items.clear();
        }
        if (!found)
            FByCore.emplace(h, line.order);
    }
    // Then the lines with a placeholder: into their word's own line, or, when
    // the dictionary has the word only with its object ("forgive sb. (for)
    // sth."), as that line: users search for the bare verb.
    for (Line& line : FLines) {
        const std::string_view headword = View(line.headword);
        const std::string_view core = HeadwordCore(headword);
        if (line.items.empty() || core == WithoutForms(headword))
            continue;
        bool merged = false;
        for (auto [it, end] = FByCore.equal_range(HashText(core)); it != end && !merged; ++it) {
            Line& own = FLines[it->second];
            if (HeadwordCore(View(own.headword)) != core)
                continue;
            for (const Item& item : line.items)
                AddItem(own, View(item.text), item.examples, false, item.partsOfSpeech, item.entryFirst);
            line.items.clear();
            merged = true;
        }
        // Only a bare word: a phrase without its object reads cut ("campaign
        // against", "forgive sb., to pardon sb. for").
        if (merged || core.find_first_of(" ,./;") != std::string_view::npos)
            continue;
        const std::string bare =
            std::string(core) + std::string(headword.substr(WithoutForms(headword).size()));
        FByCore.emplace(HashText(core), line.order);
        line.headword = Store(bare);
    }
    for (const Line& line : FLines) {
        if (line.items.empty())
            continue;
        ++FCounts.forwardLines;
        FCounts.forwardTranslations += line.items.size();
    }
}

WordList::Line& WordList::OwnLine(std::string_view core, std::string_view headword, bool& added) {
    for (auto [it, end] = FByCore.equal_range(HashText(core)); it != end; ++it)
        if (HeadwordCore(View(FLines[it->second].headword)) == core && !FLines[it->second].items.empty()) {
            added = false;
            return FLines[it->second];
        }
    Line& line = NewLine(headword);
    FByCore.emplace(HashText(core), line.order);
    added = true;
    return line;
}

bool WordList::GivesTranslation(std::string_view core, std::string_view comparable) const {
    for (auto [it, end] = FByCore.equal_range(HashText(core)); it != end; ++it) {
        const Line& line = FLines[it->second];
        if (HeadwordCore(View(line.headword)) != core)
            continue;
        for (const Item& item : line.items)
            if (ComparableTranslation(View(item.text)) == comparable)
                return true;
    }
    return false;
}

bool WordList::HasOwnTranslation(std::string_view headword, std::string_view translation) const {
    const std::string_view core = HeadwordCore(headword);
    for (auto [it, end] = FByCore.equal_range(HashText(core)); it != end; ++it) {
        const Line& line = FLines[it->second];
        if (HeadwordCore(View(line.headword)) != core || line.fromPivot)
            continue;
        for (const Item& item : line.items)
            if (!item.fromApertium && ComparableTranslation(View(item.text)) == translation)
                return true;
    }
    return false;
}

void WordList::AddReverse(std::string_view headword, std::string_view translation, bool ofSeveral) {
    const std::string_view phrase = HeadwordCore(headword);
    const size_t lastWord = phrase.find_last_of(" -");
    if (ofSeveral && lastWord != std::string_view::npos && lastWord + 1 < phrase.size() &&
        translation.find(' ') == std::string_view::npos &&
        GivesTranslation(phrase.substr(lastWord + 1), ComparableTranslation(translation)))
        return;
    bool added = false;
    Line& line = OwnLine(HeadwordCore(headword), headword, added);
    if (added)
        line.fromReverse = true;
    // The reverse dictionary's gender or labels do not make another translation.
    const std::string comparable = ComparableTranslation(translation);
    for (Item& item : line.items) {
        if (ComparableTranslation(View(item.text)) == comparable) {
            item.count = static_cast<std::int16_t>(std::min(item.count + 1, kCountCap));
            return;
        }
    }
    AddItem(line, translation, 0, true);
    ++FCounts.reverseTranslations;
}

bool WordList::AddPivot(std::string_view headword, std::string_view translation) {
    bool added = false;
    Line& line = OwnLine(HeadwordCore(headword), headword, added);
    if (added)
        line.fromPivot = true;
    if (line.fromPivot)
        AddItem(line, translation, 0, false);
    return added;
}

void WordList::AddApertium(std::string_view headword, std::string_view translation) {
    bool added = false;
    Line& line = OwnLine(HeadwordCore(headword), headword, added);
    if (added)
        line.fromApertium = true;
    const std::string comparable = ComparableTranslation(translation);
    for (Item& item : line.items) {
        if (ComparableTranslation(View(item.text)) == comparable) {
            item.fromApertium = true;
            return;
        }
    }
    AddItem(line, translation, 0, false);
    line.items.back().fromApertium = true;
    ++FCounts.apertiumTranslations;
}

void WordList::CountSingularLine() { ++FCounts.singularLines; }

void WordList::DropEveryday(std::string_view headword, std::string_view translation) {
    const std::string_view core = HeadwordCore(headword);
    const std::string comparable = ComparableTranslation(translation);
    for (auto [it, end] = FByCore.equal_range(HashText(core)); it != end; ++it) {
        Line& line = FLines[it->second];
        if (HeadwordCore(View(line.headword)) != core)
            continue;
        FCounts.everydayDropped += std::erase_if(line.items, [&](const Item& item) {
            return ComparableTranslation(View(item.text)) == comparable;
        });
    }
}

void WordList::AddEveryday(std::string_view headword, std::string_view translation, size_t place,
                           std::uint8_t gender) {
    bool added = false;
    Line& line = OwnLine(HeadwordCore(headword), headword, added);
    if (added)
        ++FCounts.everydayLines;
    const std::string comparable = ComparableTranslation(translation);
    const auto otherGender = [&](std::string_view text) {
        if (gender == 0)
            return false;
        for (const auto& [bit, tag] : kGenderTags)
            if (bit != gender && text.find(tag) != std::string_view::npos)
                return true;
        return false;
    };
    bool found = false;
    for (Item& item : line.items)
        if (ComparableTranslation(View(item.text)) == comparable && !otherGender(View(item.text))) {
            // A word the table gives twice (noun and verb alike: "skade")
            // keeps its first place.
            if (item.everyday == 0 || place < item.everyday) {
                item.everyday = static_cast<std::uint8_t>(place);
                item.everydayGender = gender;
            }
            found = true;
        }
    if (found)
        return;
    AddItem(line, translation, 0, false);
    line.items.back().everyday = static_cast<std::uint8_t>(place);
    line.items.back().everydayGender = gender;
    ++FCounts.everydayTranslations;
}

void WordList::AddAgreed(std::string_view headword, std::string_view translation, bool joinLine) {
    const std::string_view core = HeadwordCore(headword);
    for (auto [it, end] = FByCore.equal_range(HashText(core)); it != end; ++it) {
        Line& line = FLines[it->second];
        if (HeadwordCore(View(line.headword)) != core || line.items.empty())
            continue;
        if (!joinLine && !line.fromPivot)
            return;
        const std::string comparable = ComparableTranslation(translation);
        for (const Item& item : line.items)
            if (ComparableTranslation(View(item.text)) == comparable)
                return;
        AddItem(line, translation, 0, false);
        ++FCounts.agreedTranslations;
        return;
    }
    AddPivot(headword, translation);
    ++FCounts.agreedLines;
}

void WordList::MergeLabelVariants(Line& line) {
    if (line.items.size() < 2)
        return;
    // Exact repeats are merged already; variants need a label.
    const auto labelled = [&](const Item& item) {
        return View(item.text).find('[') != std::string_view::npos;
    };
    if (std::none_of(line.items.begin(), line.items.end(), labelled))
        return;
    std::vector<std::string> bare;
    bare.reserve(line.items.size());
    for (const Item& item : line.items)
        bare.push_back(BareTranslation(View(item.text)));
    std::vector<Item> kept;
    std::vector<size_t> keptBare;
    for (size_t i = 0; i < line.items.size(); ++i) {
        size_t k = 0;
        while (k < kept.size() && bare[keptBare[k]] != bare[i])
            ++k;
        if (k == kept.size()) {
            kept.push_back(line.items[i]);
            keptBare.push_back(i);
            continue;
        }
        Item& first = kept[k];
        // A label narrows a word only where the dictionaries never give the
        // word without it ("full": "voll [ugs.] [cook.]" of the sated sense
        // beside plain "voll"); labels of several senses add up ("Mutter
        // [übtr.] [soc.]").
        if (!labelled(first) || !labelled(line.items[i]))
            first.text = Store(WithoutBracketedLabels(View(first.text)));
        else if (const std::string labels = MissingLabels(View(first.text), View(line.items[i].text));
                 !labels.empty())
            first.text = Store(std::string(View(first.text)) + labels);
        first.count = static_cast<std::int16_t>(std::min(first.count + line.items[i].count, kCountCap));
        first.examples = std::max(first.examples, line.items[i].examples);
        first.partsOfSpeech |= line.items[i].partsOfSpeech;
        first.entryFirst = first.entryFirst || line.items[i].entryFirst;
        if (line.items[i].everyday != 0 && (first.everyday == 0 || line.items[i].everyday < first.everyday)) {
            first.everyday = line.items[i].everyday;
            first.everydayGender = line.items[i].everydayGender;
        }
    }
    line.items.swap(kept);
}

void WordList::DropRunTogetherRepeats(Line& line, const std::unordered_set<std::string>& joinedPhrases) {
    // Some dictionaries also give a phrase with its blanks lost ("tacka ja
    // till" and "tackajatill"), in the same line or in another ("mountaineering
    // - montañismo, botademontaña", where the source ran "bota de montaña"
    // together): the spaced one stays. Elsewhere in the list, only a phrase
    // of three words or more tells: two words often make a compound as well
    // ("viel versprechend", "vielversprechend"), and abbreviations are
    // written both ways ("s. r. o."). A line keeps its last word.
    std::vector<std::string> joined;
    for (const Item& item : line.items) {
        const std::string_view text = View(item.text);
        if (text.find(' ') != std::string_view::npos)
            joined.push_back(WithoutBlanks(text));
    }
    std::erase_if(line.items, [&](const Item& item) {
        return std::find(joined.begin(), joined.end(), View(item.text)) != joined.end();
    });
    for (size_t i = line.items.size(); i-- > 0 && line.items.size() > 1;)
        if (joinedPhrases.count(std::string(View(line.items[i].text))))
            line.items.erase(line.items.begin() + static_cast<std::ptrdiff_t>(i));
}

void WordList::CountTranslations() {
    FLinesOfTranslation.clear();
    std::vector<std::uint64_t> seen;
    for (const Line& line : FLines) {
        seen.clear();
        for (const Item& item : line.items) {
            const std::string comparable = ComparableTranslation(View(item.text));
            seen.push_back(HashText(comparable));
            // Words under their inverted hash, beside the translations.
            ForEachWord(comparable, [&](std::string_view word) { seen.push_back(~HashText(word)); });
        }
        std::sort(seen.begin(), seen.end());
        seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
        for (std::uint64_t h : seen)
            ++(FLinesOfTranslation[h]);
    }
}

void WordList::SpreadPartsOfSpeech(const RankingSignals& signals) {
    // Most dictionaries tag only some of their entries ("key <n>: klávesa",
    // but "key: hlavní", "main <adj>: hlavní"): a word tagged in one entry
    // is the same part of speech where it stands untagged. Tags spread so
    // never exclude an adverb (stray tags on particles: "thus <n>: tak"),
    // and an adverb may be an adjective too ("einfach", simple and simply).
    std::vector<std::uint64_t> forms; // each item's comparable form, hashed, in list order
    std::unordered_map<std::uint64_t, std::uint8_t> tagged;
    for (const Line& line : FLines)
        for (const Item& item : line.items) {
            forms.push_back(HashText(ComparableTranslation(View(item.text))));
            if (item.partsOfSpeech != 0)
                tagged[forms.back()] |= item.partsOfSpeech;
        }
    for (auto& [form, parts] : tagged)
        parts |= (parts & (kAdjective | kAdverb)) ? kAdjective | kAdverb : kAdverb;
    size_t next = 0;
    for (Line& line : FLines)
        for (Item& item : line.items) {
            // A gender tag marks a noun ("Schlappschwanz {m}" for "wet").
            const std::string_view text = View(item.text);
            const bool gender =
                text.find(" {m}") != std::string_view::npos || text.find(" {f}") != std::string_view::npos ||
                text.find(" {n}") != std::string_view::npos || text.find(" {c}") != std::string_view::npos;
            // So do an object marker and a reflexive pronoun a verb ("etw.
            // unterdrücken", "hrát si").
            item.ownPartsOfSpeech =
                item.partsOfSpeech | (gender ? kNoun : 0) |
                (IsMarkedVerb(text) || IsReflexiveVerb(ComparableTranslation(text)) ? kVerb : 0);
            if (signals.capitalisedNouns && item.ownPartsOfSpeech == 0)
                item.ownPartsOfSpeech = PartsOfSpeechByCapital(text);
            const auto it = tagged.find(forms[next++]);
            if (item.partsOfSpeech == 0 && it != tagged.end())
                item.partsOfSpeech = it->second;
            if (item.partsOfSpeech != 0)
                continue;
            if (gender)
                item.partsOfSpeech = kNoun;
            else if (signals.partsOfSpeechOf)
                item.partsOfSpeech = signals.partsOfSpeechOf(ComparableTranslation(text));
        }
}

void WordList::Rank(Line& line, const RankingSignals& signals) {
    if (line.items.size() < 2)
        return;
    const SenseEvidence* evidence = signals.evidence;
    const CloseWeight& closeWeight = signals.closeWeight;
    const MainPartOfSpeech& mainPartOfSpeech = signals.mainPartOfSpeech;
    const WordCounts* corpus = signals.corpus;
    const std::string english = ComparableEnglish(HeadwordCore(View(line.headword)));
    const std::uint8_t mainPart = mainPartOfSpeech ? mainPartOfSpeech(english) : 0;
    std::vector<std::string> comparable;
    comparable.reserve(line.items.size());
    std::vector<std::pair<double, size_t>> scored; // less is better
    scored.reserve(line.items.size());
    std::vector<bool> cognate; // begins like the English word
    for (size_t i = 0; i < line.items.size(); ++i) {
        const Item& item = line.items[i];
        const std::string_view text = View(item.text);
        comparable.push_back(ComparableTranslation(text));
        const std::string& form = comparable.back();
        double score = std::min<int>(item.examples, kExampleWeightCap) +
                       kRecurrenceWeight * (std::min<int>(item.count, kRecurrenceCap) - 1);
        if (evidence)
            score += evidence->Weight(form, english);
        if (item.fromApertium)
            score += kApertiumWeight;
        // Not a labelled one: a register or field of its own ("[coll.] Brille").
        if (item.entryFirst && text.find('[') == std::string_view::npos)
            score += kEntryFirstWeight;
        if (closeWeight)
            score += closeWeight(english, form);
        if (HasRareLabel(text))
            score -= kRareLabelPenalty;
        if (HasSpecialLabel(text))
            score -= kLabelPenalty;
        // A learned word's own form ("abstraction", Danish "abstraktion")
        // rather than one of its rare senses ("tyveri", theft).
        cognate.push_back(english.size() >= kCognatePrefix && form.size() >= kCognatePrefix &&
                          english.compare(0, kCognatePrefix, form, 0, kCognatePrefix) == 0);
        if (cognate.back())
            score += kCognateWeight;
        if (mainPart != 0 && item.partsOfSpeech != 0 && (item.partsOfSpeech & mainPart) == 0)
            score -= kPartOfSpeechMismatchPenalty;
        // A common word turns up in many of the list's lines; a translation
        // that many headwords share is less likely this one's main sense. A
        // phrase counts by the lines that give it whole: function words
        // ("sehr warm", "da ja") would make any phrase common. In running
        // text of the language, a translation is as common as its rarest word.
        std::uint32_t rarestWord = UINT32_MAX;
        int rarestInText = INT_MAX;
        int words = 0;
        ForEachWord(form, [&](std::string_view word) {
            ++words;
            const auto it = FLinesOfTranslation.find(~HashText(word));
            rarestWord = std::min(rarestWord, it == FLinesOfTranslation.end() ? 0u : it->second);
            if (corpus)
                rarestInText = std::min(rarestInText, corpus->Count(word));
        });
        if (words > 0) {
            const auto it = FLinesOfTranslation.find(HashText(form));
            const std::uint32_t lines = it == FLinesOfTranslation.end() ? 1u : std::max(1u, it->second);
            score += kFrequencyWeight * std::log2(1.0 + (words > 1 ? lines : rarestWord));
            score -= kSharedWeight * std::log2(lines);
            if (corpus)
                score += kCorpusWeight * std::log2(1.0 + rarestInText);
        }
        scored.emplace_back(-score, i);
    }
    // A dated or inflected form ranks right after the dictionary form, which
    // takes over its evidence (Czech "dáti" for "dát": the small
    // Czech-English dictionary writes the old infinitives).
    // So does, for an English adjective, an adverb ranked above the
    // adjective of the line it is made of (Czech "hluboko" after "hluboký").
    const auto afterTheFormItIsMadeOf = [&](const auto& endings, bool onlyAbove) {
        for (size_t d = 0; d < line.items.size(); ++d) {
            const std::string_view dated = comparable[d];
            for (const auto& [oldEnding, newEnding] : endings) {
                if (!dated.ends_with(oldEnding))
                    continue;
                const std::string current =
                    std::string(dated.substr(0, dated.size() - oldEnding.size())) + std::string(newEnding);
                for (size_t c = 0; c < line.items.size(); ++c)
                    if (comparable[c] == current && !(onlyAbove && scored[d].first >= scored[c].first)) {
                        scored[c].first = std::min(scored[c].first, scored[d].first);
                        scored[d].first = scored[c].first + kDatedFormGap;
                    }
            }
        }
    };
    afterTheFormItIsMadeOf(kDatedEndings, false);
    if (mainPart == kAdjective)
        afterTheFormItIsMadeOf(kAdverbEndings, true);
    // A compound or derived word ranks no higher than a translation of the
    // line that it begins or ends with ("leerschool", "naamwoord",
    // "onderhouden" after "school", "naam", "houden"): the plain word is the
    // general sense. An inflection's ending is shorter ("kaufen", "Kauf"),
    // also after a doubled consonant ("trekken", "trek").
    // The English word's own form is no compound of a clipping of it
    // ("information" of "info").
    for (size_t b = 0; b < line.items.size(); ++b) {
        const std::string& base = comparable[b];
        if (Utf8Length(base) < kShortestBaseWord)
            continue;
        for (size_t a = 0; a < line.items.size(); ++a) {
            const std::string& word = comparable[a];
            const bool clipped = cognate[a] && !cognate[b] && word.starts_with(base) &&
                                 Utf8Length(base) + kShortestAffix <= Utf8Length(english);
            if (!clipped && Utf8Length(word) >= Utf8Length(base) + kShortestAffix &&
                !DoublesLastConsonant(word, base) && (word.starts_with(base) || word.ends_with(base)) &&
                scored[a].first < scored[b].first)
                scored[b].first = scored[a].first - kBaseWordLead;
        }
    }
    // A verb's reflexive form before its bare form where the reverse
    // dictionary gives the English word for the reflexive one more surely:
    // the bare form means something else ("remember - se souvenir", not
    // "souvenir", a keepsake; Dutch "zich herinneren", not "herinneren", to
    // remind).
    if (evidence)
        for (size_t r = 0; r < line.items.size(); ++r)
            for (size_t b = 0; b < line.items.size(); ++b)
                if (r != b && IsReflexiveOf(comparable[r], comparable[b]) &&
                    scored[r].first >= scored[b].first &&
                    evidence->Weight(comparable[r], english) > evidence->Weight(comparable[b], english))
                    scored[r].first = scored[b].first - kBaseWordLead;
    // A colloquial, figurative or rare sense that the other signals rank
    // above every plain one comes right after the best of them ("cook -
    // kochen" before "fälschen [ugs.]"); on a tie the dictionary's order
    // stands (German marks the everyday "Brille" [coll.]).
    double bestPlain = INFINITY;
    for (size_t i = 0; i < line.items.size(); ++i)
        if (View(line.items[i].text).find('[') == std::string_view::npos)
            bestPlain = std::min(bestPlain, scored[i].first);
    for (size_t i = 0; i < line.items.size(); ++i)
        if (scored[i].first < bestPlain && HasOnlyRegisterLabels(View(line.items[i].text)))
            scored[i].first = bestPlain + kBaseWordLead;
    // The same verb with other object markers ("jdn./etw. tragen", "etw.
    // tragen"): the one with the fewest stands where the best of them ranks,
    // so that the reader sees the verb itself first. A reflexive "sich" is
    // no marker: "sich erinnern" is not "erinnern" (to remind). Nor does a
    // labelled sense take the place of an unlabelled one ("etw. haben",
    // "haben [ugs.]"). Of the same markers, the spelling in lower case
    // stands for one with a capital and no gender, a source's slip (Czech
    // "Špinavý" beside "špinavý"); a German noun has its gender ("Essen {n}").
    const auto plainer = [&](size_t b, size_t a) {
        const std::string_view textOfB = View(line.items[b].text), textOfA = View(line.items[a].text);
        // Comparable forms are in small letters: "Špinavý" compares as "špinavý".
        if (comparable[a] != comparable[b])
            return false;
        const size_t markersOfA = ObjectMarkerBytes(textOfA), markersOfB = ObjectMarkerBytes(textOfB);
        if (markersOfA != markersOfB)
            return markersOfB < markersOfA;
        return StartsWithCapital(textOfA) && !StartsWithCapital(textOfB) &&
               textOfA.find(" {") == std::string_view::npos;
    };
    for (size_t a = 0; a < line.items.size(); ++a)
        for (size_t b = 0; b < line.items.size(); ++b)
            if (a != b && scored[a].first < scored[b].first &&
                (View(line.items[b].text).find('[') == std::string_view::npos ||
                 View(line.items[a].text).find('[') != std::string_view::npos) &&
                plainer(b, a))
                scored[b].first = scored[a].first - kBaseWordLead;
    // A translation that its own entries or gender tag give only parts of
    // speech the English word mostly is not ("towel" is a noun:
    // "abtrocknen <v>"; "wet" an adjective: "Schlappschwanz {m}") comes
    // after the first kFittingPlaces that may be of its main part of speech, whatever
    // the examples and inflections of its entry, which verbs and nouns have
    // and adjectives rarely. Tags spread from other lines do not count: a
    // word of two kinds ("bygge") may be tagged with the other elsewhere.
    // Adverbs pass (see FitsPartOfSpeech): "today", "dnes".
    if (mainPart != 0) {
        // A word in small letters of a language that writes its nouns with a
        // capital may be an adverb: "heute" for "today", mostly a noun.
        const bool adverbToo = signals.anyPartOfSpeech && (signals.anyPartOfSpeech(english) & kAdverb) != 0;
        const auto mismatched = [&](size_t i) {
            const std::uint8_t own = line.items[i].ownPartsOfSpeech;
            return !FitsPartOfSpeech(own, mainPart) && !(adverbToo && (own & kAdverb) != 0);
        };
        std::vector<double> fitting;
        for (size_t i = 0; i < line.items.size(); ++i)
            if (!mismatched(i))
                fitting.push_back(scored[i].first);
        std::sort(fitting.begin(), fitting.end());
        const double last =
            fitting.empty() ? INFINITY : fitting[std::min(fitting.size(), kFittingPlaces) - 1];
        for (size_t i = 0; i < line.items.size() && !fitting.empty(); ++i)
            if (mismatched(i) && scored[i].first < last)
                scored[i].first = last + kBaseWordLead;
    }
    // A singular noun's translations in the plural come after the best one
    // in the singular, where the line has one, ties included.
    if (signals.singularNoun && signals.singularNoun(english)) {
        double bestSingular = INFINITY;
        for (size_t i = 0; i < line.items.size(); ++i) {
            const std::string_view text = View(line.items[i].text);
            if (text.find(" {pl}") == std::string_view::npos &&
                (text.find(" {m}") != std::string_view::npos || text.find(" {f}") != std::string_view::npos ||
                 text.find(" {n}") != std::string_view::npos || text.find(" {c}") != std::string_view::npos))
                bestSingular = std::min(bestSingular, scored[i].first);
        }
        for (size_t i = 0; i < line.items.size(); ++i)
            if (scored[i].first <= bestSingular &&
                View(line.items[i].text).find(" {pl}") != std::string_view::npos)
                scored[i].first = bestSingular + kBaseWordLead;
    }
    // The everyday translations lead in their table's order, each spelling
    // of one in the order the signals give.
    for (auto& [score, i] : scored)
        if (line.items[i].everyday != 0)
            score -= kEverydayLead * static_cast<double>(kEverydayPlaces + 1 - line.items[i].everyday);
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Item> ranked;
    ranked.reserve(line.items.size());
    for (const auto& s : scored)
        ranked.push_back(line.items[s.second]);
    line.items.swap(ranked);
}

void WordList::AddForeignPhrase(std::string_view phrase) {
    if (WordCount(phrase) >= kPhraseWords && phrase.find('.') == std::string_view::npos)
        FJoinedPhrases.insert(WithoutBlanks(phrase));
}

std::unordered_set<std::string> WordList::PhrasesWithoutBlanks() const {
    std::unordered_set<std::string> phrases;
    for (const Line& line : FLines)
        for (const Item& item : line.items) {
            const std::string comparable = ComparableTranslation(View(item.text));
            if (comparable.find(' ') != std::string::npos)
                phrases.insert(WithoutBlanks(comparable));
        }
    return phrases;
}

void WordList::Finish(const RankingSignals& signals) {
    FByCore.clear();
    FLines.erase(std::remove_if(FLines.begin(), FLines.end(), [](const Line& l) { return l.items.empty(); }),
                 FLines.end());
    for (const Line& line : FLines)
        for (const Item& item : line.items)
            AddForeignPhrase(View(item.text));
    for (Line& line : FLines) {
        DropRunTogetherRepeats(line, FJoinedPhrases);
        MergeLabelVariants(line);
    }
    CountTranslations();
    SpreadPartsOfSpeech(signals);
    for (Line& line : FLines) {
        Rank(line, signals);
        if (line.fromReverse)
            ++FCounts.reverseLines;
        if (line.fromPivot)
            ++FCounts.pivotLines;
        if (line.fromApertium)
            ++FCounts.apertiumLines;
        line.searchSize = static_cast<std::uint32_t>(WithoutForms(View(line.headword)).size());
    }
    FLinesOfTranslation.clear();
    std::sort(FLines.begin(), FLines.end(), [&](const Line& a, const Line& b) {
        const int c = CompareForSearch(View(a.headword).substr(0, a.searchSize),
                                       View(b.headword).substr(0, b.searchSize));
        return c != 0 ? c < 0 : a.order < b.order;
    });
    FCounts.lines = FLines.size();
    std::unordered_set<std::string>().swap(FJoinedPhrases);
}

void WordList::AddGenders(const GenderOf& genderOf) {
    for (Line& line : FLines) {
        const std::string english = ComparableEnglish(HeadwordCore(View(line.headword)));
        for (Item& item : line.items) {
            const std::string_view text = View(item.text);
            if (text.find('{') != std::string_view::npos)
                continue;
            const std::string_view tag =
                genderOf(english, ComparableTranslation(text), item.partsOfSpeech, item.everydayGender);
            if (tag.empty())
                continue;
            // Before the labels at the end, as the dictionaries write gender.
            size_t end = text.size();
            while (end > 0 && text[end - 1] == ']') {
                const size_t open = text.rfind(" [", end);
                if (open == std::string_view::npos || open == 0)
                    break;
                end = open;
            }
            std::string tagged(text.substr(0, end));
            tagged += ' ';
            tagged += tag;
            tagged += text.substr(end);
            item.text = Store(tagged);
            ++FCounts.genders;
        }
    }
}

void WordList::Tidy(const TidyingSignals& signals) {
    // The words the list's own sources write: only they may stand for an
    // inflected form, so that no analyser's text enters the list.
    std::unordered_set<std::uint64_t> written;
    if (signals.dictionaryForm)
        for (const Line& line : FLines)
            for (const Item& item : line.items)
                written.insert(HashText(ComparableTranslation(View(item.text))));
    const KnownWord& knownWord = signals.knownWord;
    std::string text;
    for (Line& line : FLines) {
        for (Item& item : line.items) {
            text.assign(View(item.text));
            const bool marks = RemoveMarks(text);
            const bool labels = LabelsAfter(text);
            FCounts.marksRemoved += marks;
            FCounts.labelsMoved += labels;
            if (marks || labels)
                item.text = Store(text);
        }
        // The main sense of a word is no special field's: the first item's
        // field labels go, unless another item is the same word, which they
        // tell it apart from ("conductor - Leiter {m} [electr.], Leiter {f}").
        // Not for a phrase, which may be a field's own ("blood sugar").
        if (HeadwordCore(View(line.headword)).find(' ') == std::string_view::npos && !line.items.empty()) {
            text.assign(View(line.items[0].text));
            if (WithoutFieldLabels(text)) {
                const std::string word = ComparableTranslation(text);
                const bool twin =
                    std::any_of(line.items.begin() + 1, line.items.end(), [&](const Item& other) {
                        return ComparableTranslation(View(other.text)) == word;
                    });
                if (!twin) {
                    line.items[0].text = Store(text);
                    ++FCounts.fieldLabelsDropped;
                }
            }
        }
        // An item once, where removing marks made two alike ("vara", "vara¹").
        for (size_t i = line.items.size(); i-- > 1;)
            for (size_t k = 0; k < i; ++k)
                if (View(line.items[k].text) == View(line.items[i].text)) {
                    line.items.erase(line.items.begin() + static_cast<std::ptrdiff_t>(i));
                    break;
                }
        // One-word items that `leftOut` names go, a line keeping its last
        // unless `lastToo`; a sister standard's word may carry its gender,
        // and names stay.
        const auto leaveOut = [&](const KnownWord& leftOut, bool sister, size_t& count,
                                  bool lastToo = false) {
            for (size_t i = line.items.size(); i-- > 0 && (lastToo || line.items.size() > 1);) {
                const std::string_view text = View(line.items[i].text);
                const std::string_view word = sister ? text.substr(0, text.find(" {")) : text;
                if (word.find(' ') == std::string_view::npos && !(sister && StartsWithCapital(word)) &&
                    leftOut(ComparableTranslation(word))) {
                    line.items.erase(line.items.begin() + static_cast<std::ptrdiff_t>(i));
                    ++count;
                }
            }
        };
        // A line whose one translation is a phrase run together is a
        // source's slip whole: its headword is run together or cut too
        // ("alarmbell - timbredealarma", "cul - caminosinsalida").
        if (signals.gluedPhrase)
            leaveOut(signals.gluedPhrase, false, FCounts.gluedDropped, line.items.size() == 1);
        if (signals.sisterWord)
            leaveOut(signals.sisterWord, true, FCounts.sisterDropped);
        if (signals.dictionaryForm) {
            const std::string english = ComparableEnglish(HeadwordCore(View(line.headword)));
            for (size_t i = line.items.size(); i-- > 0;) {
                const std::string_view text = View(line.items[i].text);
                if (text.find_first_of(" [{") != std::string_view::npos || StartsWithCapital(text))
                    continue;
                const std::string lemma = signals.dictionaryForm(english, ComparableTranslation(text));
                if (lemma.empty())
                    continue;
                const bool inLine = std::any_of(line.items.begin(), line.items.end(), [&](const Item& other) {
                    return ComparableTranslation(View(other.text)) == lemma;
                });
                if (!inLine && !written.contains(HashText(lemma)))
                    continue;
                if (inLine)
                    line.items.erase(line.items.begin() + static_cast<std::ptrdiff_t>(i));
                else
                    line.items[i].text = Store(lemma);
                ++FCounts.formsToLemmas;
            }
        }
        if (!knownWord || line.items.size() < 2)
            continue;
        std::vector<std::string> comparable, folded;
        for (const Item& item : line.items) {
            comparable.push_back(ComparableTranslation(View(item.text)));
            folded.push_back(WithoutAccents(comparable.back()));
        }
        std::vector<bool> dropped(line.items.size(), false);
        for (size_t i = 0; i < line.items.size(); ++i)
            for (size_t k = 0; k < line.items.size() && !dropped[i]; ++k)
                if (k != i && !dropped[k] && comparable[i] != comparable[k] &&
                    (folded[i] == folded[k] ||
                     (signals.keyboardSlips && Utf8Length(folded[i]) >= kShortestSlipWord &&
                      folded[i].find(' ') == std::string::npos && folded[k].find(' ') == std::string::npos &&
                      OneSlipApart(folded[i], folded[k]))) &&
                    knownWord(comparable[k]) && !knownWord(comparable[i]))
                    dropped[i] = true;
        for (size_t i = line.items.size(); i-- > 0;)
            if (dropped[i]) {
                line.items.erase(line.items.begin() + static_cast<std::ptrdiff_t>(i));
                ++FCounts.twinsDropped;
            }
    }
    std::erase_if(FLines, [](const Line& line) { return line.items.empty(); });
    FCounts.lines = FLines.size();
}

void WordList::Write(AtomicOutputFile& out) {
    std::string line;
    for (const Line& l : FLines) {
        line.assign(View(l.headword));
        line += " - ";
        for (size_t i = 0; i < l.items.size(); ++i) {
            if (i)
                line += ", ";
            line += View(l.items[i].text);
        }
        line += '\n';
        out.Write(line);
    }
}

} // namespace quorvel::wordlist
