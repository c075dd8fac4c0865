// The two encodings a word list can be in, and the conversions the memo and the
// search need. Qt-free, so the search can be tested and fuzzed on its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel {

// A list that is well-formed UTF-8 throughout is read as UTF-8; any other list is
// taken as Windows-1252, which never fails because every byte has a meaning.
enum class TextEncoding : std::uint8_t { Utf8, Windows1252 };

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// Appends the code point ch as UTF-8.
void AppendUtf8(char32_t ch, std::string& out);

// The character of a Windows-1252 byte. The five codes the code page leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 control of the same
// number, so every byte survives a round trip.
char16_t Windows1252ToUnicode(unsigned char byte);

// The Windows-1252 byte of a character, or -1 when the code page has none.
int UnicodeToWindows1252(char32_t ch);

// Appends text in the given encoding to out. False (out then undefined) when the
// text cannot be represented: a lone surrogate, or for Windows-1252 a character
// outside the code page.
bool EncodeText(std::u16string_view text, TextEncoding encoding, std::string& out);

} // namespace quorvel
