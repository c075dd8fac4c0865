#include "tools/wordlist/wordlist_converter.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "tools/forms/transducer.h"
#include "tools/wordlist/apertium_pairs.h"
#include "tools/wordlist/ascii.h"
#include "tools/wordlist/close_language.h"
#include "tools/wordlist/conversion_error.h"
#include "tools/wordlist/dictd_reader.h"
#include "tools/wordlist/dictionary_pairs.h"
#include "tools/wordlist/english_nouns.h"
#include "tools/wordlist/english_vocabulary.h"
#include "tools/wordlist/entry_text.h"
#include "tools/wordlist/everyday_words.h"
#include "tools/wordlist/feminine_nouns.h"
#include "tools/wordlist/hunspell_genders.h"
#include "tools/wordlist/hunspell_words.h"
#include "tools/wordlist/output_file.h"
#include "tools/wordlist/parts_of_speech.h"
#include "tools/wordlist/sense_evidence.h"
#include "tools/wordlist/word_counts.h"
#include "tools/wordlist/word_forms.h"
#include "tools/wordlist/wordlist_rules.h"

namespace quorvel::wordlist {

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>; // English headword, translation
// A foreign word's English translations in the X-English dictionary.
using BackTranslations = std::unordered_map<std::string, std::vector<std::string>>;

// Whether `english` is another English headword, a phrase or a hyphenated
// compound, that begins with `headword` ("good morning", "hand-bag", which
// the dictionaries spell "handbag"). Compounds written as one word are left
// alone: "photograph" is a photo, not a phrase of it; and so is a run of
// words that no dictionary has as a headword ("kill slay", two translations
// that lack their comma).
bool BeginsLongerWord(std::string_view english, std::string_view headword,
                      const EnglishVocabulary& vocabulary) {
    if (english.size() <= headword.size() + 1 || english.compare(0, headword.size(), headword) != 0)
        return false;
    // A word cut to its first letters ("man" for "manoeuvre"): what the cut
    // left out is no headword ("euver" is none; "graph" of
    // "photograph" is one, so "photo" stays).
    const std::string_view rest = english.substr(headword.size());
    if (rest.find_first_of(" -") == std::string_view::npos && headword.find(' ') == std::string_view::npos &&
        !vocabulary.KnownKey(rest) && vocabulary.KnownKey(english))
        return true;
    if (english[headword.size()] != ' ' && english[headword.size()] != '-')
        return false;
    std::string joined(english);
    joined.erase(std::remove(joined.begin(), joined.end(), '-'), joined.end());
    return vocabulary.KnownKey(english) || vocabulary.KnownKey(joined);
}

// Reads an X-to-English dictionary into `evidence` and, with a vocabulary,
// into the English headwords and translations it gives; with `words`, its
// one-word headwords into them.
void ReadReverse(const std::string& indexPath, const std::string& dictPath, SenseEvidence& evidence,
                 const EnglishVocabulary* vocabulary, Pairs& pairs, std::vector<std::string>& phrases,
                 std::vector<bool>* ofSeveral = nullptr, std::unordered_set<std::string>* words = nullptr,
                 BackTranslations* back = nullptr) {
    DictdDictionary reverse(indexPath, dictPath);
    std::string previous;
    // Which pairs come from a headword with several entries: some of those
    // may be phrases cut to their first word ("carta" for "carta assorbente").
    size_t groupStart = 0;
    bool groupOfSeveral = false;
    const auto closeGroup = [&] {
        if (ofSeveral)
            ofSeveral->resize(pairs.size(), false);
        if (ofSeveral && groupOfSeveral)
            std::fill(ofSeveral->begin() + static_cast<std::ptrdiff_t>(groupStart), ofSeveral->end(), true);
        groupStart = pairs.size();
    };
    reverse.ForEachEntry(DictdDictionary::Placement::FirstLine, [&](std::string_view key,
                                                                    std::string_view text) {
        const Entry entry = ParseEntry(text, key);
        if (entry.headword.empty())
            return;
        // Some dictionaries keep phrase entries under their first word only,
        // pronunciation included ("di" for "di sopra", upstairs): after a
        // short word's first entry, further ones of the same word may be such
        // cut phrases, which would turn "upstairs" into "di". They still rank.
        const bool repeated = entry.headword == previous;
        if (!repeated) {
            closeGroup();
            groupOfSeveral = false;
        }
        groupOfSeveral = groupOfSeveral || repeated;
        previous = entry.headword;
        const bool shortWord =
            entry.headword.size() <= kCutPhraseHeadword && entry.headword.find(' ') == std::string::npos;
        // A further entry of a word that gives only phrases is a phrase cut
        // to its first word as well ("ufficio" for "ufficio di collocamento",
        // labour exchange; "ufficio postale", post office).
        const bool onlyPhrases =
            entry.headword.find(' ') == std::string::npos &&
            std::all_of(entry.translations.begin(), entry.translations.end(),
                        [](const std::string& t) { return t.find_first_of(" -") != std::string::npos; });
        const bool cutPhrase = repeated && (shortWord || onlyPhrases);
        const std::string foreign(WithoutForms(entry.headword));
        if (WordCount(foreign) >= kPhraseWords)
            phrases.push_back(foreign);
        const std::string comparable = ComparableTranslation(foreign);
        if (words && comparable.find(' ') == std::string::npos)
            words->insert(comparable);
        for (size_t i = 0; i < entry.translations.size(); ++i) {
            std::string comparableEnglish = ComparableEnglish(entry.translations[i]);
            evidence.Add(comparable, comparableEnglish, i, entry.weight);
            if (back)
                (*back)[comparable].push_back(std::move(comparableEnglish));
            if (!vocabulary || cutPhrase)
                continue;
            const auto english = vocabulary->HeadwordFor(entry.translations[i]);
            // Nor does a short word translate a phrase of three words ("so to speak").
            if (english && !(shortWord && WordCount(*english) >= kPhraseWords))
                pairs.emplace_back(*english, entry.gender.empty() ? foreign : foreign + " " + entry.gender);
        }
    });
    closeGroup();
}

// An entry of a plural headword whose every translation is marked plural
// ("squirrels - Hörnchen {pl}"): the dictionary's only line for the noun.
bool IsPluralOnly(const Entry& entry) {
    return std::all_of(entry.translations.begin(), entry.translations.end(),
                       [](const std::string& t) { return t.find(" {pl}") != std::string::npos; });
}

// One list's making, stage by stage, in the order ConvertDictionary() runs
// them. Each stage works on what the ones before left in the list.
class Conversion {
public:
    explicit Conversion(const ConversionInputs& inputs) : FInputs(inputs) {
        if (!inputs.wordnetCountsPath.empty())
            FEnglish.Load(inputs.wordnetCountsPath);
        if (!inputs.nounIndexPath.empty())
            FNouns.Load(inputs.nounIndexPath, inputs.nounExceptionsPath);
    }

