#pragma once
// The words a Hunspell dictionary lists: a written standard's own words,
// which tell it from a sister standard where Apertium's analysers miss one.
#include <string>
#include <unordered_set>

namespace quorvel::wordlist {

// The words of a Hunspell word list (.dic), in small letters, without their
// flags. Throws ConversionError naming a file that cannot be read or lists
// no word.
std::unordered_set<std::string> ReadHunspellWords(const std::string& dicPath);

} // namespace quorvel::wordlist
