/*
 * Holds a set of nouns and a map from irregular plurals to their singulars, and uses both to tell
 * singulars from plurals. Load must run before the questions are asked: without it no word is a
 * noun and Singular returns nothing. Singular offers a form only if the noun set has it.
 */
#include "tools/wordlist/english_nouns.h"

#include <algorithm>
#include <vector>

#include "tools/wordlist/text_lines.h"

namespace quorvel::wordlist {

namespace {

// The files join the words of a phrase with '_', headwords with blanks; both tables are stored the
// headwords' way.
std::string WithBlanks(std::string_view lemma) {
    std::string words(lemma);
    std::replace(words.begin(), words.end(), '_', ' ');
    return words;
}

bool EndsWith(std::string_view word, std::string_view end) { return word.ends_with(end); }

} // namespace

void EnglishNouns::Load(const std::string& indexPath, const std::string& exceptionsPath) {
    ForEachLine(indexPath, [&](std::string_view line) {
        // The licence text at the top starts with blanks.
        if (!line.empty() && line[0] != ' ')
            FNouns.insert(WithBlanks(line.substr(0, line.find(' '))));
    });
    ForEachLine(exceptionsPath, [&](std::string_view line) {
        // A line is the plural, then one or more singulars, of which the first is taken: "oxen ox"
        // has its blank at 4 and ends at 7, giving "ox". A line without a blank is skipped.
        const size_t blank = line.find(' ');
        if (blank == std::string_view::npos)
            return;
        const size_t end = std::min(line.find(' ', blank + 1), line.size());
        FIrregular.emplace(WithBlanks(line.substr(0, blank)),
                           WithBlanks(line.substr(blank + 1, end - blank - 1)));
    });
}

bool EnglishNouns::IsNoun(const std::string& words) const { return FNouns.count(words) != 0; }

bool EnglishNouns::IsSingular(std::string_view headword) const {
    // A final "s" rules a noun out even if it is listed, so "bus" is not reported as singular; nor
    // is a noun that is also an irregular plural.
    const auto singular = [&](const std::string& noun) {
        return !noun.empty() && noun.back() != 's' && IsNoun(noun) && !FIrregular.contains(noun);
    };
    const std::string noun(headword);
    // A listed headword is judged as a whole. Only an unlisted phrase is judged by its last word,
    // "red apple" by "apple".
    if (IsNoun(noun))
        return singular(noun);
    const size_t lastBlank = noun.rfind(' ');
    return lastBlank != std::string::npos && singular(noun.substr(lastBlank + 1));
}

std::string EnglishNouns::Singular(std::string_view headword) const {
    const std::string plural(headword);
    // A plural form that is itself listed as a noun gets no singular.
    if (plural.empty() || IsNoun(plural))
        return {};
    // An irregular plural is settled here: if its singular is not listed, the regular endings are
    // not tried.
    if (const auto irregular = FIrregular.find(plural); irregular != FIrregular.end())
        return IsNoun(irregular->second) ? irregular->second : std::string();
    // Only the last word of a phrase is in the plural.
    const size_t lastBlank = plural.rfind(' ');
    const std::string_view last =
        std::string_view(plural).substr(lastBlank == std::string::npos ? 0 : lastBlank + 1);
    // Keeps its trailing blank, so that front + candidate is the whole phrase again, and it is the
    // whole phrase that must be listed.
    const std::string front = plural.substr(0, plural.size() - last.size());
    // Endings as in "glass", "bus" and "basis" are not taken for plurals, nor are words under four
    // letters, such as "gas".
    if (last.size() < 4 || !EndsWith(last, "s") || EndsWith(last, "ss") || EndsWith(last, "us") ||
        EndsWith(last, "is"))
        return {};
    // The regular ways back, each only for a singular WordNet knows:
    // "berries" -> "berry" (or "pies" -> "pie"), "boxes" -> "box", "cats" -> "cat".
    std::vector<std::string> candidates;
    // The order decides when several forms are nouns; dropping just the "s" comes last. "horses"
    // tries "hors" before "horse", "pies" tries "py" before "pie".
    const std::string_view stem = last.substr(0, last.size() - 1);
    if (EndsWith(last, "ies"))
        candidates.push_back(std::string(last.substr(0, last.size() - 3)) + "y");
    for (const std::string_view sibilant : {"ses", "xes", "zes", "ches", "shes"})
        if (EndsWith(last, sibilant))
            candidates.emplace_back(last.substr(0, last.size() - 2));
    candidates.emplace_back(stem);
    for (const std::string& candidate : candidates)
        if (IsNoun(front + candidate))
            return front + candidate;
    return {};
}

} // namespace quorvel::wordlist
