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

#include "tools/wordlist/entry_text.h"

namespace quorvel::wordlist {

class AtomicOutputFile;
class SenseEvidence;
class WordCounts;

struct ListCounts {
    size_t lines = 0;                // lines written
    size_t forwardLines = 0;         // lines with a translation of the forward dictionary
    size_t forwardTranslations = 0;  // translations of the forward dictionary
    size_t reverseLines = 0;         // lines only the reverse dictionary gave
    size_t reverseTranslations = 0;  // translations the reverse dictionary added
    size_t pivotLines = 0;           // lines found only through a third language
    size_t apertiumLines = 0;        // lines only the Apertium dictionary gave
    size_t apertiumTranslations = 0; // translations it added to lines
    size_t agreedTranslations = 0;   // translations close languages agree on, added to lines
    size_t agreedLines = 0;          // lines they make for words without one
    size_t singularLines = 0;        // lines for the singular of plural-only entries
    size_t genders = 0;              // gender tags added to translations no input tagged
    size_t labelsMoved = 0;          // translations whose labels Tidy() put after them
    size_t marksRemoved = 0;         // translations it took footnote marks or escapes from
    size_t fieldLabelsDropped = 0;   // first translations it took field labels from
    size_t twinsDropped = 0;         // misspelt twins (accents, slips) it left out
    size_t gluedDropped = 0;         // phrases with their blanks lost it left out
    size_t sisterDropped = 0;        // words of a sister written standard it left out
    size_t formsToLemmas = 0;        // inflected forms it wrote as their dictionary form or left out
    size_t everydayTranslations = 0; // translations the table of everyday words added to lines
    size_t everydayLines = 0;        // lines it made for words without one
    size_t everydayDropped = 0;      // items it named as wrong and took from lines
};

class WordList {
public:
    // Room for about `entries` lines and `textBytes` of text, so that growing
    // does not briefly need twice the memory.
    void Reserve(size_t entries, size_t textBytes);

    // An entry of the forward dictionary under its index key; its
    // translations join the line of the same headword. Entries that share a
    // key follow each other in the index; among them, the ones with the same
    // headword make one line. `partsOfSpeech` are those the entry is tagged
    // with (see PartOfSpeech), 0 when it has no tag. `firstIsMain`: the
    // entry's first translation is its sense's usual word (see Rank()); not
    // so where the entry numbers senses in no particular order.
    void AddEntry(std::string_view key, const Entry& entry, std::uint8_t partsOfSpeech = 0,
                  bool firstIsMain = true);

    // A verb's object placeholders and forms name no other word: the lines
    // "take sth. (took, taken)" and "take (took, taken)" join the line "take",
    // the headword's own line, which keeps the forms. Call once, after the
    // last forward entry.
    void MergeVariants();

    // A translation from the reverse dictionary, for the English `headword`:
    // added to the headword's own line, or a new line. `ofSeveral`: the
    // reverse dictionary has several entries of the translation; then a
    // phrase ("blotting paper", "living-room") does not get a single word
    // that its last word's own line has ("carta" of "paper"): that entry
    // is a phrase cut to its first word ("carta assorbente").
    void AddReverse(std::string_view headword, std::string_view translation, bool ofSeveral = false);

    // A translation found through a third language, for the English
    // `headword`: only for a word that neither dictionary of the pair gives a
    // line, so it never mixes with what the pair's own dictionaries say.
    // Returns whether it made a new line.
    bool AddPivot(std::string_view headword, std::string_view translation);
    // Counts a line made for the singular of a plural-only entry.
    void CountSingularLine();

    // A translation of an Apertium dictionary for the English `headword`:
    // marks the same translation of its own line as confirmed, or adds it;
    // makes a line for a word the other dictionaries leave out.
    void AddApertium(std::string_view headword, std::string_view translation);

