#include "close_language.h"

#include <algorithm>

#include "apertium_pairs.h"
#include "text_lines.h"
#include "word_forms.h"

namespace quorvel::wordlist {

namespace {

// Enough for the main sense and its near synonyms, as in a pivot.
constexpr size_t kFirstKept = 3;

} // namespace

CloseLanguage::CloseLanguage(const std::string& listPath, const std::vector<LemmaPair>& pairs) {
    ForEachListLine(listPath, [&](std::string_view headword, std::string_view rest) {
        std::vector<std::string>& first = FFirst[std::string(HeadwordCore(WithoutForms(headword)))];
        while (!rest.empty() && first.size() < kFirstKept) {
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
        if (!t.empty() && first.size() < kFirstKept &&
            std::find(first.begin(), first.end(), t) == first.end())
            first.push_back(std::move(t));
    }
    AddBidix(pairs);
}

void CloseLanguage::AddBidix(const std::vector<LemmaPair>& pairs) {
    for (const LemmaPair& pair : pairs) {
        std::vector<std::string>& own = FBidix[ComparableTranslation(pair.left)];
        if (std::find(own.begin(), own.end(), pair.right) == own.end())
            own.push_back(pair.right);
    }
}

bool CloseLanguage::Agrees(std::string_view english, std::string_view comparableTranslation) const {
    const auto first = FFirst.find(std::string(english));
    if (first == FFirst.end())
        return false;
    for (const std::string& close : first->second) {
        const auto own = FBidix.find(close);
        if (own == FBidix.end())
            continue;
        for (const std::string& word : own->second)
            if (ComparableTranslation(word) == comparableTranslation)
                return true;
    }
    return false;
}

void CloseLanguage::ForEachConfirmedHop(
    const std::function<void(std::string_view, std::string_view)>& visit) const {
    for (const auto& [english, first] : FFirst) {
        if (first.empty())
            continue;
        const auto main = FBidix.find(first[0]);
        if (main == FBidix.end())
            continue;
        for (const std::string& word : main->second) {
            bool confirmed = main->second.size() == 1;
            for (size_t k = 1; k < first.size() && !confirmed; ++k)
                if (const auto other = FBidix.find(first[k]); other != FBidix.end())
                    confirmed =
                        std::find(other->second.begin(), other->second.end(), word) != other->second.end();
            if (confirmed)
                visit(english, word);
        }
    }
}

void CloseLanguage::ForEachHop(const std::function<void(std::string_view, std::string_view)>& visit) const {
    for (const auto& [english, first] : FFirst)
        for (const std::string& close : first)
            if (const auto own = FBidix.find(close); own != FBidix.end())
                for (const std::string& word : own->second)
                    visit(english, word);
}

} // namespace quorvel::wordlist
