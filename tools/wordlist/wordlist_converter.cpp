#include "wordlist_converter.h"

#include <optional>
#include <string_view>
#include <utility>

#include "conversion_error.h"
#include "dictd_reader.h"
#include "english_vocabulary.h"
#include "entry_text.h"
#include "output_file.h"
#include "sense_evidence.h"
#include "word_forms.h"

namespace quorvel::wordlist {

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;  // English headword, translation

// Reads an X-to-English dictionary into `evidence` and, with a vocabulary,
// into the English headwords and translations it gives.
void readReverse(const std::string& indexPath, const std::string& dictPath, SenseEvidence& evidence,
                 const EnglishVocabulary* vocabulary, Pairs& pairs) {
  DictdDictionary reverse(indexPath, dictPath);
  reverse.forEachEntry(DictdDictionary::Placement::firstLine, [&](std::string_view key, std::string_view text) {
    const Entry entry = parseEntry(text, key);
    if (entry.headword.empty()) return;
    const std::string foreign(withoutForms(entry.headword));
    const std::string comparable = comparableTranslation(foreign);
    for (size_t i = 0; i < entry.translations.size(); ++i) {
      evidence.add(comparable, comparableEnglish(entry.translations[i]), i, entry.weight);
      if (!vocabulary) continue;
      if (const auto english = vocabulary->headwordFor(entry.translations[i]))
        pairs.emplace_back(*english, entry.gender.empty() ? foreign : foreign + " " + entry.gender);
    }
  });
}

}  // namespace

void writeEnglishWords(const std::vector<std::string>& indexPaths, const std::string& outputPath) {
  EnglishVocabulary vocabulary;
  for (const std::string& path : indexPaths)
    forEachIndexKey(path, [&](std::string_view key) { vocabulary.addIndexKey(key); });
  vocabulary.finish();
  vocabulary.save(outputPath);
}

ListCounts convertDictionary(const ConversionInputs& inputs) {
  // Fail on missing input before any long work. The dictionaries are read
  // one after the other, so that only one's data is in memory at a time.
  for (const std::string* path : {&inputs.indexPath, &inputs.dictPath, &inputs.reverseIndexPath,
                                  &inputs.reverseDictPath, &inputs.evidenceIndexPath, &inputs.evidenceDictPath})
    if (!path->empty()) requireFile(*path);

  SenseEvidence evidence;
  Pairs reversePairs;
  const bool hasReverse = !inputs.reverseIndexPath.empty();
  if (hasReverse) {
    EnglishVocabulary vocabulary;
    for (const std::string& path : inputs.englishWordsPaths) {
      EnglishVocabulary saved;
      saved.load(path);
      vocabulary.merge(saved);
    }
    forEachIndexKey(inputs.indexPath, [&](std::string_view key) { vocabulary.addIndexKey(key); });
    for (const std::string& path : inputs.englishIndexPaths)
      forEachIndexKey(path, [&](std::string_view key) { vocabulary.addIndexKey(key); });
    vocabulary.finish();
    readReverse(inputs.reverseIndexPath, inputs.reverseDictPath, evidence, &vocabulary, reversePairs);
  }
  if (!inputs.evidenceIndexPath.empty())
    readReverse(inputs.evidenceIndexPath, inputs.evidenceDictPath, evidence, nullptr, reversePairs);
  evidence.finish();

  DictdDictionary forward(inputs.indexPath, inputs.dictPath);
  WordList list;
  // About a third of a dictionary's text is headwords and translations.
  list.reserve(forward.entryCount() + reversePairs.size(), forward.dataSize() / 3 + reversePairs.size() * 24);
  forward.forEachEntry(DictdDictionary::Placement::ownHeadword, [&](std::string_view key, std::string_view text) {
    list.addEntry(key, parseEntry(text, key));
  });
  forward.release();
  list.mergeVariants();
  for (const auto& [english, translation] : reversePairs) list.addReverse(english, translation);
  Pairs().swap(reversePairs);
  const bool ranked = hasReverse || !inputs.evidenceIndexPath.empty();
  list.finish(ranked ? &evidence : nullptr);
  if (list.counts().lines == 0)
    throw ConversionError(inputs.indexPath + ": no word-list line in this dictionary (" + inputs.dictPath + ")");

  AtomicOutputFile out(inputs.outputPath);
  list.write(out);
  out.commit();
  return list.counts();
}

}  // namespace quorvel::wordlist