    // The X-English dictionaries, first, so that the list can be sized for
    // their lines: their evidence for the ranking, and with `--reverse` their
    // translations under English headwords, for Merge().
    void TurnAround();
    // The English-X dictionary: the list's lines, and the singulars of
    // entries kept only in the plural, for Singulars().
    void Read();
    // Variants of a headword into its own line, then the turned-around
    // translations.
    void Merge();
    // Lines through a third language for words the pair's dictionaries lack.
    void ThirdLanguage();
    // Apertium's English-X dictionary and the close languages: their
    // translations, the parts of speech their tags give, and the confirmed
    // hops of those that give lines.
    void CloseLanguages();
    // A close language's hop that another one confirms.
    void AgreedHops();
    // Lines for the singulars of plural-only entries.
    void Singulars();
    // The everyday translations of the project's table lead their lines.
    void Everyday();
    void Rank();
    // Each noun's gender, where the dictionaries agree on one.
    void Genders();
    // The items as a reader wants them (see WordList::Tidy()).
    void Tidy();
    ListCounts Write();

private:
    // A pronoun or determiner that a close word gives beside a noun, verb,
    // adjective or adverb is a homograph's sense when WordNet knows the
    // English word (only nouns, verbs, adjectives and adverbs): Norwegian
    // "vår" is spring and our, and "spring" gets Danish "forår", not "vores".
    bool FitsWord(std::string_view word, const CloseLanguage::Hop& hop) const {
        return !hop.besideContentWord || !FEnglish.Known(word);
    }
    void NotePartsOfSpeech(const std::vector<LemmaPair>& pairs) {
        for (const LemmaPair& pair : pairs)
            FPartsOfSpeech[ComparableTranslation(pair.right)] |= PartOfSpeechOfTag(pair.rightPos);
    }

    // What the generators of the list's language say of a word: its genders
    // as a noun and its parts of speech; once per word.
    struct Generated {
        std::uint8_t genders = 0;
        std::uint8_t partsOfSpeech = 0;
        bool known = false;        // as any word
        bool notOnlyNoun = false;  // also as a word of another kind ("under", a preposition)
        bool functionWord = false; // a preposition, pronoun, determiner, numeral or conjunction
    };
    const Generated& Generate(const std::string& word);

