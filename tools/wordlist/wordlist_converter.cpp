#include "wordlist_converter.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "apertium_pairs.h"
#include "close_language.h"
#include "conversion_error.h"
#include "dictd_reader.h"
#include "english_nouns.h"
#include "english_vocabulary.h"
#include "entry_text.h"
#include "output_file.h"
#include "parts_of_speech.h"
#include "sense_evidence.h"
#include "word_forms.h"
#include "wordlist_rules.h"

namespace quorvel::wordlist {

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>; // English headword, translation

// Reads an X-to-English dictionary into `evidence` and, with a vocabulary,
// into the English headwords and translations it gives.
void ReadReverse(const std::string& indexPath, const std::string& dictPath, SenseEvidence& evidence,
                 const EnglishVocabulary* vocabulary, Pairs& pairs, std::vector<std::string>& phrases) {
    DictdDictionary reverse(indexPath, dictPath);
    std::string previous;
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
        previous = entry.headword;
        const bool shortWord =
            entry.headword.size() <= kCutPhraseHeadword && entry.headword.find(' ') == std::string::npos;
        const std::string foreign(WithoutForms(entry.headword));
        if (std::count(foreign.begin(), foreign.end(), ' ') >= 2)
            phrases.push_back(foreign);
        const std::string comparable = ComparableTranslation(foreign);
        for (size_t i = 0; i < entry.translations.size(); ++i) {
            evidence.Add(comparable, ComparableEnglish(entry.translations[i]), i, entry.weight);
            if (!vocabulary || (repeated && shortWord))
                continue;
            const auto english = vocabulary->HeadwordFor(entry.translations[i]);
            // Nor does a short word translate a phrase of three words ("so to speak").
            if (english && !(shortWord && std::count(english->begin(), english->end(), ' ') >= 2))
                pairs.emplace_back(*english, entry.gender.empty() ? foreign : foreign + " " + entry.gender);
        }
    });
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
                    foreignPhrases);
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
            list.AddEntry(key, entry);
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
    for (const auto& [english, translation] : reversePairs)
        list.AddReverse(english, translation);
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
        const std::vector<LemmaPair> pairs = ReadLemmaPairs(inputs.apertiumPath);
        for (const LemmaPair& pair : pairs)
            list.AddApertium(pair.left, pair.right);
        notePartsOfSpeech(pairs);
    }
    std::vector<CloseLanguage> close;
    for (const ConversionInputs::Close& c : inputs.closeLanguages) {
        const std::vector<LemmaPair> pairs = ReadLemmaPairs(c.lemmaPairsPath);
        notePartsOfSpeech(pairs);
        close.emplace_back(c.listPath, pairs);
        if (c.linesToo)
            close.back().ForEachConfirmedHop([&](std::string_view english, std::string_view translation) {
                list.AddPivot(english, translation);
            });
    }
    // Last, so that the singular gets a line only where no input gave one;
    // its translations keep their plural mark ("strawberry - Erdbeeren {pl}").
    for (const auto& [singular, translation] : singulars)
        list.AddPivot(singular, translation);
    EnglishPartsOfSpeech english;
    if (!inputs.wordnetCountsPath.empty())
        english.Load(inputs.wordnetCountsPath);
    WordList::CloseWeight closeWeight;
    if (!close.empty() || !partsOfSpeech.empty())
        closeWeight = [&](std::string_view word, std::string_view translation) {
            int weight = 0;
            for (const CloseLanguage& c : close)
                if (c.Agrees(word, translation))
                    weight += kCloseLanguageWeight;
            if (const std::uint8_t main = english.Main(word); main != 0) {
                const auto known = partsOfSpeech.find(std::string(translation));
                if (known != partsOfSpeech.end() && (known->second & main) != 0)
                    weight += kPartOfSpeechWeight;
            }
            return weight;
        };
    const bool ranked = hasReverse || !inputs.evidenceIndexPath.empty();
    list.Finish(ranked ? &evidence : nullptr, closeWeight);
    if (list.Counts().lines == 0)
        throw ConversionError(inputs.indexPath + ": no word-list line in this dictionary (" +
                              inputs.dictPath + ")");

    AtomicOutputFile out(inputs.outputPath);
    list.Write(out);
    out.Commit();
    return list.Counts();
}

} // namespace quorvel::wordlist
