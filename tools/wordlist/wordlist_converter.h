#pragma once
#include <cstddef>
#include <string>

namespace quorvel::wordlist {

struct ConversionSummary {
  std::size_t entries = 0;  // index entries read, metadata left out
  std::size_t lines = 0;    // lines written
};

// Writes the word list of a dictd dictionary (its .index file and its
// gzip/dictzip .dict.dz data) to `outputPath`: one line
// "headword - translation, translation, ..." per headword, in the index's
// order. Throws ConversionError naming the file and the problem; the output
// then stays as it was.
ConversionSummary convertDictionary(const std::string& indexPath, const std::string& dictPath,
                                    const std::string& outputPath);

}  // namespace quorvel::wordlist
