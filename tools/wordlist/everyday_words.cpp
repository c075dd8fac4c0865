#include "tools/wordlist/everyday_words.h"

#include <algorithm>

#include "tools/wordlist/conversion_error.h"
#include "tools/wordlist/text_lines.h"
#include "tools/wordlist/wordlist_rules.h"

namespace quorvel::wordlist {

namespace {

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::string_view GenderTagOf(std::uint8_t gender) {
    for (const auto& [bit, name] : kGenderTags)
        if (bit == gender)
            return name;
    return {};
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
        if (Trimmed(line).empty() || line.front() == '#')
            return;
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos || Trimmed(line.substr(0, tab)).empty())
            fail("not \"english<TAB>translation, ...\"");
        EverydayWord word{std::string(Trimmed(line.substr(0, tab))), {}, {}};
        std::string_view translations = line.substr(tab + 1);
        if (const size_t second = translations.find('\t'); second != std::string_view::npos) {
            const std::string_view wrong = translations.substr(second + 1);
            translations = translations.substr(0, second);
            for (size_t at = 0; at <= wrong.size();) {
                const size_t comma = std::min(wrong.find(',', at), wrong.size());
                const std::string_view item = Trimmed(wrong.substr(at, comma - at));
                at = comma + 1;
                if (item.empty())
                    fail("an empty wrong item");
                word.wrong.emplace_back(item);
            }
        }
        translations = Trimmed(translations);
        for (size_t at = 0; !translations.empty() && at <= translations.size();) {
            const size_t comma = std::min(translations.find(',', at), translations.size());
            std::string_view item = Trimmed(translations.substr(at, comma - at));
            at = comma + 1;
            // "Leute {pl}", "cheveux {m} {pl}": a plural keeps its tags in
            // its text, as the dictionaries write them.
            const bool plural = item.ends_with(" {pl}");
            if (plural)
                item.remove_suffix(5);
            std::uint8_t gender = 0;
            if (item.ends_with('}')) {
                const size_t open = item.rfind(" {");
                if (open == std::string_view::npos)
                    fail("a tag needs a blank before it");
                const std::string_view tag = item.substr(open + 1);
                for (const auto& [bit, name] : kGenderTags)
                    if (tag == name)
                        gender = static_cast<std::uint8_t>(bit);
                if (gender == 0)
                    fail("unknown tag " + std::string(tag));
                item.remove_suffix(item.size() - open);
            }
            if (Trimmed(item).empty() || item.find_first_of("[]{}()") != std::string_view::npos)
                fail("an empty translation or one with brackets");
            std::string text(item);
            if (plural && gender != 0)
                text.append(" ").append(GenderTagOf(gender));
            if (plural)
                text += " {pl}";
            word.translations.push_back({std::move(text), gender});
        }
        if (word.translations.size() > kEverydayPlaces)
            fail("more than " + std::to_string(kEverydayPlaces) + " translations");
        for (const std::string& wrong : word.wrong)
            for (const EverydayTranslation& translation : word.translations)
                if (wrong == translation.text)
                    fail(wrong + " is both a translation and a wrong item");
        if (!word.translations.empty() || !word.wrong.empty())
            table.push_back(std::move(word));
    });
    return table;
}

} // namespace quorvel::wordlist
