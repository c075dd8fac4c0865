/*
 * Joins two dictionaries through a third-language word and reports the pairs that survive. Both
 * dictionaries are first read into maps keyed by that word's comparable form. The word list then
 * yields candidates whose pivot word leads back to the English headword. Confirming lists add
 * spellings to those candidates, and only after all of them are read does the last loop call
 * visit.
 */
#include "tools/wordlist/pivot_pairs.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tools/wordlist/dictd_reader.h"
#include "tools/wordlist/entry_text.h"
#include "tools/wordlist/text_lines.h"
#include "tools/wordlist/word_forms.h"
#include "tools/wordlist/wordlist_rules.h"

namespace quorvel::wordlist {

namespace {

using Translations = std::unordered_map<std::string, std::vector<std::string>>;

// Headword (comparable form) -> its first translations, as `keep` gives them.
Translations ReadFirstTranslations(const std::string& indexPath, const std::string& dictPath,
                                   std::string (*keep)(const Entry&, size_t)) {
    Translations out;
    DictdDictionary dictionary(indexPath, dictPath);
    dictionary.ForEachEntry(
        DictdDictionary::Placement::FirstLine, [&](std::string_view key, std::string_view text) {
            const Entry entry = ParseEntry(text, key);
            if (entry.headword.empty())
                return;
            // Entries with the same comparable headword share one list, so the limit holds for all
            // of them together. Empty and repeated translations do not use up a place.
            std::vector<std::string>& kept = out[ComparableTranslation(WithoutForms(entry.headword))];
            for (size_t i = 0; i < entry.translations.size() && kept.size() < kFirstTranslationsKept; ++i)
                if (std::string t = keep(entry, i);
                    !t.empty() && std::find(kept.begin(), kept.end(), t) == kept.end())
                    kept.push_back(std::move(t));
        });
    return out;
}

// Reduced to comparable form because the round-trip check compares it with a headword in that
// form. TranslationOf keeps the dictionary's spelling, since that text reaches visit.
std::string EnglishOf(const Entry& entry, size_t i) { return ComparableEnglish(entry.translations[i]); }

// The entry's gender tag is its headword's, not the translation's.
std::string TranslationOf(const Entry& entry, size_t i) { return entry.translations[i]; }

// A word as the Scandinavian languages' spellings of it come closest: lower
// case, no labels, the letters that differ between them folded.
std::string FoldedSpelling(std::string_view word) {
    // Both sides of a comparison are folded, so "gård" and "gaard" both become "gard" and differ
    // by no edit.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kFolds{{{"æ", "e"},
                                                                                           {"Æ", "e"},
                                                                                           {"ä", "e"},
                                                                                           {"Ä", "e"},
                                                                                           {"ø", "o"},
                                                                                           {"Ø", "o"},
                                                                                           {"ö", "o"},
                                                                                           {"Ö", "o"},
                                                                                           {"å", "a"},
                                                                                           {"Å", "a"},
                                                                                           {"aa", "a"},
                                                                                           {"é", "e"},
                                                                                           {"ü", "y"}}};
    std::string s = ComparableTranslation(word);
    // The search resumes after the inserted text, so a replacement is not itself folded again by
    // the same pair.
    for (const auto& [from, to] : kFolds)
        for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
            s.replace(at, from.size(), to);
    return s;
}

// Nearly the same spelling.
bool Cognates(const std::string& folded, const std::string& other) {
    // Short words are still allowed one edit, so "uke" matches "uge". Longer ones get more,
    // measured by the confirming word's folded length.
    return EditDistance(folded, other) <= std::max<size_t>(1, other.size() / kCognateLettersPerEdit);
}

// A list line that passed the round trip, held until the confirming lists have been read. Without
// such lists `confirming` stays empty and is not consulted.
struct Candidate {
    std::string headword;
    std::vector<std::string> translations;
    std::vector<std::string> confirming; // folded spellings of the close languages' translations
};

} // namespace

void ForEachPivotTranslation(
    const PivotInputs& inputs,
    const std::function<void(std::string_view english, std::string_view translation)>& visit) {
    // Checked before the dictionaries are parsed, so a missing input is reported before that work
    // starts. ForEachLine reports confirming lists that cannot be opened.
    for (const std::string* path :
         {&inputs.listPath, &inputs.backIndexPath, &inputs.backDictPath, &inputs.indexPath, &inputs.dictPath})
        RequireFile(*path);
    const Translations back = ReadFirstTranslations(inputs.backIndexPath, inputs.backDictPath, EnglishOf);
    const Translations onward = ReadFirstTranslations(inputs.indexPath, inputs.dictPath, TranslationOf);

    std::vector<Candidate> candidates;
    std::unordered_map<std::string, size_t> byEnglish;
    ForEachListLine(inputs.listPath, [&](std::string_view headword, std::string_view translations) {
        // For "house - Haus, Gebäude" only "Haus" serves as pivot; a line without ", " is taken
        // whole. The maps' keys went through ComparableTranslation too, so the lookups match.
        const std::string pivot = ComparableTranslation(translations.substr(0, translations.find(", ")));
        const auto backIt = back.find(pivot);
        const auto onwardIt = onward.find(pivot);
        if (backIt == back.end() || onwardIt == onward.end())
            return;
        std::string english = ComparableEnglish(HeadwordCore(headword));
        // The round trip: "Haus" must have "house" among its kept English translations, or the
        // line is dropped as a doubtful sense.
        if (std::find(backIt->second.begin(), backIt->second.end(), english) == backIt->second.end())
            return;
        // The index is taken before push_back, so it names the candidate added on the next line.
        byEnglish.emplace(std::move(english), candidates.size());
        candidates.push_back({std::string(headword), onwardIt->second, {}});
    });

    for (const std::string& path : inputs.confirmListPaths)
        ForEachListLine(path, [&](std::string_view headword, std::string_view translations) {
            const auto it = byEnglish.find(ComparableEnglish(HeadwordCore(headword)));
            if (it == byEnglish.end())
                return;
            // "hus, bolig" has size 10: the first pass takes 0 to 3 and moves to 5, the second
            // takes 5 to 10 and moves to 12, which ends the loop.
            for (size_t at = 0; at <= translations.size();) {
                const size_t end = std::min(translations.find(", ", at), translations.size());
                candidates[it->second].confirming.push_back(
                    FoldedSpelling(translations.substr(at, end - at)));
                at = end + 2;
            }
        });

    for (const Candidate& c : candidates)
        for (const std::string& translation : c.translations) {
            const std::string folded = FoldedSpelling(translation);
            // One cognate from any list is enough. The views given to visit point into
            // `candidates`, which is gone when this function returns, so a caller that keeps the
            // text must copy it.
            if (inputs.confirmListPaths.empty() ||
                std::any_of(c.confirming.begin(), c.confirming.end(),
                            [&](const std::string& other) { return Cognates(folded, other); }))
                visit(c.headword, translation);
        }
}

} // namespace quorvel::wordlist