    // An English-X dictionary keeps some phrases and compounds under their
    // first word, as an entry of it without a part of speech (its entries of
    // one word for each part of speech are left alone) ("hand" for
    // "handbag": handväska; "good" for "good morning": buongiorno), at times
    // as the word's only entry ("book" for "book-keeper"). Such an entry's
    // translations, as the X-English dictionary gives them back, never give
    // the headword but some English word that begins with it and is longer
    // (handväska: "hand-bag"; tidtabell: "schedule, time-table").
    bool IsCutPhrase(const Entry& entry) const {
        const std::string headword = ComparableEnglish(WithoutForms(entry.headword));
        bool longer = false;
        for (const std::string& translation : entry.translations) {
            const auto it = FBack.find(ComparableTranslation(translation));
            if (it == FBack.end())
                continue;
            for (const std::string& english : it->second) {
                if (english == headword)
                    return false;
                longer = longer || BeginsLongerWord(english, headword, FVocabulary);
            }
        }
        return longer;
    }

    // Some dictionaries run a phrase's words together ("alarmclock",
    // "liedown"): an English word that WordNet knows only spaced is written
    // so.
    std::string Spaced(const std::string& english) const {
        if (english.size() < 2 * kShortestRunTogetherWord || english.find(' ') != std::string::npos ||
            FNouns.Empty())
            return english;
        const std::string lower = ComparableEnglish(english);
        if (lower != english || !std::all_of(lower.begin(), lower.end(), IsAsciiLetter) ||
            FNouns.IsNoun(lower) || FEnglish.Known(lower))
            return english;
        for (size_t at = kShortestRunTogetherWord; at + kShortestRunTogetherWord <= lower.size(); ++at) {
            const std::string spaced = lower.substr(0, at) + ' ' + lower.substr(at);
            if (FNouns.IsNoun(spaced) || FEnglish.Known(spaced))
                return spaced;
        }
        return english;
    }

    // The dictionary form of `word`, translating the English word, where the
    // analyser of the list's written standard reads it only as an inflected
    // form of one other lemma of the English word's main part of speech: a
    // noun's definite form ("kloa", the claw), an adjective's definite or
    // neuter one ("vått" for "wet": "våt"). A word it reads any other way
    // stays: a lemma of its own ("voksen", adult), a plural ("penger", money;
    // "ulike", various; Swedish "många", many), a participle, comparative or
    // superlative.
    std::string DictionaryForm(std::string_view english, std::string_view word) const {
        const std::uint8_t main = FEnglish.Main(english);
        const std::string_view pos = main == kNoun ? "<n>" : main == kAdjective ? "<adj>" : "";
        if (pos.empty())
            return {};
        std::string lemma;
        for (const std::string& analysis : FOwnStandard->Analyses(word)) {
            if (analysis.find("compound") != std::string::npos)
                continue;
            const size_t tags = analysis.find('<');
            const std::string_view form = std::string_view(analysis).substr(0, tags);
            const auto has = [&](std::string_view tag) { return analysis.find(tag) != std::string::npos; };
            const bool inflected = main == kNoun ? has("<def>") && !has("<pl>")
                                                 : (has("<def>") || has("<nt>")) && !has("<pl>") &&
                                                       !has("<comp>") && !has("<sup>") && !has("<pp>");
            if (tags == std::string::npos || analysis.compare(tags, pos.size(), pos) != 0 || form == word ||
                !inflected || (!lemma.empty() && lemma != form))
                return {};
            lemma = form;
        }
        return lemma;
    }

    // What the X-English dictionary says of the word `comparable` for the
    // English word `english`: it gives it, only other words, or has no entry.
    enum class Back { Given, Other, Unknown };
    Back BackOf(const std::string& comparable, std::string_view english) const {
        const auto it = FBack.find(comparable);
        if (it == FBack.end())
            return Back::Unknown;
        const std::string headword = ComparableEnglish(english);
        return std::find(it->second.begin(), it->second.end(), headword) != it->second.end() ? Back::Given
                                                                                             : Back::Other;
    }

    void NoteGenders(const std::vector<LemmaPair>& pairs) {
        for (const LemmaPair& pair : pairs)
            if (pair.rightPos == "n")
                FGenders[ComparableTranslation(pair.right)] |= pair.rightGenders;
    }

