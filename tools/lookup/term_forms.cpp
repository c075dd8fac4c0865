/*
 * Collects the dictionary forms of a one-word term, with one finder kept per language. FormsOf
 * asks Finder for each language it needs, and Finder builds, loads and reports on a finder at its
 * first use, then hands out the same one.
 */
#include "tools/lookup/term_forms.h"

#include <algorithm>

namespace quorvel::lookup_tool {

TermForms::TermForms(std::function<void(const std::string&)> report) : FReport(std::move(report)) {}

forms::FormFinder& TermForms::Finder(forms::FormLanguage language) {
    auto found = FFinders.find(language);
    if (found == FFinders.end()) {
        found = FFinders.emplace(language, forms::FormFinder(language)).first;
        found->second.Load();
        if (!found->second.MissingData().empty())
            FReport(found->second.MissingData());
    }
    // Stays valid as other languages are added, because a std::map does not move its elements.
    return found->second;
}

std::vector<std::string> TermForms::FormsOf(std::string_view term, std::string_view language) {
    std::vector<std::string> all;
    if (term.empty() || term.find(' ') != std::string_view::npos)
        return all;
    std::vector<forms::FormLanguage> languages{forms::FormLanguage::English};
    // An unknown language leaves English alone, and English is not asked twice.
    if (const auto other = forms::FormLanguageNamed(language);
        other && *other != forms::FormLanguage::English)
        languages.push_back(*other);
    for (const forms::FormLanguage each : languages)
        for (std::string& form : Finder(each).DictionaryForms(term, forms::FormFinder::OwnForm::Drop))
            if (form != term && std::find(all.begin(), all.end(), form) == all.end())
                all.push_back(std::move(form));
    return all;
}

} // namespace quorvel::lookup_tool