    // A translation that two close languages agree on (see close_language.h)
    // for the English `headword`: added to the headword's own line when the
    // line lacks it, or making the line of a word that has none (as a
    // third-language line: both agreeing is the hop's confirmation). With
    // `joinLine` false it leaves the lines of the pair's own dictionaries
    // alone and joins only third-language ones.
    void AddAgreed(std::string_view headword, std::string_view translation, bool joinLine = true);
    // One of the everyday translations of the English `headword` (see
    // everyday_words.h), `place` 1 for the commonest sense: the same
    // translation of the line, or a new one, leads the line in that place
    // whatever the other signals say (see Finish()); a line is made where
    // there is none. With a `gender`, an item tagged with another gender is
    // another word; the gender goes to the translation where the others
    // give none (see AddGenders()).
    void AddEveryday(std::string_view headword, std::string_view translation, size_t place,
                     std::uint8_t gender = 0);
    // Takes the translation (in any spelling with other labels and tags)
    // from the line of the English `headword`: the table of everyday words
    // names it as no translation of the word.
    void DropEveryday(std::string_view headword, std::string_view translation);
    // Whether the line of the English `headword` has the translation
    // `translation` (both as ComparableTranslation gives them) from the
    // pair's own dictionaries; after MergeVariants().
    bool HasOwnTranslation(std::string_view headword, std::string_view translation) const;

    // A phrase of the list's language that some input knows (a headword of
    // the reverse dictionary): a translation that is this phrase run
    // together is a source's slip (see Finish()).
    void AddForeignPhrase(std::string_view phrase);

    // Weight a close language gives a translation of an English headword
    // (both in their comparable forms); see Finish().
    using CloseWeight = std::function<int(std::string_view english, std::string_view translation)>;

    // The part of speech (see PartOfSpeech) most of an English word's senses
    // have, 0 when none is; for the comparable form of the word.
    using MainPartOfSpeech = std::function<std::uint8_t(std::string_view english)>;

    // What ranks a line's translations besides the list's own counts; each
    // may be missing (null, empty).
    struct RankingSignals {
        const SenseEvidence* evidence = nullptr; // the reverse dictionaries
        CloseWeight closeWeight;                 // close languages and Apertium's tags
        MainPartOfSpeech mainPartOfSpeech;       // WordNet's counts
        MainPartOfSpeech anyPartOfSpeech;        // ... of any tagged sense
        const WordCounts* corpus = nullptr;      // running text of the list's language
        // The parts of speech (see PartOfSpeech) the list language's own
        // dictionary gives a translation, in its comparable form, for those
        // no entry tags: "koop" for "buy" is a noun.
        std::function<std::uint8_t(std::string_view translation)> partsOfSpeechOf;
        // Whether an English word, in its comparable form, is a noun in the
        // singular: its translations in the singular come before those in
        // the plural ("chipmunk - Backenhörnchen {n}" before "... {pl}").
        std::function<bool(std::string_view english)> singularNoun;
        // The list's language writes its nouns with a capital: a translation
        // is a noun exactly when its last word has one.
        bool capitalisedNouns = false;
    };

    // Merges translations that differ only by their labels, drops run-together
    // repeats of translations with blanks, ranks each line's translations by
    // `signals` (see README, "The word lists") and puts the lines in search
    // order.
    void Finish(const RankingSignals& signals);

    // The gender tag ("{f}") of a noun translation, for the English word and
    // the translation in their comparable forms and the parts of speech its
    // entries are tagged with; empty when it has none or is no noun here.
    // `ownGender` is the gender the table of everyday words gives this
    // translation of this word, 0 for none.
    using GenderOf = std::function<std::string_view(std::string_view english, std::string_view translation,
                                                    std::uint8_t partsOfSpeech, std::uint8_t ownGender)>;

    // Puts each noun's gender tag after the noun (before the labels that
    // follow it: "casa {f} [arq.]"), where no input tagged it; after Finish().
    void AddGenders(const GenderOf& genderOf);

    // The list's items of several words with their blanks removed, in
    // their comparable forms ("aguapotable" for "agua potable"); after
    // Finish().
    std::unordered_set<std::string> PhrasesWithoutBlanks() const;