    const ConversionInputs& FInputs;
    SenseEvidence FEvidence;
    Pairs FReversePairs;
    std::vector<bool> FReverseOfSeveral;           // for each of FReversePairs, see ReadReverse()
    std::vector<std::string> FForeignPhrases;      // the reverse dictionary's phrase headwords
    std::unordered_set<std::string> FReverseWords; // its one-word headwords, with spacedPhrases
    BackTranslations FBack;                        // its translations of each word
    std::unordered_set<std::string> FForwardWords; // the translations of both, until Merge()
    EnglishVocabulary FVocabulary;                 // the English headwords it may give
    WordList FList;
    Pairs FSingulars; // lines for the singular of entries kept only in the plural
    EnglishPartsOfSpeech FEnglish;
    // The parts of speech Apertium's dictionaries give the list's words.
    std::unordered_map<std::string, std::uint8_t> FPartsOfSpeech;
    std::vector<CloseLanguage> FClose;
    // The genders the dictionaries whose words may enter the list give its
    // nouns.
    std::unordered_map<std::string, std::uint8_t> FGenders;
    EnglishNouns FNouns;                        // WordNet's
    std::vector<ApertiumGenerator> FGenerators; // of the list's language
    // Analysers of the list's written standard and of a sister one.
    std::optional<forms::Transducer> FOwnStandard, FSisterStandard;
    std::unordered_set<std::string> FStandardWords; // a Hunspell dictionary's, in small letters
    bool FEverydayGenders = false;                  // the table of everyday words tags some nouns
    std::unordered_map<std::string, Generated> FGenerated;
};

void Conversion::TurnAround() {
    if (!FInputs.reverseIndexPath.empty()) {
        EnglishVocabulary& vocabulary = FVocabulary;
        for (const std::string& path : FInputs.englishWordsPaths) {
            EnglishVocabulary saved;
            saved.Load(path);
            vocabulary.Merge(saved);
        }
        ForEachIndexKey(FInputs.indexPath, [&](std::string_view key) { vocabulary.AddIndexKey(key); });
        for (const std::string& path : FInputs.englishIndexPaths)
            ForEachIndexKey(path, [&](std::string_view key) { vocabulary.AddIndexKey(key); });
        vocabulary.Finish();
        ReadReverse(FInputs.reverseIndexPath, FInputs.reverseDictPath, FEvidence, &vocabulary, FReversePairs,
                    FForeignPhrases, &FReverseOfSeveral, FInputs.spacedPhrases ? &FReverseWords : nullptr,
                    &FBack);
        for (auto& pair : FReversePairs)
            pair.first = Spaced(pair.first);
    }
    if (!FInputs.evidenceIndexPath.empty())
        ReadReverse(FInputs.evidenceIndexPath, FInputs.evidenceDictPath, FEvidence, nullptr, FReversePairs,
                    FForeignPhrases);
    FEvidence.Finish();
}

void Conversion::Read() {
    DictdDictionary forward(FInputs.indexPath, FInputs.dictPath);
    // About a third of a dictionary's text is headwords and translations.
    FList.Reserve(forward.EntryCount() + FReversePairs.size(),
                  forward.DataSize() / 3 + FReversePairs.size() * 24);
    const EnglishNouns& nouns = FNouns;
    forward.ForEachEntry(
        DictdDictionary::Placement::OwnHeadword, [&](std::string_view key, std::string_view text) {
            Entry entry = ParseEntry(text, key);
            entry.headword = WithoutTrailingWordClass(std::move(entry.headword));
            // A headword's bracket closed but never opened is the end of a
            // note cut off from the entry before ("hýbe)", "horn-shape)").
            const size_t close = entry.headword.find(')');
            if (close != std::string::npos && entry.headword.rfind('(', close) == std::string::npos)
                return;
            if (!FBack.empty() && PartsOfSpeechOfEntry(text) == 0 && IsCutPhrase(entry))
                return;
            if (!entry.figurative.empty() && !FBack.empty() &&
                entry.figurative.size() < entry.translations.size())
                // A figurative sense's word stays where the X-English
                // dictionary gives it for the headword; its phrases mostly
                // explain the sense ("vääntää rautalangasta", spell out).
                std::erase_if(entry.translations, [&](const std::string& t) {
                    return t.find(' ') == std::string::npos &&
                           std::find(entry.figurative.begin(), entry.figurative.end(), t) !=
                               entry.figurative.end() &&
                           BackOf(ComparableTranslation(t), WithoutForms(entry.headword)) != Back::Given;
                });
            // Numbered senses come in no particular order ("send: 1. tehdä,
            // bring to a certain condition; 2. lähettää").
            const bool numbered = text.find("\n1. ") != std::string_view::npos;
            FList.AddEntry(key, entry, PartsOfSpeechOfEntry(text), !numbered);
            if (!FReversePairs.empty())
                FForwardWords.insert(entry.translations.begin(), entry.translations.end());
            if (nouns.Empty() || entry.translations.empty() || !IsPluralOnly(entry))
                return;
            if (const std::string singular = nouns.Singular(WithoutForms(entry.headword)); !singular.empty())
                for (const std::string& translation : entry.translations)
                    FSingulars.emplace_back(singular, translation);
        });
}

void Conversion::Merge() {
    for (const std::string& phrase : FForeignPhrases)
        FList.AddForeignPhrase(phrase);
    std::vector<std::string>().swap(FForeignPhrases);
    FList.MergeVariants();
    // Some entries are written with a capital as if they began a sentence
    // ("Špinavý", beside "špinavý"): for an English word in small letters,
    // no name, the word's own spelling, where another entry of either
    // dictionary has it.
    for (const auto& pair : FReversePairs)
        FForwardWords.insert(pair.second);
    for (auto& pair : FReversePairs)
        if (std::string small = WithSmallInitial(pair.second); small != pair.second && !pair.first.empty() &&
                                                               !IsAsciiUpper(pair.first[0]) &&
                                                               FForwardWords.contains(small))
            pair.second = std::move(small);
    std::unordered_set<std::string>().swap(FForwardWords);
    for (size_t i = 0; i < FReversePairs.size(); ++i)
        FList.AddReverse(FReversePairs[i].first, FReversePairs[i].second,
                         i < FReverseOfSeveral.size() && FReverseOfSeveral[i]);
    Pairs().swap(FReversePairs);
}

void Conversion::ThirdLanguage() {
    if (!FInputs.pivot.listPath.empty())
        ForEachPivotTranslation(FInputs.pivot, [&](std::string_view english, std::string_view translation) {
            FList.AddPivot(english, translation);
        });
}

void Conversion::CloseLanguages() {
    if (!FInputs.apertiumPath.empty()) {
        std::vector<LemmaPair> pairs = ReadLemmaPairs(FInputs.apertiumPath);
        if (!FInputs.apertiumGeneratorPath.empty())
            pairs = SpellFeminineNouns(std::move(pairs), ApertiumGenerator(FInputs.apertiumGeneratorPath));
        for (const LemmaPair& pair : pairs)
            FList.AddApertium(pair.left, pair.right);
        NotePartsOfSpeech(pairs);
        NoteGenders(pairs);
    }
    for (const ConversionInputs::Close& c : FInputs.closeLanguages) {
        const bool via = !c.englishPairsPath.empty();
        std::vector<LemmaPair> pairs = c.dictPath.empty() ? ReadLemmaPairs(c.lemmaPairsPath)
                                                          : ReadDictionaryPairs(c.lemmaPairsPath, c.dictPath);
        if (!c.closeGeneratorPath.empty())
            pairs = AddFeminineNouns(std::move(pairs), ApertiumGenerator(c.closeGeneratorPath),
                                     ApertiumGenerator(c.ownGeneratorPath));
        if (via)
            for (LemmaPair& pair : pairs) {
                std::swap(pair.left, pair.right);
                std::swap(pair.leftPos, pair.rightPos);
                std::swap(pair.leftGenders, pair.rightGenders);
            }
        NotePartsOfSpeech(pairs);
        // Only a dictionary whose words may enter the list gives their
        // gender: the list keeps one licence.
        if (c.linesToo && c.dictPath.empty())
            NoteGenders(pairs);
        if (via) {
            std::vector<LemmaPair> englishPairs = WithoutDerivedFeminines(ReadLemmaPairs(c.englishPairsPath));
            FClose.emplace_back(englishPairs, pairs);
        } else
            FClose.emplace_back(c.listPath, pairs);
        if (c.linesToo && c.dictPath.empty())
            FClose.back().ForEachConfirmedHop([&](std::string_view word, const CloseLanguage::Hop& hop) {
                if (FitsWord(word, hop))
                    FList.AddPivot(word, hop.word);
            });
    }
}

void Conversion::AgreedHops() {
    // A close language's hop that another close language confirms joins its
    // line, or makes it: the main sense a pair's dictionaries leave out
    // ("open - öppna", by Danish "åbne" and German "öffnen"; "breakfast -
    // frukost", which they lack). Its text comes from a close
    // language that gives lines too (its licence is checked for that). A
    // FreeDict hop only makes lines: such dictionaries list far more than a
    // word's main senses ("money": Norwegian "mynt", a coin).
    //
    // Close languages share homographs (Danish and Norwegian "gang", a time
    // and a gang; Spanish "cámara" and Catalan "càmera", a chamber and a
    // camera): where the close word gives several words, a language that
    // spells it alike does not confirm them apart. Such a hop joins a line
    // of the pair's dictionaries only when the X-English dictionary gives
    // the word for the English one, or when it comes from the close list's
    // first translation and the line has none of the close word's other
    // words ("time - gång", so not "gäng"). Nor does a noun translate a word that WordNet knows, but not
    // as a noun (Danish "dyr", dear, is also "dyr<n>", Swedish "djur", an
    // animal).
    if (FClose.size() < 2)
        return;
    for (size_t i = 0; i < FClose.size(); ++i) {
        if (!FInputs.closeLanguages[i].linesToo)
            continue;
        FClose[i].ForEachHop([&](std::string_view word, const CloseLanguage::Hop& hop, std::string_view close,
                                 bool homograph, bool first) {
            const bool noNoun =
                !FNouns.Empty() && FEnglish.Known(word) && !FNouns.IsNoun(ComparableEnglish(word));
            const std::uint8_t parts = noNoun ? kVerb | kAdjective | kAdverb : 0;
            if (!FitsWord(word, hop) || !FitsPartOfSpeech(hop.partsOfSpeech, parts))
                return;
            const std::string comparable = ComparableTranslation(hop.word);
            bool agreed = false, apart = false;
            for (size_t k = 0; k < FClose.size() && !apart; ++k)
                if (k != i && FClose[k].Agrees(word, comparable, parts)) {
                    agreed = true;
                    apart = !homograph || FClose[k].Agrees(word, comparable, parts, close);
                }
            if (!agreed)
                return;
            const Back back = BackOf(comparable, word);
            // Where the line has another of the close word's words, that is
            // the sense meant ("time - gång", so not "gäng").
            bool otherSense = false;
            if (homograph && !apart)
                for (const std::string& sibling : FClose[i].HopsOf(close))
                    otherSense =
                        otherSense || (sibling != hop.word &&
                                       FList.HasOwnTranslation(word, ComparableTranslation(sibling)));
            FList.AddAgreed(word, hop.word,
                            FInputs.closeLanguages[i].dictPath.empty() &&
                                (apart || back == Back::Given || (first && !otherSense)));
        });
    }
}

void Conversion::Singulars() {
    // Last, so that the singular gets a line only where no input gave one;
    // its translations keep their plural mark ("strawberry - Erdbeeren {pl}").
    for (const auto& [singular, translation] : FSingulars)
        if (FList.AddPivot(singular, translation))
            FList.CountSingularLine();
    Pairs().swap(FSingulars);
}

void Conversion::Everyday() {
    if (FInputs.everydayPath.empty())
        return;
    for (const EverydayWord& word : ReadEverydayTable(FInputs.everydayPath)) {
        for (const std::string& wrong : word.wrong)
            FList.DropEveryday(word.english, wrong);
        for (size_t place = 0; place < word.translations.size(); ++place) {
            const EverydayTranslation& translation = word.translations[place];
            FList.AddEveryday(word.english, translation.text, place + 1, translation.gender);
            FEverydayGenders = FEverydayGenders || translation.gender != 0;
        }
    }
}

void Conversion::Rank() {
    for (const std::string& path : FInputs.genderGeneratorPaths)
        FGenerators.emplace_back(path);
    WordList::RankingSignals signals;
    if (!FGenerators.empty())
        signals.partsOfSpeechOf = [&](std::string_view translation) {
            return Generate(std::string(translation)).partsOfSpeech;
        };
    if (!FInputs.reverseIndexPath.empty() || !FInputs.evidenceIndexPath.empty())
        signals.evidence = &FEvidence;
    if (!FClose.empty() || !FPartsOfSpeech.empty())
        signals.closeWeight = [&](std::string_view word, std::string_view translation) {
            int weight = 0;
            const std::uint8_t main = FEnglish.Main(word);
            for (const CloseLanguage& c : FClose)
                if (c.Agrees(word, translation, main))
                    weight += kCloseLanguageWeight;
            if (main != 0) {
                const auto known = FPartsOfSpeech.find(std::string(translation));
                if (known != FPartsOfSpeech.end() && (known->second & main) != 0)
                    weight += kPartOfSpeechWeight;
            }
            return weight;
        };
    if (!FInputs.wordnetCountsPath.empty()) {
        signals.mainPartOfSpeech = [&](std::string_view word) { return FEnglish.Main(word); };
        signals.anyPartOfSpeech = [&](std::string_view word) { return FEnglish.Any(word); };
    }
    if (!FNouns.Empty())
        signals.singularNoun = [&](std::string_view word) { return FNouns.IsSingular(word); };
    signals.capitalisedNouns = FInputs.capitalisedNouns;
    WordCounts corpus;
    for (const std::string& path : FInputs.corpusPaths)
        corpus.AddFile(path);
    if (!corpus.Empty())
        signals.corpus = &corpus;
    FList.Finish(signals);
    if (FList.Counts().lines == 0)
        throw ConversionError(FInputs.indexPath + ": no word-list line in this dictionary (" +
                              FInputs.dictPath + ")");
}

const Conversion::Generated& Conversion::Generate(const std::string& word) {
    auto [it, added] = FGenerated.try_emplace(word);
    if (added)
        for (const ApertiumGenerator& generator : FGenerators) {
            it->second.genders |= generator.NounGenders(word);
            for (const std::string& tag : generator.FirstTags(word)) {
                it->second.known = true;
                it->second.notOnlyNoun = it->second.notOnlyNoun || (tag != "n" && tag != "np");
                it->second.partsOfSpeech |= PartOfSpeechOfTag(tag);
                it->second.functionWord =
                    it->second.functionWord || std::find(kFunctionWordTags.begin(), kFunctionWordTags.end(),
                                                         tag) != kFunctionWordTags.end();
            }
        }
    return it->second;
}

void Conversion::Genders() {
    const std::vector<ApertiumGenerator>& generators = FGenerators;
    // Read here, as only this stage needs it.
    const HunspellGenders hunspell = FInputs.hunspellAffPath.empty()
                                         ? HunspellGenders()
                                         : HunspellGenders(FInputs.hunspellAffPath, FInputs.hunspellDicPath);
    if (FGenders.empty() && generators.empty() && hunspell.Empty() && !FEverydayGenders)
        return;
    const auto generated = [&](const std::string& word) { return Generate(word); };
    FList.AddGenders([&](std::string_view english, std::string_view translation, std::uint8_t partsOfSpeech,
                         std::uint8_t ownGender) {
        const std::string word(translation);
        const auto it = FGenders.find(word);
        Generated generatedWord = generators.empty() ? Generated{} : generated(word);
        // A Hunspell dictionary's declensions stand for a generator, but its
        // parts of speech are only noun or not: the list's own tags stay.
        if (generatedWord.genders == 0 && !hunspell.Empty()) {
            const HunspellGenders::Word listed = hunspell.Find(word);
            generatedWord.genders = listed.genders;
            generatedWord.notOnlyNoun = generatedWord.notOnlyNoun || listed.notOnlyNoun;
        }
        const std::uint8_t generatedGenders = generatedWord.genders;
        // A generator knows a language's nouns and their genders; a bidix
        // tags some of its entries only, and a lemma with the tag of the
        // other gender where it gives a noun of two ("perra" - "chien<n><f>"),
        // so it gives the words the generators do not know, and only where
        // its entries agree.
        std::uint8_t genders = generatedGenders != 0  ? generatedGenders
                               : it == FGenders.end() ? 0
                                                      : it->second;
        if (FInputs.commonGender && (genders & (kMasculine | kFeminine)) != 0)
            genders = static_cast<std::uint8_t>((genders & ~(kMasculine | kFeminine)) | kCommon);
        // The table of everyday words tags the noun it means for this word,
        // so its parts of speech need no check; a gender the other inputs
        // contradict is left out.
        if (ownGender != 0)
            return genders == 0 || genders == ownGender ? GenderTag(ownGender) : std::string_view{};
        // A word the dictionaries give two genders (Spanish "estudiante", or
        // "capital" by its sense) or none is left without one.
        if (genders == 0 || (genders & (genders - 1)) != 0)
            return std::string_view{};
        // A word that is a noun and something else is the noun only in the
        // line of a noun ("light - luz", not "light - ligero"). What a
        // generator knows of the word outweighs the tags of the list's
        // entries, which some dictionaries set by mistake ("window <v>").
        if (generatedWord.known)
            partsOfSpeech = 0;
        const auto parts = FPartsOfSpeech.find(word);
        // Spread tags add adverbs to every word (see WordList), so adverbs do not count.
        const bool other = generatedWord.notOnlyNoun ||
                           (((parts == FPartsOfSpeech.end() ? 0 : parts->second) | partsOfSpeech) &
                            (kVerb | kAdjective)) != 0;
        if (other && FEnglish.Main(english) != kNoun)
            return std::string_view{};
        if (partsOfSpeech != 0 && (partsOfSpeech & kNoun) == 0)
            return std::string_view{};
        return GenderTag(genders);
    });
}

void Conversion::Tidy() {
    if (!FInputs.ownStandardPath.empty() && !FInputs.sisterStandardPath.empty()) {
        try {
            FOwnStandard.emplace(forms::Transducer::FromFile(FInputs.ownStandardPath));
            FSisterStandard.emplace(forms::Transducer::FromFile(FInputs.sisterStandardPath));
        } catch (const forms::ETransducerFormat& e) {
            throw ConversionError(e.what());
        }
        if (!FInputs.standardWordsPath.empty())
            FStandardWords = ReadHunspellWords(FInputs.standardWordsPath);
    }
    WordList::TidyingSignals signals;
    if (!FGenerators.empty())
        signals.knownWord = [&](std::string_view translation) {
            return Generate(std::string(translation)).known;
        };
    signals.keyboardSlips = FInputs.keyboardSlips;
    // The list's phrases with their blanks removed, for gluedPhrase below.
    std::unordered_set<std::string> spacedElsewhere;
    if (!FGenerators.empty() && FInputs.spacedPhrases) {
        spacedElsewhere = FList.PhrasesWithoutBlanks();
        // A word that neither the generator nor the X-English dictionary
        // knows and that is a preposition, determiner or numeral and a noun
        // the generator knows, run together ("en" + "casa", "un" +
        // "momento"), in a language that writes them apart; not "debout".
        signals.gluedPhrase = [&](std::string_view word) {
            if (Generate(std::string(word)).known || FReverseWords.contains(std::string(word)))
                return false;
            // Or a phrase another item writes with its blanks ("agua
            // potable", "horse - rábanopicante" of "rábano picante").
            if (spacedElsewhere.contains(std::string(word)))
                return true;
            for (size_t at = kShortestGluedWord; at + kShortestGluedNoun <= word.size(); ++at) {
                if ((static_cast<unsigned char>(word[at]) & 0xC0) == 0x80)
                    continue;
                if (!Generate(std::string(word.substr(0, at))).functionWord)
                    continue;
                const Generated& noun = Generate(std::string(word.substr(at)));
                if (noun.genders != 0 && !noun.notOnlyNoun)
                    return true;
            }
            // Or such a word between two the generator knows ("barco" +
            // "de" + "remos", "parada" + "del" + "autobús"), the last
            // perhaps in the plural; the first no stem of learned compounds
            // ("foto" + "de" + "gradación").
            const auto knownOrPlural = [&](std::string tail) {
                tail = WithSmallInitial(tail);
                if (Generate(tail).known)
                    return true;
                for (std::string_view ending : {"s", "es"})
                    if (tail.size() > ending.size() && tail.ends_with(ending) &&
                        Generate(tail.substr(0, tail.size() - ending.size())).known)
                        return true;
                return false;
            };
            for (size_t at = kShortestGluedSide; at + kShortestGluedWord + kShortestGluedSide <= word.size();
                 ++at) {
                if ((static_cast<unsigned char>(word[at]) & 0xC0) == 0x80)
                    continue;
                const std::string head(word.substr(0, at));
                if (std::find(kLearnedStems.begin(), kLearnedStems.end(), head) != kLearnedStems.end() ||
                    !Generate(head).known)
                    continue;
                for (size_t length = kShortestGluedWord;
                     length <= kLongestGluedLink && at + length + kShortestGluedSide <= word.size(); ++length)
                    if (Generate(std::string(word.substr(at, length))).functionWord &&
                        knownOrPlural(std::string(word.substr(at + length))))
                        return true;
            }
            return false;
        };
    }
    if (FOwnStandard && FSisterStandard) {
        signals.sisterWord = [&](std::string_view word) {
            return !FStandardWords.contains(std::string(word)) && FOwnStandard->Analyses(word).empty() &&
                   !FSisterStandard->Analyses(word).empty();
        };
        if (!FInputs.wordnetCountsPath.empty())
            signals.dictionaryForm = [&](std::string_view english, std::string_view word) {
                return DictionaryForm(english, word);
            };
    }
    FList.Tidy(signals);
}

ListCounts Conversion::Write() {
    AtomicOutputFile out(FInputs.outputPath);
    FList.Write(out);
    out.Commit();
    return FList.Counts();
}

} // namespace

