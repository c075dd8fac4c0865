/*
 * Reads the table of everyday translations line by line into a list of words. Each line is cut at
 * its first tab, then at a second one if present, and both remaining columns go through the same
 * comma splitter. The column after the second tab is read first, so that what is left holds only
 * translations. The first line that breaks the form throws with its file and number, so a caller
 * gets the whole table or none.
 */
#include "tools/wordlist/everyday_words.h"

#include <algorithm>

#include "tools/wordlist/conversion_error.h"
#include "tools/wordlist/text_cleanup.h"
#include "tools/wordlist/text_lines.h"
#include "tools/wordlist/wordlist_rules.h"

namespace quorvel::wordlist {

namespace {

// Calls visit(item) for each comma-separated item of `list`, blanks trimmed;
// an empty list has none, an empty item is one ("a, , b").
template <class Visit>
void ForEachItem(std::string_view list, Visit visit) {
    // Without this, the loop below would visit one empty item for an empty list, and a word with
    // nothing after its tab would be refused.
    if (TrimBlanks(list).empty())
        return;
    // The bound includes the end so that a trailing comma counts: "a," gives "a", then an empty
    // item at position 2, which the callers refuse.
    for (size_t at = 0; at <= list.size();) {
        const size_t comma = std::min(list.find(',', at), list.size());
        visit(TrimBlanks(list.substr(at, comma - at)));
        at = comma + 1;
    }
}

} // namespace

std::vector<EverydayWord> ReadEverydayTable(const std::string& path) {
    std::vector<EverydayWord> table;
    size_t lineNumber = 0;
    ForEachLine(path, [&](std::string_view line) {
        ++lineNumber;
        const auto fail = [&](const std::string& what) {
            throw ConversionError(path + ":" + std::to_string(lineNumber) + ": " + what);
        };
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // The blank test comes first because front() needs a line that is not empty. A "#" starts
        // a comment only in the first column.
        if (TrimBlanks(line).empty() || line.front() == '#')
            return;
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos || TrimBlanks(line.substr(0, tab)).empty())
            fail("not \"english<TAB>translation, ...\"");
        EverydayWord word{std::string(TrimBlanks(line.substr(0, tab))), {}, {}};
        std::string_view translations = line.substr(tab + 1);
        if (const size_t second = translations.find('\t'); second != std::string_view::npos) {
            ForEachItem(translations.substr(second + 1), [&](std::string_view item) {
                if (item.empty())
                    fail("an empty wrong item");
                word.wrong.emplace_back(item);
            });
            // A second tab with only blanks after it visits no item, so the check inside the loop
            // cannot catch it.
            if (word.wrong.empty())
                fail("an empty wrong item");
            translations = translations.substr(0, second);
        }
        ForEachItem(translations, [&](std::string_view item) {
            // "Leute {pl}", "cheveux {m} {pl}": a plural keeps its tags in
            // its text, as the dictionaries write them.
            const bool plural = item.ends_with(" {pl}");
            // Taking the plural tag off first lets a gender before it be read: "cheveux {m} {pl}"
            // becomes "cheveux {m}", then "cheveux" with its gender, and gets both tags back
            // below.
            if (plural)
                item.remove_suffix(5);
            std::uint8_t gender = 0;
            if (item.ends_with('}')) {
                const size_t open = item.rfind(" {");
                if (open == std::string_view::npos)
                    fail("a tag needs a blank before it");
                const std::string_view tag = item.substr(open + 1);
                gender = static_cast<std::uint8_t>(GenderOfGenderTag(tag));
                if (gender == 0)
                    fail("unknown tag " + std::string(tag));
                item.remove_suffix(item.size() - open);
            }
            // This runs after the known tags are cut, so brackets still here are misplaced: "Leute
            // {pl} {f}" loses only "{f}" and is refused for "{pl}".
            if (TrimBlanks(item).empty() || item.find_first_of("[]{}()") != std::string_view::npos)
                fail("an empty translation or one with brackets");
            std::string text(item);
            if (plural && gender != 0)
                text.append(" ").append(GenderTag(gender));
            if (plural)
                text += " {pl}";
            word.translations.push_back({std::move(text), gender});
        });
        if (word.translations.size() > kEverydayPlaces)
            fail("more than " + std::to_string(kEverydayPlaces) + " translations");
        for (const std::string& wrong : word.wrong)
            for (const EverydayTranslation& translation : word.translations)
                if (wrong == translation.text)
                    fail(wrong + " is both a translation and a wrong item");
        // A line with only wrong items is kept, while a word with nothing after its tab passes
        // every check and is dropped here.
        if (!word.translations.empty() || !word.wrong.empty())
            table.push_back(std::move(word));
    });
    return table;
}

} // namespace quorvel::wordlist
