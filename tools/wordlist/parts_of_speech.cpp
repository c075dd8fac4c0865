/*
 * Reduces dictionary tags, entry headword lines and WordNet's sense counts to the same bit sets,
 * so that callers can compare them. The free functions keep no state. The class queries read
 * FCounts, which Load must fill first; its slots 0 to 3 follow the order of the enum's bits, so
 * slot n stands for bit 1 << n.
 */
#include "tools/wordlist/parts_of_speech.h"

#include <algorithm>
#include <cstdlib>

#include "tools/wordlist/conversion_error.h"
#include "tools/wordlist/text_lines.h"
#include "tools/wordlist/wordlist_rules.h"

namespace quorvel::wordlist {

std::uint8_t PartOfSpeechOfTag(std::string_view tag) {
    if (tag == "n")
        return kNoun;
    if (tag == "vblex" || tag == "vbser" || tag == "vbhaver" || tag == "vbmod" || tag == "vaux")
        return kVerb;
    if (tag == "adj")
        return kAdjective;
    if (tag == "adv")
        return kAdverb;
    // FitsPartOfSpeech takes 0 as no information, so an unknown tag alone rules nothing out.
    return 0;
}

bool FitsPartOfSpeech(std::uint8_t tagged, std::uint8_t wanted) {
    // Clearing the adverb bit turns a set of adverbs alone into 0, which fits everything. Noun and
    // adverb (9) against verb (2) becomes 1 against 2 and fails.
    tagged &= ~kAdverb;
    wanted &= ~kAdverb;
    return tagged == 0 || wanted == 0 || (tagged & wanted) != 0;
}

std::uint8_t PartsOfSpeechOfEntry(std::string_view text) {
    const std::string_view head = text.substr(0, text.find('\n'));
    std::uint8_t parts = 0;
    for (size_t open = head.find('<'); open != std::string_view::npos; open = head.find('<', open + 1)) {
        const size_t close = head.find('>', open);
        if (close == std::string_view::npos)
            break;
        std::string_view tags = head.substr(open + 1, close - open - 1);
        while (!tags.empty()) {
            // The min turns npos into the full length, so the last tag needs no case of its own:
            // "n, pl" yields "n", then " pl", which adds nothing.
            const size_t comma = std::min(tags.find(','), tags.size());
            std::string_view tag = tags.substr(0, comma);
            while (!tag.empty() && tag.front() == ' ')
                tag.remove_prefix(1);
            parts |= tag == "n"                        ? kNoun
                     : tag == "v"                      ? kVerb
                     : tag == "adj"                    ? kAdjective
                     : tag == "adv" || tag == "adverb" ? kAdverb
                                                       : 0;
            tags = comma == tags.size() ? std::string_view{} : tags.substr(comma + 1);
        }
    }
    return parts;
}

void EnglishPartsOfSpeech::Load(const std::string& path) {
    ForEachLine(path, [&](const std::string& line) {
        // "keep%2:40:01:: 1 60": lemma, synset type (1 noun, 2 verb, 3 and 5
        // adjective, 4 adverb), sense number, count.
        const size_t percent = line.find('%');
        const size_t blank = line.rfind(' ');
        if (percent == std::string::npos || blank == std::string::npos || percent + 1 >= line.size())
            return;
        const int type = line[percent + 1] - '0';
        const int slot = type == 1 ? 0 : type == 2 ? 1 : type == 3 || type == 5 ? 2 : type == 4 ? 3 : -1;
        if (slot < 0)
            return;
        std::string lemma = line.substr(0, percent);
        for (char& c : lemma)
            c = c == '_' ? ' ' : c;
        // A new lemma starts with four zeros, and its senses add up per slot, types 3 and 5
        // together.
        FCounts[lemma][slot] += std::atoi(line.c_str() + blank + 1);
    });
    // An unreadable file has already thrown in ForEachLine; this catches one without a single
    // usable line.
    if (FCounts.empty())
        throw ConversionError(path + ": not WordNet's cntlist.rev");
}

std::uint8_t EnglishPartsOfSpeech::Any(std::string_view comparableEnglish) const {
    const auto it = FCounts.find(std::string(comparableEnglish));
    std::uint8_t parts = 0;
    if (it != FCounts.end())
        for (int slot = 0; slot < 4; ++slot)
            if (it->second[slot] > 0)
                parts |= static_cast<std::uint8_t>(1 << slot);
    return parts;
}

bool EnglishPartsOfSpeech::Known(std::string_view comparableEnglish) const {
    return FCounts.contains(std::string(comparableEnglish));
}

std::uint8_t EnglishPartsOfSpeech::Main(std::string_view comparableEnglish) const {
    const auto it = FCounts.find(std::string(comparableEnglish));
    if (it == FCounts.end())
        return 0;
    const std::array<int, 4>& counts = it->second;
    const int total = counts[0] + counts[1] + counts[2] + counts[3];
    if (total < kFewestTaggedSenses)
        return 0;
    // Cross-multiplying avoids fractions: with a share of two thirds, 60 of 80 passes as 180 >=
    // 160. Two slots cannot both hold that much, so their order does not matter.
    for (int slot = 0; slot < 4; ++slot)
        if (counts[slot] * kMainPartShare.second >= total * kMainPartShare.first)
            return static_cast<std::uint8_t>(1 << slot);
    return 0;
}

} // namespace quorvel::wordlist
