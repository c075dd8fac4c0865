// The analysers behind FormFinder, one class per kind of Debian data. Each is
// made from its files (throwing EFormData when they are missing or damaged) and
// gives the dictionary forms of a word, most likely first.
#pragma once

#include "tools/forms/form_guesses.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::forms {

class EFormData : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FormSource {
public:
    virtual ~FormSource() = default;
    virtual std::vector<std::string> Lemmas(std::string_view word) = 0;
};

// An Apertium analyser file (*.automorf.bin).
std::unique_ptr<FormSource> OpenApertium(const std::string& fileName);
// A Hunspell dictionary's word list read as it is, with the language's patterns;
// dictionary: the name without .aff/.dic ("/usr/share/hunspell/de_DE").
std::unique_ptr<FormSource> OpenWordList(const std::string& dictionary, GuessLanguage language);
// Voikko for a language ("fi") with the dictionary in folder ("/usr/lib/voikko").
std::unique_ptr<FormSource> OpenVoikko(const std::string& language, const std::string& folder);

// The dictionary form in one of Apertium's analyses: "go<vblex><past>" -> "go",
// "do<vbdo><pres>+not<adv>" -> "do", "take<vblex><past># out" -> "take out".
std::string ApertiumLemma(std::string_view analysis);

} // namespace quorvel::forms
