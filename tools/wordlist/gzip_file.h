#pragma once
#include <string>

namespace quorvel::wordlist {

// Reads a whole gzip file (a dictzip .dict.dz is one) and returns its
// decompressed bytes. Throws ConversionError naming the file when it cannot
// be read or its data is not intact gzip data.
std::string ReadGzipFile(const std::string& path);

} // namespace quorvel::wordlist
