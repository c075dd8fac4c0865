#pragma once
// A word list being made: the lines of the forward dictionary, the reverse
// dictionary's translations added to them, then merged, ranked and ordered
// for the app's search.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "entry_text.h"

namespace quorvel::wordlist {

class AtomicOutputFile;
class SenseEvidence;

struct ListCounts {
    size_t lines = 0;                // lines written
    size_t forwardLines = 0;         // lines with a translation of the forward dictionary
    size_t forwardTranslations = 0;  // translations of the forward dictionary
    size_t reverseLines = 0;         // lines only the reverse dictionary gave
    size_t reverseTranslations = 0;  // translations the reverse dictionary added
    size_t pivotLines = 0;           // lines found only through a third language
    size_t apertiumLines = 0;        // lines only the Apertium dictionary gave
    size_t apertiumTranslations = 0; // translations it added to lines
};

class WordList {
public:
    // Room for about `entries` lines and `textBytes` of text, so that growing
    // does not briefly need twice the memory.
    void Reserve(size_t entries, size_t textBytes);

    // An entry of the forward dictionary under its index key; its
    // translations join the line of the same headword. Entries that share a
    // key follow each other in the index; among them, the ones with the same
    // headword make one line.
    void AddEntry(std::string_view key, const Entry& entry);

    // A verb's object placeholders and forms name no other word: the lines
    // "take sth. (took, taken)" and "take (took, taken)" join the line "take",
    // the headword's own line, which keeps the forms. Call once, after the
    // last forward entry.
    void MergeVariants();

    // A translation from the reverse dictionary, for the English `headword`:
    // added to the headword's own line, or a new line.
    void AddReverse(std::string_view headword, std::string_view translation);

    // A translation found through a third language, for the English
    // `headword`: only for a word that neither dictionary of the pair gives a
    // line, so it never mixes with what the pair's own dictionaries say.
    void AddPivot(std::string_view headword, std::string_view translation);

    // A translation of an Apertium dictionary for the English `headword`:
    // marks the same translation of its own line as confirmed, or adds it;
    // makes a line for a word the other dictionaries leave out.
    void AddApertium(std::string_view headword, std::string_view translation);

    // A phrase of the list's language that some input knows (a headword of
    // the reverse dictionary): a translation that is this phrase run
    // together is a source's slip (see Finish()).
    void AddForeignPhrase(std::string_view phrase);

    // Weight a close language gives a translation of an English headword
    // (both in their comparable forms); see Finish().
    using CloseWeight = std::function<int(std::string_view english, std::string_view translation)>;

    // Merges translations that differ only by their labels, drops run-together
    // repeats of translations with blanks, ranks each line's
    // translations (see README, "The word lists") with `evidence` (may be
    // null) and `closeWeight` (may be empty) and puts the lines in search order.
    void Finish(const SenseEvidence* evidence, const CloseWeight& closeWeight = {});

    void Write(AtomicOutputFile& out);
    const ListCounts& Counts() const { return FCounts; }

private:
    struct Span {
        std::uint32_t at = 0, size = 0;
    };
    struct Item {
        Span text;
        std::int16_t examples = 0;
        std::int16_t count = 1;
        bool fromReverse = false;
        bool fromApertium = false;
    };
    struct Line {
        Span headword;
        std::vector<Item> items;
        std::uint32_t order = 0;
        std::uint32_t searchSize = 0; // of the headword without its forms
        bool fromReverse = false;
        bool fromPivot = false;
        bool fromApertium = false;
    };

    Span Store(std::string_view text);
    std::string_view View(Span s) const { return std::string_view(FText).substr(s.at, s.size); }
    Line& LineFor(std::string_view key, std::string_view headword);
    Line& NewLine(std::string_view headword);
    // The line of the headword whose core (see HeadwordCore) is `core`, or a
    // new one; after MergeVariants().
    Line& OwnLine(std::string_view core, std::string_view headword, bool& added);
    void AddItem(Line& line, std::string_view text, int examples, bool fromReverse);
    void MergeLabelVariants(Line& line);
    void DropRunTogetherRepeats(Line& line, const std::unordered_set<std::string>& joinedPhrases);
    void Rank(Line& line, const SenseEvidence* evidence, const CloseWeight& closeWeight);

    std::string FText; // all headwords and translations, one after the other
    std::vector<Line> FLines;
    std::string FKey;                                              // of the entries being added
    size_t FKeyFirstLine = 0;                                      // the first line of that key
    std::unordered_multimap<std::uint64_t, std::uint32_t> FByCore; // own lines, after MergeVariants()
    ListCounts FCounts;
    std::unordered_set<std::string> FJoinedPhrases; // of AddForeignPhrase(), blanks removed
};

} // namespace quorvel::wordlist
