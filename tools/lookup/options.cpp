/*
 * Turns the lookup's command line into an Options value and holds the usage text. ParseOptions
 * walks the arguments once, setting options as it meets them and gathering the other arguments as
 * words of the term. After the walk it checks what depends on the whole line, joins the words with
 * blanks and has DecodeUtf8 turn them into UTF-16. Bad input raises std::invalid_argument, which
 * the program's main answers with the message and the usage text.
 */
#include "tools/lookup/options.h"

#include "text/text_encoding.h"

#include <charconv>
#include <stdexcept>

namespace quorvel::lookup_tool {

// Appends to out without clearing it, and leaves it untouched when bytes is not valid UTF-8.
// Checking everything first lets the loop read the bytes after a lead byte without testing for the
// end.
bool DecodeUtf8(const std::string& bytes, std::u16string& out) {
    if (!IsValidUtf8(bytes))
        return false;
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        // The lead byte gives the length, its low bits the top of the character, and each further
        // byte adds six bits. For ä (C3 A4): 0x03 shifted by 6 is 0xC0, with 0x24 it is 0xE4.
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t ch = length == 1   ? lead
                      : length == 2 ? lead & 0x1F
                      : length == 3 ? lead & 0x0F
                                    : lead & 0x07;
        for (int k = 1; k < length; ++k)
            ch = (ch << 6) | (static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]) & 0x3F);
        i += static_cast<std::size_t>(length);
        if (ch >= 0x10000) {
            // Characters beyond 16 bits become a surrogate pair: U+1F600 less 0x10000 is 0xF600,
            // whose upper bits 0x3D give D83D and lower ten bits 0x200 give DE00.
            ch -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (ch >> 10));
            out += static_cast<char16_t>(0xDC00 + (ch & 0x3FF));
        } else {
            out += static_cast<char16_t>(ch);
        }
    }
    return true;
}

// Goes to standard output for --help and to standard error after a bad command line.
const char* const kUsage =
    "usage: quorvel-lookup [--pair PAIR | --all] [--first-only] [--max N] [--exact] [--data DIR] TERM...\n"
    "       quorvel-lookup --help | --version\n"
    "\n"
    "Lists the lines of a word list that contain TERM, those that begin with it\n"
    "first, as the dictionary's search does. Several TERM words are joined by one\n"
    "blank. Then, for each dictionary form of TERM in English or in the pair's\n"
    "language (went: go, Häuser: Haus), a line \"TERM: FORM\" and the form's lines\n"
    "not shown yet. The lists are decrypted in memory; nothing is written to disk.\n"
    "\n"
    "--pair PAIR      the pair's file stem (engger) or language (German);\n"
    "                 English - Spanish without it\n"
    "--language PAIR  the same as --pair\n"
    "--all            all ten pairs in the menu's order, each with a heading line\n"
    "--first-only     only the lines that begin with TERM\n"
    "--max N          at most N lines for TERM and for each of its forms\n"
    "--exact          TERM's own lines only, not those of its dictionary forms\n"
    "--data DIR       the lists in DIR instead of your data folder\n"
    "                 ($XDG_DATA_HOME/quorvel or ~/.local/share/quorvel, then the\n"
    "                 installed lists)\n"
    "--               what follows is TERM, even when it begins with -\n"
    "\n"
    "exit status: 0 lines found, 1 none, 2 an error\n";

namespace {

std::size_t ParseMax(const std::string& text) {
    std::size_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that is no digit, so "5x" is caught by at != end. It
    // takes no sign or leading blank, and a number too large for size_t comes back as an error.
    if (text.empty() || error != std::errc() || at != end || value == 0)
        throw std::invalid_argument("--max needs a whole number from 1 on, not " + text);
    return value;
}

} // namespace

Options ParseOptions(const std::vector<std::string>& args) {
    Options options;
    std::vector<std::string> words;
    bool onlyTerms = false;
    bool gotTerm = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" or an empty argument is too short to be an option and counts as a word.
        if (onlyTerms || arg.size() < 2 || arg[0] != '-') {
            words.push_back(arg);
            gotTerm = true;
            continue;
        }
        if (arg == "--") {
            onlyTerms = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            // Returns at once: later arguments go unchecked and no TERM is needed, though a
            // mistake before this one has already thrown.
            options.command = Command::Help;
            return options;
        }
        if (arg == "--version") {
            options.command = Command::Version;
            return options;
        }
        if (arg == "--all") {
            options.all = true;
            continue;
        }
        if (arg == "--first-only") {
            options.firstOnly = true;
            continue;
        }
        if (arg == "--exact") {
            options.exact = true;
            continue;
        }
        // The options with a value, as "--max 5" or "--max=5".
        const std::size_t equals = arg.find('=');
        // With no "=", equals is npos and the whole argument is the name. A flag given a value,
        // such as "--all=1", also gets here and is refused as unknown.
        const std::string name = arg.substr(0, equals);
        if (name != "--pair" && name != "--language" && name != "--max" && name != "--data")
            throw std::invalid_argument("unknown option: " + name +
                                        " (put -- before a TERM that begins with -)");
        // Splitting at the first "=" keeps later ones: "--data=a=b" gives "a=b". A separate value
        // is taken as it stands, even if it begins with "-".
        std::string value;
        if (equals != std::string::npos)
            value = arg.substr(equals + 1);
        else if (++i < args.size())
            value = args[i];
        else
            throw std::invalid_argument(name + " needs a value");
        if (name == "--max") {
            options.max = ParseMax(value);
        } else if (name == "--data") {
            if (value.empty())
                throw std::invalid_argument("--data needs a folder");
            options.dataFolder = value;
        } else {
            // A second pair is refused even when it is the same, whereas a repeated --max or
            // --data replaces the earlier one.
            if (options.pair)
                throw std::invalid_argument("give one pair only");
            options.pair = value;
        }
    }
    // Tested after the loop so that the order of the two options does not matter.
    if (options.all && options.pair)
        throw std::invalid_argument("--all searches every pair; leave out --pair");
    if (!gotTerm)
        throw std::invalid_argument("no TERM given");
    std::string joined;
    // "ice" and "cream" give "ice cream"; blanks inside a quoted argument are kept.
    for (std::size_t i = 0; i < words.size(); ++i)
        joined += (i == 0 ? "" : " ") + words[i];
    if (!DecodeUtf8(joined, options.term))
        throw std::invalid_argument("TERM is not UTF-8 text");
    return options;
}

} // namespace quorvel::lookup_tool
