#pragma once
// ASCII character classes and case folding. The dictionaries' index keys and
// English headwords fold only ASCII; every other byte of UTF-8 text passes
// through unchanged.
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel::wordlist {

constexpr bool IsAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || IsAsciiUpper(c); }
constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsNonAscii(char c) { return static_cast<unsigned char>(c) >= 0x80; }
constexpr char AsciiLower(char c) { return IsAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string AsciiLowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = AsciiLower(c);
    return out;
}

// FNV-1a, the one hash of the word-list tools: short keys, stable across runs
// and machines, so that saved vocabularies stay valid.
constexpr std::uint64_t kFnvBasis = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

constexpr std::uint64_t HashStep(std::uint64_t hash, char c) {
    return (hash ^ static_cast<unsigned char>(c)) * kFnvPrime;
}

constexpr std::uint64_t HashText(std::string_view text) {
    std::uint64_t hash = kFnvBasis;
    for (char c : text)
        hash = HashStep(hash, c);
    return hash;
}

} // namespace quorvel::wordlist
