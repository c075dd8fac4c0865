#pragma once
// Byte-level clean-up shared by the headword and translation parsers.
#include <string>
#include <string_view>

namespace quorvel::wordlist {

// Copies a line so that it is valid UTF-8 without control characters: a byte
// that does not start a well-formed sequence becomes U+FFFD, and tabs, other
// control characters and no-break spaces become plain blanks. C1 controls
// become the Windows-1252 characters they stood for (or go), and typographic
// hyphens and the "ij" ligature become what a keyboard types.
std::string SanitizeLine(std::string_view line);

// Runs of blanks become one blank; none at the start or the end.
std::string CollapseBlanks(std::string_view text);

std::string_view TrimBlanks(std::string_view text);

} // namespace quorvel::wordlist
