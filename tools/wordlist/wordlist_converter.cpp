#include "wordlist_converter.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "apertium_pairs.h"
#include "close_language.h"
#include "conversion_error.h"
#include "dictd_reader.h"
#include "dictionary_pairs.h"
#include "english_nouns.h"
#include "english_vocabulary.h"
#include "entry_text.h"
#include "output_file.h"
#include "parts_of_speech.h"
#include "sense_evidence.h"
#include "word_counts.h"
#include "word_forms.h"
#include "wordlist_rules.h"

namespace quorvel::wordlist {

namespace {

// A generator's feminine singular of noun lemmas, each spelt once: many
// pairs share a lemma, and a generator walks its transducer for each.
class FeminineNouns {
public:
    explicit FeminineNouns(const ApertiumGenerator& generator) : FGenerator(generator) {}

    // Empty when the generator makes no feminine form of `lemma`.
    const std::string& Of(const std::string& lemma) {
        auto [it, added] = FSpelt.try_emplace(lemma);
        if (added)
            it->second = FGenerator.Generate(lemma, "<n><f><sg>");
        return it->second;
    }

private:
    const ApertiumGenerator& FGenerator;
    std::unordered_map<std::string, std::string> FSpelt;
};

// Apertium gives a noun of two genders as its masculine lemma, the feminine
// one tagged <f>: "girl" is "chico<n><f>", which reads "boy". The generator
// spells it ("chica"). Where it makes no feminine form the lemma stays as it
// is: the tag is not always the noun's gender ("board" gives "consejo<n><f>").
std::vector<LemmaPair> SpellFeminineNouns(std::vector<LemmaPair> pairs, const ApertiumGenerator& generator) {
    FeminineNouns feminine(generator);
    for (LemmaPair& pair : pairs) {
        if (!pair.rightFeminine || pair.rightPos != "n" || pair.right.find(' ') != std::string::npos)
            continue;
        if (const std::string& spelt = feminine.Of(pair.right); !spelt.empty())
            pair.right = spelt;
    }
    return pairs;
}

// A feminine tag on a lemma that other English words take untagged makes
// another word of it (Esperanto "knabo<n><f>", girl, of "knabo", boy;
// Catalan "rei<n><f>", queen, of "rei", king): such pairs stay out, since
// the X-Y dictionary reads the lemma as the untagged word. A lemma only ever
// tagged feminine is simply a feminine noun (Catalan "engruna<n><f>", crumb).
std::vector<LemmaPair> WithoutDerivedFeminines(std::vector<LemmaPair> pairs) {
    std::unordered_set<std::string> untagged; // lemma and part of speech
    for (const LemmaPair& pair : pairs)
        if (!pair.rightFeminine)
            untagged.insert(pair.right + '<' + pair.rightPos);
    std::erase_if(pairs, [&](const LemmaPair& pair) {
        return pair.rightFeminine && untagged.contains(pair.right + '<' + pair.rightPos);
    });
    return pairs;
}

// A bidix gives a noun of two genders once, as its masculine lemma ("rey" -
// "re"); a close list writes the feminine form ("queen - reina"). The two
// generators spell the feminine pair ("reina" - "regina"), unless the close
// language's feminine form is a lemma of the bidix itself ("presa", a dam,
// beside "preso", a prisoner) or X has no feminine of the word.
std::vector<LemmaPair> AddFeminineNouns(std::vector<LemmaPair> pairs, const ApertiumGenerator& close,
                                        const ApertiumGenerator& own) {
    std::unordered_set<std::string> lemmas;
    for (const LemmaPair& pair : pairs)
        lemmas.insert(pair.left);
    FeminineNouns closeFeminine(close), ownFeminine(own);
    std::vector<LemmaPair> added;
    for (const LemmaPair& pair : pairs) {
        if (pair.leftPos != "n" || pair.rightPos != "n" || pair.left.find(' ') != std::string::npos ||
            pair.right.find(' ') != std::string::npos)
            continue;
        const std::string& left = closeFeminine.Of(pair.left);
        if (left.empty() || left == pair.left || lemmas.contains(left))
            continue;
        const std::string& right = ownFeminine.Of(pair.right);
        if (right.empty() || right == pair.right)
            continue;
        added.push_back(LemmaPair{left, pair.leftPos, right, pair.rightPos, true});
    }
    pairs.insert(pairs.end(), added.begin(), added.end());
    return pairs;
}

using Pairs = std::vector<std::pair<std::string, std::string>>; // English headword, translation

// Reads an X-to-English dictionary into `evidence` and, with a vocabulary,
// into the English headwords and translations it gives.
void ReadReverse(const std::string& indexPath, const std::string& dictPath, SenseEvidence& evidence,
                 const EnglishVocabulary* vocabulary, Pairs& pairs, std::vector<std::string>& phrases,
                 std::vector<bool>* ofSeveral = nullptr) {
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
        if (std::count(foreign.begin(), foreign.end(), ' ') >= 2)
            phrases.push_back(foreign);
        const std::string comparable = ComparableTranslation(foreign);
        for (size_t i = 0; i < entry.translations.size(); ++i) {
            evidence.Add(comparable, ComparableEnglish(entry.translations[i]), i, entry.weight);
            if (!vocabulary || cutPhrase)
                continue;
            const auto english = vocabulary->HeadwordFor(entry.translations[i]);
            // Nor does a short word translate a phrase of three words ("so to speak").
            if (english && !(shortWord && std::count(english->begin(), english->end(), ' ') >= 2))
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
          &inputs.evidenceIndexPath, &inputs.evidenceDictPath})
        if (!path->empty())
            RequireFile(*path);