    // Whether the list language's own dictionary knows a word (a
    // translation in its comparable form); see Tidy().
    using KnownWord = std::function<bool(std::string_view translation)>;

    // What the list's language tells of its words; each may be empty.
    struct TidyingSignals {
        KnownWord knownWord; // the language's own dictionary knows it
        // knownWord also tells a slip of the keyboard from the word beside it
        // ("abrévation", "abréviation").
        bool keyboardSlips = false;
        KnownWord gluedPhrase; // a phrase with its blanks lost ("encasa")
        KnownWord sisterWord;  // a word of a sister written standard only
        // The dictionary form of an inflected form given as a translation of
        // the English word (both comparable): "klo" for "kloa" under "claw";
        // empty for a dictionary form or a form to keep.
        std::function<std::string(std::string_view english, std::string_view word)> dictionaryForm;
    };

    // The items as a reader wants them, after Finish(): labels after the
    // item they label ("Weichei {n} [Br.]", not "[Br.] Weichei {n}"), no
    // footnote marks ("vara¹") or escaped quotes, an item once, and of two
    // spellings that differ only by accents the one the language's own
    // dictionary does not know left out ("accélerer" beside "accélérer"),
    // and with keyboardSlips also of two words one letter apart before a
    // shared ending ("abrévation" beside "abréviation"). The first item of a
    // one-word headword, its main sense, loses its field labels ("animal -
    // Tier {n}", not "Tier {n} [zool.]").
    // A one-word item that is a phrase with its blanks lost ("encasa" for
    // "en casa") is left out too, a line keeping its last item; so is a
    // one-word item in small letters of a sister written standard (Nynorsk
    // "eg" for "I"). An inflected form stands as its dictionary form, or
    // goes where the line has that ("claw - klo", not "kloa"), where another
    // line writes that form.
    void Tidy(const TidyingSignals& signals);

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
        std::uint8_t partsOfSpeech = 0; // of the tagged entries that give it
        // Those of its own entries and gender tag only, not spread from
        // other lines (see SpreadPartsOfSpeech); set there.
        std::uint8_t ownPartsOfSpeech = 0;
        bool fromReverse = false;
        bool fromApertium = false;
        bool entryFirst = false;         // the first translation of an entry of the forward dictionary
        std::uint8_t everyday = 0;       // its place among the everyday translations, 0 for none
        std::uint8_t everydayGender = 0; // the gender they give it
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
    // Whether the own line of the word `core` gives the translation whose
    // comparable form is `comparable`.
    bool GivesTranslation(std::string_view core, std::string_view comparable) const;
    void AddItem(Line& line, std::string_view text, int examples, bool fromReverse,
                 std::uint8_t partsOfSpeech = 0, bool entryFirst = false);
    // How many lines give each translation (by the hash of its comparable
    // form), and how many give a translation with each word (by the inverted
    // hash of the word): see Rank().
    void CountTranslations();
    void MergeLabelVariants(Line& line);
    // Gives untagged translations the parts of speech of their tagged
    // entries, then those of a gender tag (a noun) or `partsOfSpeechOf`.
    void SpreadPartsOfSpeech(const RankingSignals& signals);
    void DropRunTogetherRepeats(Line& line, const std::unordered_set<std::string>& joinedPhrases);
    void Rank(Line& line, const RankingSignals& signals);

    std::string FText; // all headwords and translations, one after the other
    std::vector<Line> FLines;
    std::string FKey;                                                     // of the entries being added
    size_t FKeyFirstLine = 0;                                             // the first line of that key
    std::unordered_multimap<std::uint64_t, std::uint32_t> FByCore;        // own lines, after MergeVariants()
    std::unordered_map<std::uint64_t, std::uint32_t> FLinesOfTranslation; // see CountTranslations()
    ListCounts FCounts;
    std::unordered_set<std::string> FJoinedPhrases; // of AddForeignPhrase(), blanks removed
};

} // namespace quorvel::wordlist
