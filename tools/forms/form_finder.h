// The dictionary forms (lemmas) of a word as a reader meets it in a text:
// went -> go, Häuser -> Haus, tengo -> tener, husen -> hus, taloja -> talo.
// Each language's analyser comes from Debian's data, read at run time on the
// first look-up; nothing is written anywhere.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::forms {

class FormSource;

enum class FormLanguage {
    English,
    Spanish,
    French,
    Italian,
    German,
    Swedish,
    Norwegian,
    Danish,
    Finnish,
    Czech,
    Dutch
};

// "English", "Spanish", ... "Norwegian" (also "Norwegian Bokmål"), as the
// word-list pairs name their languages; case does not matter.
std::optional<FormLanguage> FormLanguageNamed(std::string_view name);
std::string FormLanguageName(FormLanguage language);

// Where the Debian data lies; tests point these elsewhere.
struct FormDataFolders {
    std::string apertium = "/usr/share/apertium";
    std::string hunspell = "/usr/share/hunspell";
    std::string voikko = "/usr/lib/voikko";
};

// What serves a language: the Debian package and its licence.
struct FormSourceInfo {
    std::string package;
    std::string licence;
};
std::vector<FormSourceInfo> FormSourcesOf(FormLanguage language);

// One language's finder. It owns its analysers, loaded on first use and kept
// until it goes; it is movable, not copyable, and not for use from two threads
// at once (loading is lazy, and Voikko's handle is single-threaded): give each
// thread its own. Nothing throws for missing or damaged data.
class FormFinder {
public:
    enum class OwnForm {
        Keep, // the word itself is listed, last, when it is a dictionary form too
        Drop  // only forms that differ from the word (in more than letter case)
    };

    explicit FormFinder(FormLanguage language, FormDataFolders folders = {});
    ~FormFinder();
    FormFinder(FormFinder&&) noexcept;
    FormFinder& operator=(FormFinder&&) noexcept;

    FormLanguage Language() const { return FLanguage; }

    // The distinct dictionary forms, most likely first, in the dictionary's
    // letter case (Häuser, häuser -> Haus; Went -> go); empty when the word is
    // unknown or the data is missing. Loads the analysers on the first call.
    std::vector<std::string> DictionaryForms(std::string_view word, OwnForm own = OwnForm::Keep);

    // Loads now (the first DictionaryForms does it otherwise); false when no
    // analyser could be loaded.
    bool Load();
    // After loading: empty when all is there, else one line such as
    // "no word forms for Finnish: install the Debian package voikko-fi", or
    // "fewer word forms for Dutch: ..." when only a second source is missing.
    const std::string& MissingData() const { return FMissing; }

private:
    FormLanguage FLanguage;
    FormDataFolders FFolders;
    bool FLoaded = false;
    std::vector<std::unique_ptr<FormSource>> FSources;
    std::string FMissing;
};

} // namespace quorvel::forms
