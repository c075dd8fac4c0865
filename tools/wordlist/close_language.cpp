#include "tools/wordlist/close_language.h"

#include <algorithm>

#include "tools/wordlist/apertium_pairs.h"
#include "tools/wordlist/parts_of_speech.h"
#include "tools/wordlist/text_lines.h"
#include "tools/wordlist/word_forms.h"
#include "tools/wordlist/wordlist_rules.h"

namespace quorvel::wordlist {

CloseLanguage::CloseLanguage(const std::string& listPath, const std::vector<LemmaPair>& pairs) {
    ForEachListLine(listPath, [&](std::string_view headword, std::string_view rest) {
        std::vector<std::string>& first = FFirst[std::string(HeadwordCore(WithoutForms(headword)))];
        while (!rest.empty() && first.size() < kFirstTranslationsKept) {
            const size_t comma = std::min(rest.find(", "), rest.size());
            if (std::string t = ComparableTranslation(rest.substr(0, comma)); !t.empty())
                first.push_back(std::move(t));
            rest = comma == rest.size() ? std::string_view{} : rest.substr(comma + 2);
        }
    });
    AddBidix(pairs);
}

CloseLanguage::CloseLanguage(const std::vector<LemmaPair>& englishPairs,
                             const std::vector<LemmaPair>& pairs) {
    for (const LemmaPair& pair : englishPairs) {
        std::vector<std::string>& first = FFirst[pair.left];
        std::string t = ComparableTranslation(pair.right);
        if (!t.empty() && first.size() < kFirstTranslationsKept &&
            std::find(first.begin(), first.end(), t) == first.end())
            first.push_back(std::move(t));
    }
    AddBidix(pairs);
}

void CloseLanguage::AddBidix(const std::vector<LemmaPair>& pairs) {
    for (const LemmaPair& pair : pairs) {
        std::vector<Hop>& own = FBidix[ComparableTranslation(pair.left)];
        const auto same =
            std::find_if(own.begin(), own.end(), [&](const Hop& h) { return h.word == pair.right; });
        Hop& hop = same != own.end() ? *same : own.emplace_back(Hop{pair.right, 0});
        hop.partsOfSpeech |= PartOfSpeechOfTag(pair.rightPos);
    }
    for (auto& [close, own] : FBidix)
        if (std::any_of(own.begin(), own.end(), [](const Hop& h) { return h.partsOfSpeech != 0; }))
            for (Hop& hop : own)
                hop.besideContentWord = hop.partsOfSpeech == 0;
}

bool CloseLanguage::Agrees(std::string_view english, std::string_view comparableTranslation,
                           std::uint8_t partsOfSpeech) const {
    const auto first = FFirst.find(std::string(english));
    if (first == FFirst.end())
        return false;
    for (const std::string& close : first->second) {
        const auto own = FBidix.find(close);
        if (own == FBidix.end())
            continue;
        for (const Hop& hop : own->second)
            if (ComparableTranslation(hop.word) == comparableTranslation &&
                FitsPartOfSpeech(hop.partsOfSpeech, partsOfSpeech))
                return true;
    }
    return false;
}

void CloseLanguage::ForEachConfirmedHop(const Visit& visit) const {
    for (const auto& [english, first] : FFirst) {
        if (first.empty())
            continue;
        const auto main = FBidix.find(first[0]);
        if (main == FBidix.end())
            continue;
        for (const Hop& hop : main->second) {
            bool confirmed = main->second.size() == 1;
            for (size_t k = 1; k < first.size() && !confirmed; ++k)
                if (const auto other = FBidix.find(first[k]); other != FBidix.end())
                    confirmed = std::any_of(other->second.begin(), other->second.end(),
                                            [&](const Hop& h) { return h.word == hop.word; });
            if (confirmed)
                visit(english, hop);
        }
    }
}

void CloseLanguage::ForEachHop(const Visit& visit) const {
    for (const auto& [english, first] : FFirst)
        for (const std::string& close : first)
            if (const auto own = FBidix.find(close); own != FBidix.end())
                for (const Hop& hop : own->second)
                    visit(english, hop);
}

} // namespace quorvel::wordlist