void WriteEnglishWords(const std::vector<std::string>& indexPaths, const std::string& outputPath) {
    EnglishVocabulary vocabulary;
    for (const std::string& path : indexPaths)
        ForEachIndexKey(path, [&](std::string_view key) { vocabulary.AddIndexKey(key); });
    vocabulary.Finish();
    vocabulary.Save(outputPath);
}

ListCounts ConvertDictionary(const ConversionInputs& inputs) {
    // Fail on missing input before any long work. The dictionaries are read
    // one after the other, so that only one's data is in memory at a time.
    for (const std::string* path :
         {&inputs.indexPath, &inputs.dictPath, &inputs.reverseIndexPath, &inputs.reverseDictPath,
          &inputs.evidenceIndexPath, &inputs.evidenceDictPath, &inputs.hunspellAffPath,
          &inputs.hunspellDicPath, &inputs.everydayPath})
        if (!path->empty())
            RequireFile(*path);
    Conversion conversion(inputs);
    conversion.TurnAround();
    conversion.Read();
    conversion.Merge();
    conversion.ThirdLanguage();
    conversion.CloseLanguages();
    conversion.AgreedHops();
    conversion.Singulars();
    conversion.Everyday();
    conversion.Rank();
    conversion.Genders();
    conversion.Tidy();
    return conversion.Write();
}

} // namespace quorvel::wordlist