    SenseEvidence evidence;
    Pairs reversePairs;
    std::vector<bool> reverseOfSeveral;      // for each of reversePairs, see ReadReverse()
    std::vector<std::string> foreignPhrases; // the reverse dictionary's phrase headwords
    const bool hasReverse = !inputs.reverseIndexPath.empty();
    if (hasReverse) {
        EnglishVocabulary vocabulary;
        for (const std::string& path : inputs.englishWordsPaths) {
            EnglishVocabulary saved;
            saved.Load(path);
            vocabulary.Merge(saved);
        }
        ForEachIndexKey(inputs.indexPath, [&](std::string_view key) { vocabulary.AddIndexKey(key); });
        for (const std::string& path : inputs.englishIndexPaths)
            ForEachIndexKey(path, [&](std::string_view key) { vocabulary.AddIndexKey(key); });
        vocabulary.Finish();
        ReadReverse(inputs.reverseIndexPath, inputs.reverseDictPath, evidence, &vocabulary, reversePairs,
                    foreignPhrases, &reverseOfSeveral);
    }
    if (!inputs.evidenceIndexPath.empty())
        ReadReverse(inputs.evidenceIndexPath, inputs.evidenceDictPath, evidence, nullptr, reversePairs,
                    foreignPhrases);
    evidence.Finish();

