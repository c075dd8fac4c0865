#pragma once
// A close language's word list and an Apertium dictionary from that language
// to the list's own: its translations confirm the main sense (Spanish
// "tomar" gives Italian "prendere" for "take") and fill words the pair's own
// dictionaries leave out, when the second hop is confirmed.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tools/wordlist/apertium_pairs.h"

namespace quorvel::wordlist {

// Whether two comparable words are spelt nearly alike, accents and the
// letters Scandinavian spellings differ by aside ("cámara", "càmera";
// "åbne", "åpne").
bool SpeltAlike(std::string_view a, std::string_view b);

class CloseLanguage {
public:
    // `listPath`: the close language's word list; `pairs`: the Apertium
    // dictionary from that language (left) to the list's own (right).
    CloseLanguage(const std::string& listPath, const std::vector<LemmaPair>& pairs);

    // The same with an Apertium dictionary from English to the close
    // language in place of its list: a lemma's translations there are its
    // first translations.
    CloseLanguage(const std::vector<LemmaPair>& englishPairs, const std::vector<LemmaPair>& pairs);

    // Whether one of the close list's first translations of `english` turns
    // into `comparableTranslation` (see ComparableTranslation). With
    // `partsOfSpeech` (PartOfSpeech bits) only through a hop that fits them
    // (FitsPartOfSpeech: not "écrire<vblex>" for the noun "pen"). With
    // `unlike`, not through a first translation spelt nearly like it (see
    // SpeltAlike).
    bool Agrees(std::string_view english, std::string_view comparableTranslation,
                std::uint8_t partsOfSpeech = 0, std::string_view unlike = {}) const;

    // A translation the bidix gives. `besideContentWord`: its tags name no
    // noun, verb, adjective or adverb, but another translation of the same
    // close word is one (Norwegian "vår": "vores<det>", our, beside
    // "forår<n>", spring).
    struct Hop {
        std::string word;
        std::uint8_t partsOfSpeech = 0;
        bool besideContentWord = false;
    };
    using Visit = std::function<void(std::string_view english, const Hop& hop)>;

    // Calls visit(english, hop) for the English words of the close list with
    // their confirmed translations: those that the bidix gives for the list's
    // first translation and that either are its only one or come from a
    // second of the list's first translations too.
    void ForEachConfirmedHop(const Visit& visit) const;

    // Calls visit(english, hop, close, homograph, first) for every
    // translation that the bidix gives `close`, one of the close list's
    // first translations of `english`; `homograph`: the bidix gives `close`
    // several words; `first`: `close` is the first, the word's main sense.
    using WordVisit = std::function<void(std::string_view english, const Hop& hop, std::string_view close,
                                         bool homograph, bool first)>;
    void ForEachHop(const WordVisit& visit) const;

    // The words the bidix gives the close word `close` (comparable).
    std::vector<std::string> HopsOf(std::string_view close) const;

private:
    void AddBidix(const std::vector<LemmaPair>& pairs);

    std::unordered_map<std::string, std::vector<std::string>> FFirst; // English -> first translations
    std::unordered_map<std::string, std::vector<Hop>> FBidix;         // close word -> own words
};

} // namespace quorvel::wordlist
