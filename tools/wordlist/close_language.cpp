/*
 * Joins two tables through the close language: FFirst leads from an English word to its first few
 * close translations, FBidix from a close word to the list's own words. Either constructor fills
 * FFirst and then calls AddBidix; the const methods walk from one table to the other. The join
 * holds because FFirst's values and FBidix's keys both go through ComparableTranslation before
 * they are stored. Hop words keep the dictionary's spelling and are folded only when compared.
 */
#include "tools/wordlist/close_language.h"

#include <algorithm>

#include "tools/wordlist/apertium_pairs.h"
#include "tools/wordlist/parts_of_speech.h"
#include "tools/wordlist/text_lines.h"
#include "tools/wordlist/word_forms.h"
#include "tools/wordlist/wordlist_rules.h"

namespace quorvel::wordlist {

namespace {

// Lower case without accents: the letters of U+00C0 to U+00FF as their base
// letter, and the letters Danish, Norwegian and Swedish spell differently
// folded ("aa", "æ", "ø" and "ä", "ö").
std::string FoldedLetters(std::string_view word) {
    // The base letters of U+00C0 to U+00FF, '_' for those that have none;
    // Ä and Æ as "e", as the Scandinavian spellings come closest.
    static constexpr std::string_view kBase =
        "aaaaeaeceeeeiiiidnooooo_ouuuuyt_aaaaeaeceeeeiiiidnooooo_ouuuuyty";
    std::string out;
    for (size_t i = 0; i < word.size(); ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        // In UTF-8 these letters are 0xC3 and one more byte, which less 0x80 is the index into
        // kBase: "é" is C3 A9, index 41, an "e". A letter marked '_' falls through and keeps both
        // its bytes, as does a lone 0xC3 at the end of the word.
        if (c == 0xC3 && i + 1 < word.size()) {
            const auto next = static_cast<unsigned char>(word[i + 1]);
            if (next >= 0x80 && next <= 0xBF && kBase[next - 0x80] != '_') {
                out += kBase[next - 0x80];
                ++i;
                continue;
            }
        }
        out += static_cast<char>(c);
    }
    // Must follow the loop above, which turns "å" into a single "a": only then do "aabne" and
    // "åbne" both end as "abne".
    for (size_t at = out.find("aa"); at != std::string::npos; at = out.find("aa", at + 1))
        out.erase(at, 1);
    return out;
}

} // namespace

bool SpeltAlike(std::string_view a, std::string_view b) {
    const std::string x = FoldedLetters(a), y = FoldedLetters(b);
    // The shorter word sets the edits allowed, but one is always granted, or short words could
    // never differ: "åbne" and "åpne" fold to "abne" and "apne", one edit apart.
    return EditDistance(x, y) <= std::max<size_t>(1, std::min(x.size(), y.size()) / kCognateLettersPerEdit);
}

CloseLanguage::CloseLanguage(const std::string& listPath, const std::vector<LemmaPair>& pairs) {
    ForEachListLine(listPath, [&](std::string_view headword, std::string_view rest) {
        // The entry is made even if no translation below is usable, so a list in FFirst can be
        // empty. A headword that comes again under the same core adds to the same list, up to the
        // same limit.
        std::vector<std::string>& first = FFirst[std::string(HeadwordCore(WithoutForms(headword)))];
        while (!rest.empty() && first.size() < kFirstTranslationsKept) {
            // Only a comma followed by a blank separates translations. Those that come out empty
            // are dropped without using up one of the places kept.
            const size_t comma = std::min(rest.find(", "), rest.size());
            if (std::string t = ComparableTranslation(rest.substr(0, comma)); !t.empty())
                first.push_back(std::move(t));
            rest = comma == rest.size() ? std::string_view{} : rest.substr(comma + 2);
        }
    });
    AddBidix(pairs);
}

CloseLanguage::CloseLanguage(const std::vector<LemmaPair>& englishPairs,
                             const std::vector<LemmaPair>& pairs) {
    for (const LemmaPair& pair : englishPairs) {
        std::vector<std::string>& first = FFirst[pair.left];
        std::string t = ComparableTranslation(pair.right);
        // A repeated translation must not be kept: ForEachConfirmedHop takes the second and later
        // ones as confirmation of the first, and a repeat would confirm itself.
        if (!t.empty() && first.size() < kFirstTranslationsKept &&
            std::find(first.begin(), first.end(), t) == first.end())
            first.push_back(std::move(t));
    }
    AddBidix(pairs);
}

void CloseLanguage::AddBidix(const std::vector<LemmaPair>& pairs) {
    for (const LemmaPair& pair : pairs) {
        std::vector<Hop>& own = FBidix[ComparableTranslation(pair.left)];
        // One hop for each distinct word, its parts of speech gathered from all its pairs. A
        // second hop for the same word would make the close word look ambiguous, since
        // ForEachConfirmedHop and ForEachHop go by the number of hops.
        const auto same =
            std::find_if(own.begin(), own.end(), [&](const Hop& h) { return h.word == pair.right; });
        Hop& hop = same != own.end() ? *same : own.emplace_back(Hop{pair.right, 0});
        hop.partsOfSpeech |= PartOfSpeechOfTag(pair.rightPos);
    }
    // Needs all pairs merged first, as a later pair can still give a hop or its neighbour a part
    // of speech. Where no hop of a close word has one, the flags stay false.
    for (auto& [close, own] : FBidix)
        if (std::any_of(own.begin(), own.end(), [](const Hop& h) { return h.partsOfSpeech != 0; }))
            for (Hop& hop : own)
                hop.besideContentWord = hop.partsOfSpeech == 0;
}

bool CloseLanguage::Agrees(std::string_view english, std::string_view comparableTranslation,
                           std::uint8_t partsOfSpeech, std::string_view unlike) const {
    // The lookup is exact, so `english` must be spelt as the constructors store it, with its forms
    // already removed.
    const auto first = FFirst.find(std::string(english));
    if (first == FFirst.end())
        return false;
    for (const std::string& close : first->second) {
        // Skips only this translation; a later one spelt less like `unlike` can still agree.
        if (!unlike.empty() && SpeltAlike(close, unlike))
            continue;
        const auto own = FBidix.find(close);
        if (own == FBidix.end())
            continue;
        for (const Hop& hop : own->second)
            if (ComparableTranslation(hop.word) == comparableTranslation &&
                FitsPartOfSpeech(hop.partsOfSpeech, partsOfSpeech))
                return true;
    }
    return false;
}

void CloseLanguage::ForEachConfirmedHop(const Visit& visit) const {
    for (const auto& [english, first] : FFirst) {
        if (first.empty())
            continue;
        // Only the first translation supplies hops. If the bidix lacks it, the English word is
        // passed over and the next translation does not take its place.
        const auto main = FBidix.find(first[0]);
        if (main == FBidix.end())
            continue;
        for (const Hop& hop : main->second) {
            // A sole hop needs no second witness. Otherwise another first translation must give
            // the same word: if "tomar" gave "prendere" and "bere", and "coger" only "prendere",
            // just "prendere" would be visited.
            bool confirmed = main->second.size() == 1;
            for (size_t k = 1; k < first.size() && !confirmed; ++k)
                if (const auto other = FBidix.find(first[k]); other != FBidix.end())
                    confirmed = std::any_of(other->second.begin(), other->second.end(),
                                            [&](const Hop& h) { return h.word == hop.word; });
            if (confirmed)
                visit(english, hop);
        }
    }
}

// Nothing is filtered or merged here: a word reached through two close translations is visited
// twice, with a different `close` each time.
void CloseLanguage::ForEachHop(const WordVisit& visit) const {
    for (const auto& [english, first] : FFirst)
        for (size_t k = 0; k < first.size(); ++k)
            if (const auto own = FBidix.find(first[k]); own != FBidix.end())
                for (const Hop& hop : own->second)
                    visit(english, hop, first[k], own->second.size() > 1, k == 0);
}

// Empty for a close word the bidix lacks; otherwise the words come in the order in which the pairs
// first gave them.
std::vector<std::string> CloseLanguage::HopsOf(std::string_view close) const {
    std::vector<std::string> words;
    if (const auto own = FBidix.find(std::string(close)); own != FBidix.end())
        for (const Hop& hop : own->second)
            words.push_back(hop.word);
    return words;
}

} // namespace quorvel::wordlist