    DictdDictionary forward(inputs.indexPath, inputs.dictPath);
    WordList list;
    // About a third of a dictionary's text is headwords and translations.
    list.Reserve(forward.EntryCount() + reversePairs.size(),
                 forward.DataSize() / 3 + reversePairs.size() * 24);
    EnglishNouns nouns;
    if (!inputs.nounIndexPath.empty())
        nouns.Load(inputs.nounIndexPath, inputs.nounExceptionsPath);
    Pairs singulars; // lines for the singular of entries kept only in the plural
    forward.ForEachEntry(
        DictdDictionary::Placement::OwnHeadword, [&](std::string_view key, std::string_view text) {
            const Entry entry = ParseEntry(text, key);
            list.AddEntry(key, entry, PartsOfSpeechOfEntry(text));
            if (nouns.Empty() || entry.translations.empty() || !IsPluralOnly(entry))
                return;
            if (const std::string singular = nouns.Singular(WithoutForms(entry.headword)); !singular.empty())
                for (const std::string& translation : entry.translations)
                    singulars.emplace_back(singular, translation);
        });
    forward.Release();
    for (const std::string& phrase : foreignPhrases)
        list.AddForeignPhrase(phrase);
    std::vector<std::string>().swap(foreignPhrases);
    list.MergeVariants();
    for (size_t i = 0; i < reversePairs.size(); ++i)
        list.AddReverse(reversePairs[i].first, reversePairs[i].second,
                        i < reverseOfSeveral.size() && reverseOfSeveral[i]);
    Pairs().swap(reversePairs);
    if (!inputs.pivot.listPath.empty())
        ForEachPivotTranslation(inputs.pivot, [&](std::string_view english, std::string_view translation) {
            list.AddPivot(english, translation);
        });
    // The parts of speech Apertium's dictionaries give the list's words.
    std::unordered_map<std::string, std::uint8_t> partsOfSpeech;
    const auto notePartsOfSpeech = [&](const std::vector<LemmaPair>& pairs) {
        for (const LemmaPair& pair : pairs)
            partsOfSpeech[ComparableTranslation(pair.right)] |= PartOfSpeechOfTag(pair.rightPos);
    };
    if (!inputs.apertiumPath.empty()) {
        std::vector<LemmaPair> pairs = ReadLemmaPairs(inputs.apertiumPath);
        if (!inputs.apertiumGeneratorPath.empty())
            pairs = SpellFeminineNouns(std::move(pairs), ApertiumGenerator(inputs.apertiumGeneratorPath));
        for (const LemmaPair& pair : pairs)
            list.AddApertium(pair.left, pair.right);
        notePartsOfSpeech(pairs);
    }
    EnglishPartsOfSpeech english;
    if (!inputs.wordnetCountsPath.empty())
        english.Load(inputs.wordnetCountsPath);
    // A pronoun or determiner that a close word gives beside a noun, verb,
    // adjective or adverb is a homograph's sense when WordNet knows the
    // English word (only nouns, verbs, adjectives and adverbs): Norwegian
    // "vår" is spring and our, and "spring" gets Danish "forår", not "vores".
    const auto fitsWord = [&](std::string_view word, const CloseLanguage::Hop& hop) {
        return !hop.besideContentWord || !english.Known(word);
    };
    std::vector<CloseLanguage> close;
    for (const ConversionInputs::Close& c : inputs.closeLanguages) {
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
            }
        notePartsOfSpeech(pairs);
        if (via) {
            std::vector<LemmaPair> englishPairs = WithoutDerivedFeminines(ReadLemmaPairs(c.englishPairsPath));
            close.emplace_back(englishPairs, pairs);
        } else
            close.emplace_back(c.listPath, pairs);
        if (c.linesToo && c.dictPath.empty())
            close.back().ForEachConfirmedHop([&](std::string_view word, const CloseLanguage::Hop& hop) {
                if (fitsWord(word, hop))
                    list.AddPivot(word, hop.word);
            });
    }
    // A close language's hop that another close language confirms joins its
    // line, or makes it: the main sense a pair's dictionaries leave out
    // ("open - öppna", by Danish "åbne" and German "öffnen"; "breakfast -
    // frukost", which they lack). Its text comes from a close
    // language that gives lines too (its licence is checked for that). A
    // FreeDict hop only makes lines: such dictionaries list far more than a
    // word's main senses ("money": Norwegian "mynt", a coin).
    if (close.size() >= 2)
        for (size_t i = 0; i < close.size(); ++i) {
            if (!inputs.closeLanguages[i].linesToo)
                continue;
            close[i].ForEachHop([&](std::string_view word, const CloseLanguage::Hop& hop) {
                if (!fitsWord(word, hop))
                    return;
                const std::string comparable = ComparableTranslation(hop.word);
                for (size_t k = 0; k < close.size(); ++k)
                    if (k != i && close[k].Agrees(word, comparable)) {
                        list.AddAgreed(word, hop.word, inputs.closeLanguages[i].dictPath.empty());
                        return;
                    }
            });
        }
    // Last, so that the singular gets a line only where no input gave one;
    // its translations keep their plural mark ("strawberry - Erdbeeren {pl}").
    for (const auto& [singular, translation] : singulars)
        list.AddPivot(singular, translation);
    WordList::CloseWeight closeWeight;
    if (!close.empty() || !partsOfSpeech.empty())
        closeWeight = [&](std::string_view word, std::string_view translation) {
            int weight = 0;
            const std::uint8_t main = english.Main(word);
            for (const CloseLanguage& c : close)
                if (c.Agrees(word, translation, main))
                    weight += kCloseLanguageWeight;
            if (main != 0) {
                const auto known = partsOfSpeech.find(std::string(translation));
                if (known != partsOfSpeech.end() && (known->second & main) != 0)
                    weight += kPartOfSpeechWeight;
            }
            return weight;
        };
    const bool ranked = hasReverse || !inputs.evidenceIndexPath.empty();
    WordList::MainPartOfSpeech mainPartOfSpeech;
    if (!inputs.wordnetCountsPath.empty())
        mainPartOfSpeech = [&](std::string_view word) { return english.Main(word); };
    WordCounts corpus;
    for (const std::string& path : inputs.corpusPaths)
        corpus.AddFile(path);
    list.Finish(ranked ? &evidence : nullptr, closeWeight, mainPartOfSpeech,
                corpus.Empty() ? nullptr : &corpus);
    if (list.Counts().lines == 0)
        throw ConversionError(inputs.indexPath + ": no word-list line in this dictionary (" +
                              inputs.dictPath + ")");

    AtomicOutputFile out(inputs.outputPath);
    list.Write(out);
    out.Commit();
    return list.Counts();
}

} // namespace quorvel::wordlist
