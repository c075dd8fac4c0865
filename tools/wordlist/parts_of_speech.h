#pragma once
// Which part of speech an English word mostly is, by WordNet's counts of its
// senses in tagged text ("keep" is a verb, "hand" a noun, "cold" an
// adjective), and which ones a translation can be, by the tags of Apertium's
// dictionaries: a translation of the word's main part of speech ranks up.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quorvel::wordlist {

// A set of parts of speech, one bit each.
enum PartOfSpeech : std::uint8_t { kNoun = 1, kVerb = 2, kAdjective = 4, kAdverb = 8 };

// The part of speech an Apertium tag ("n", "vblex", "adj", ...) names; 0 for others.
std::uint8_t PartOfSpeechOfTag(std::string_view tag);

// Whether a word tagged `tagged` may translate an English word whose main
// parts of speech are `wanted`: unless both name a noun, verb or adjective
// and share none. Adverbs pass: other languages give them for English
// adjectives and particles ("early", "tôt"; "no", "nej").
bool FitsPartOfSpeech(std::uint8_t tagged, std::uint8_t wanted);

// The parts of speech a FreeDict entry's headword line tags it with ("see
// <n>", "take <v>", "big <adj>", "<n, pl>"); 0 when it has none.
std::uint8_t PartsOfSpeechOfEntry(std::string_view text);

class EnglishPartsOfSpeech {
public:
    // WordNet's cntlist.rev ("sense_key sense_number count" per line).
    // Throws ConversionError naming the file when it cannot be read.
    void Load(const std::string& path);

    // The part of speech of at least two thirds of the word's tagged senses;
    // 0 when none is.
    std::uint8_t Main(std::string_view comparableEnglish) const;

    // Whether WordNet counts any tagged sense of the word: a noun, verb,
    // adjective or adverb, not a pronoun or determiner ("our").
    bool Known(std::string_view comparableEnglish) const;

    // The parts of speech of any of the word's tagged senses.
    std::uint8_t Any(std::string_view comparableEnglish) const;

private:
    std::unordered_map<std::string, std::array<int, 4>> FCounts;
};

} // namespace quorvel::wordlist
