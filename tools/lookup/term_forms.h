// The dictionary forms of a search term, in English and in a pair's language,
// from the analysers of tools/forms; each language's loaded once per run.
#pragma once

#include "tools/forms/form_finder.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::lookup_tool {

class TermForms {
public:
    // report: told once per language whose data is missing.
    explicit TermForms(std::function<void(const std::string&)> report);

    // The distinct forms of term (UTF-8, one word) that differ from it: the
    // English ones first (the lists' headwords are English), then the
    // language's; none for a term of several words.
    std::vector<std::string> FormsOf(std::string_view term, std::string_view language);

private:
    forms::FormFinder& Finder(forms::FormLanguage language);

    std::function<void(const std::string&)> FReport;
    std::map<forms::FormLanguage, forms::FormFinder> FFinders;
};

} // namespace quorvel::lookup_tool
