/*
 * Flattens a dictd dictionary into pairs, one for each translation of each entry, in the order the
 * entries are visited. The dictionary's data is freed on return, so the pairs hold their own
 * strings.
 */
#include "tools/wordlist/dictionary_pairs.h"

#include "tools/wordlist/conversion_error.h"
#include "tools/wordlist/dictd_reader.h"
#include "tools/wordlist/entry_text.h"
#include "tools/wordlist/word_forms.h"

namespace quorvel::wordlist {

std::vector<LemmaPair> ReadDictionaryPairs(const std::string& indexPath, const std::string& dictPath) {
    std::vector<LemmaPair> pairs;
    DictdDictionary dictionary(indexPath, dictPath);
    dictionary.ForEachEntry(DictdDictionary::Placement::FirstLine,
                            [&](std::string_view key, std::string_view text) {
                                const Entry entry = ParseEntry(text, key);
                                if (entry.headword.empty())
                                    return;
                                const std::string left(WithoutForms(entry.headword));
                                // The empty tags leave the parts of speech unknown, and the gender
                                // fields keep their zero defaults. An entry without translations
                                // adds nothing.
                                for (const std::string& translation : entry.translations)
                                    pairs.push_back({left, {}, translation, {}});
                            });
    // An empty result is an error, or an unusable dictionary would pass for one that merely
    // confirms nothing.
    if (pairs.empty())
        throw ConversionError(indexPath + ": no word pair in this dictionary (" + dictPath + ")");
    return pairs;
}

} // namespace quorvel::wordlist
