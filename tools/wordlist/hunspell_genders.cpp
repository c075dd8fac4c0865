/*
 * Builds a table from words to genders out of an affix file and a word list, then answers lookups
 * from that table alone. A gender counts when a word carries a declension's flag, has one of the
 * endings listed for it and meets the condition of at least one of the flag's suffix rules. The
 * affix file has to be read first, because the entries of the word list are judged by its rules as
 * they are read. Words are compared as code points, and the table's keys are in small letters.
 */
#include "tools/wordlist/hunspell_genders.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <utility>
#include <vector>

#include "tools/wordlist/conversion_error.h"
#include "tools/wordlist/text_lines.h"
#include "tools/wordlist/wordlist_rules.h"

namespace quorvel::wordlist {

namespace {

// UTF-8 to code points; conditions and endings compare letters, not bytes.
std::u32string Letters(std::string_view text) {
    std::u32string letters;
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length, and 0x7F >> length masks off its marker bits. "č" is C4
        // 8D: length 2, C4 & 1F = 4, then 4 << 6 | 0D = 10D. Where the text ends inside a letter,
        // the loop below stops early and the bits read so far are kept.
        const size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        char32_t letter = length == 1 ? byte : byte & (0x7F >> length);
        for (size_t k = 1; k < length && i + k < text.size(); ++k)
            letter = (letter << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        letters.push_back(letter);
        i += length;
    }
    return letters;
}

// Czech capitals and their small letters, and the ASCII ones.
char32_t Small(char32_t letter) {
    // The two strings are matched by position, so a letter added to one needs its partner at the
    // same place in the other. Letters in neither string come back unchanged.
    static const std::u32string capitals = U"ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽÄÖÜ";
    static const std::u32string smalls = U"áčďéěíňóřšťúůýžäöü";
    if (letter >= U'A' && letter <= U'Z')
        return letter - U'A' + U'a';
    const size_t at = capitals.find(letter);
    return at == std::u32string::npos ? letter : smalls[at];
}

std::u32string SmallLetters(std::u32string word) {
    std::transform(word.begin(), word.end(), word.begin(), Small);
    return word;
}

bool EndsWith(const std::u32string& word, const std::u32string& ending) {
    return word.size() >= ending.size() &&
           word.compare(word.size() - ending.size(), ending.size(), ending) == 0;
}

// Whether the lemma ends as one of a DeclensionGender's endings.
bool HasEnding(const std::u32string& word, std::string_view endings) {
    static const std::u32string vowels = Letters("aáeéěiíoóuúůyý");
    while (!endings.empty()) {
        // Clamping to the size makes the last token, which has no space after it, end the loop
        // instead of running past the end.
        const size_t space = std::min(endings.find(' '), endings.size());
        const std::string_view token = endings.substr(0, space);
        endings.remove_prefix(std::min(space + 1, endings.size()));
        if (token == "*")
            return true;
        // "-" stands for a word that ends in a letter other than the vowels above; an empty word
        // does not match it.
        if (token == "-") {
            if (!word.empty() && vowels.find(word.back()) == std::u32string::npos)
                return true;
        } else if (EndsWith(word, Letters(token)))
            return true;
    }
    return false;
}

} // namespace

HunspellGenders::HunspellGenders(const std::string& affPath, const std::string& dicPath) {
    // "SFX flag cross-product count", then count rules
    // "SFX flag strip add condition"; "0" strips nothing.
    size_t rulesLeft = 0;
    ForEachLine(affPath, [&](const std::string& line) {
        std::istringstream fields(line);
        std::string kind, flag, strip, add, condition;
        if (!(fields >> kind >> flag >> strip >> add) || kind != "SFX" || flag.size() != 1)
            return;
        // With no rules pending, the line is a header and its fourth field is the count: after
        // "SFX X Y 3" the next three suffix lines are rules. A negative count is taken as 0, since
        // it would wrap to a huge size_t.
        if (rulesLeft == 0) {
            rulesLeft = static_cast<size_t>(std::max(0, std::atoi(add.c_str())));
            return;
        }
        --rulesLeft;
        fields >> condition; // none: any word
        Rule rule{strip == "0" ? std::u32string() : Letters(strip),
                  add == "0" ? std::u32string() : Letters(add.substr(0, add.find('/'))),
                  {}};
        const std::u32string letters = Letters(condition);
        for (size_t i = 0; i < letters.size(); ++i) {
            Letter letter;
            if (letters[i] == U'[') {
                const size_t close = letters.find(U']', i);
                if (close == std::u32string::npos)
                    throw ConversionError(affPath + ": condition without its ']': " + line);
                letter.except = i + 1 < close && letters[i + 1] == U'^';
                // For "[^aeo]" at i = 0, `close` is 5 and `except` adds 1, so the class is the 5 -
                // 0 - 1 - 1 = 3 letters from position 2. Setting i to `close` lets the loop go on
                // after the bracket, and each class stays one position of the condition.
                letter.letters = letters.substr(i + 1 + letter.except, close - i - 1 - letter.except);
                i = close;
            } else if (letters[i] != U'.')
                letter.letters = letters.substr(i, 1);
            rule.condition.push_back(std::move(letter));
        }
        FRules[flag[0]].push_back(std::move(rule));
    });
    bool countLine = true;
    ForEachLine(dicPath, [&](const std::string& line) {
        // The first line is the entry count; an entry is "word" or
        // "word/flags", maybe followed by a tab and more.
        if (std::exchange(countLine, false))
            return;
        const std::string_view entry = std::string_view(line).substr(0, line.find_first_of("\t\r"));
        const size_t slash = entry.find('/');
        const std::string_view word = entry.substr(0, slash);
        const std::string_view flags =
            slash == std::string_view::npos ? std::string_view() : entry.substr(slash + 1);
        if (word.empty() || flags.empty())
            return;
        const bool otherKind = flags.find_first_of(kCzechNonNounFlags) != std::string_view::npos;
        const std::u32string letters = Letters(word);
        if (otherKind)
            AddQualityNouns(letters, flags);
        // An adjective or verb gets no gender from this listing but is still recorded, so that
        // Find can report it as not only a noun. A noun without a fitting declension is not
        // recorded at all.
        const std::uint8_t genders = otherKind ? 0 : GendersOf(letters, flags);
        if (!otherKind && genders == 0)
            return;
        // The list writes some translations capitalized ("Kuba (zem.)",
        // Cuba) and compares them in small letters.
        Listings& known = FWords[SmallLetters(letters)];
        (SmallLetters(letters) == letters ? known.genders : known.nameGenders) |= genders;
        known.notOnlyNoun = known.notOnlyNoun || otherKind;
    });
}

HunspellGenders::Word HunspellGenders::Find(std::string_view word) const {
    const auto it = FWords.find(SmallLetters(Letters(word)));
    if (it == FWords.end())
        return {};
    const Listings& known = it->second;
    // True when the capitalized listings hold a gender bit the small-letter ones lack. That covers
    // a word listed only as a name, whose `genders` is 0; a name that agrees with the small-letter
    // listing changes nothing.
    const bool nameDiffers = (known.nameGenders & ~known.genders) != 0;
    return {nameDiffers ? std::uint8_t{0} : known.genders, known.notOnlyNoun};
}

bool HunspellGenders::Fits(const Rule& rule, const std::u32string& word) {
    // The word must be longer than the stripped ending, so that some stem is left. The condition
    // is laid against the end of the unstripped word, which therefore needs at least as many
    // letters.
    if (word.size() <= rule.strip.size() || word.size() < rule.condition.size() ||
        !EndsWith(word, rule.strip))
        return false;
    const size_t start = word.size() - rule.condition.size();
    for (size_t i = 0; i < rule.condition.size(); ++i) {
        const Letter& letter = rule.condition[i];
        // A class fails when membership equals `except`: a listed letter under "[^...]", or an
        // unlisted one under "[...]".
        if (!letter.letters.empty() &&
            (letter.letters.find(word[start + i]) != std::u32string::npos) == letter.except)
            return false;
    }
    return true;
}

bool HunspellGenders::FlagFits(char flag, const std::u32string& word) const {
    const auto rules = FRules.find(flag);
    return rules != FRules.end() && std::any_of(rules->second.begin(), rules->second.end(),
                                                [&](const Rule& rule) { return Fits(rule, word); });
}

std::uint8_t HunspellGenders::GendersOf(const std::u32string& word, std::string_view flags) const {
    static const std::vector<std::u32string> exceptions = [] {
        std::vector<std::u32string> letters;
        for (std::string_view exception : kCzechGenderExceptions)
            letters.push_back(Letters(exception));
        return letters;
    }();
    // The exceptions are matched as endings, so compounds of such a word get no gender either.
    for (const std::u32string& exception : exceptions)
        if (EndsWith(word, exception))
            return 0;
    // A capitalized lemma with the flags of masculine persons is mostly a
    // surname, a man's whatever its form (Škola, Voda).
    const bool name = !word.empty() && Small(word[0]) != word[0];
    std::uint8_t genders = 0;
    // Genders of several fitting declensions are joined, so more than one bit may be set in the
    // result.
    for (const DeclensionGender& declension : kCzechDeclensionGenders)
        if (flags.find(declension.flag) != std::string_view::npos &&
            !(name && kCzechSurnameFlags.find(declension.flag) != std::string_view::npos) &&
            HasEnding(word, declension.endings) && FlagFits(declension.flag, word))
            genders |= static_cast<std::uint8_t>(declension.gender);
    return genders;
}

void HunspellGenders::AddQualityNouns(const std::u32string& adjective, std::string_view flags) {
    static const std::u32string ending = Letters(kCzechQualityNoun.suffix);
    static const std::u32string negative = Letters(kCzechQualityNoun.negativePrefix);
    const auto rules = FRules.find(kCzechQualityNoun.flag);
    if (flags.find(kCzechQualityNoun.flag) == std::string_view::npos || rules == FRules.end() ||
        SmallLetters(adjective) != adjective)
        return;
    for (const Rule& rule : rules->second)
        if (rule.add == ending && Fits(rule, adjective)) {
            // A rule that strips "ý" and adds "ost" makes pevnost of pevný. The noun is entered
            // even if the word list has no line for it, and it needs no lowering as a key because
            // capitalized adjectives were turned away above.
            const std::u32string noun = adjective.substr(0, adjective.size() - rule.strip.size()) + rule.add;
            FWords[noun].genders |= static_cast<std::uint8_t>(kCzechQualityNoun.gender);
            // The prefix ne- crosses with the suffixes (nepevnost).
            if (flags.find(kCzechQualityNoun.negativeFlag) != std::string_view::npos)
                FWords[negative + noun].genders |= static_cast<std::uint8_t>(kCzechQualityNoun.gender);
        }
}

} // namespace quorvel::wordlist
