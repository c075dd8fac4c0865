// UTF-8 decoding and the letter case of the scripts the dictionary's languages
// use (Latin with its accents); Qt-free, no locale.
#pragma once

#include <string>
#include <string_view>

namespace quorvel::forms {

// Undecodable bytes become U+FFFD, so that a bad word matches nothing.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

char32_t LowerLetter(char32_t c);
char32_t UpperLetter(char32_t c);
std::u32string LowerCase(std::u32string_view text);
std::string LowerCase(std::string_view utf8);

} // namespace quorvel::forms
