/*
 * Finds the dictionary forms of a word by asking the sources that a fixed table assigns to its
 * language. The table drives everything: names, package and licence details, and the order in
 * which Load opens the sources. Load runs once, on the first look-up or when called directly, and
 * turns missing or damaged data into one line of text instead of an exception. DictionaryForms
 * then goes through the opened sources in table order until one yields a form that differs from
 * the word.
 */
#include "tools/forms/form_finder.h"

#include "tools/forms/form_sources.h"
#include "tools/forms/letter_case.h"

#include <algorithm>
#include <array>

namespace quorvel::forms {

namespace {

enum class SourceKind { Apertium, HunspellWords, Voikko };

struct SourceRow {
    SourceKind kind;
    const char* path; // under the kind's folder; Voikko: the language code
    const char* package;
    const char* licence;
    // Passed on for HunspellWords rows only; the German row relies on the default, the Czech and
    // Dutch rows name their own.
    GuessLanguage patterns = GuessLanguage::German; // for Hunspell's word lists
};

struct LanguageRow {
    FormLanguage language;
    const char* name;
    // Asked in this order, each only when those before find no other form.
    std::vector<SourceRow> sources;
};

// Built on the first call and kept until the program ends, so references to its rows, as RowOf
// returns them, stay valid.
const std::vector<LanguageRow>& Languages() {
    static const std::vector<LanguageRow> languages = {
        {FormLanguage::English,
         "English",
         {{SourceKind::Apertium, "apertium-eng-cat/eng-cat.automorf.bin", "apertium-eng-cat", "GPL-3+"}}},
        {FormLanguage::Spanish,
         "Spanish",
         {{SourceKind::Apertium, "apertium-eng-spa/spa-eng.automorf.bin", "apertium-eng-spa", "GPL-2"}}},
        {FormLanguage::French,
         "French",
         {{SourceKind::Apertium, "apertium-fra-cat/fra-cat.automorf.bin", "apertium-fra-cat", "GPL-3+"}}},
        {FormLanguage::Italian,
         "Italian",
         {{SourceKind::Apertium, "apertium-cat-ita/ita-cat.automorf.bin", "apertium-cat-ita", "GPL-2+"}}},
        {FormLanguage::German, "German", {{SourceKind::HunspellWords, "de_DE", "hunspell-de-de", "GPL-2+"}}},
        {FormLanguage::Swedish,
         "Swedish",
         {{SourceKind::Apertium, "apertium-swe-nor/swe-nob.automorf.bin", "apertium-swe-nor", "GPL-3+"}}},
        {FormLanguage::Norwegian,
         "Norwegian",
         {{SourceKind::Apertium, "apertium-dan-nor/nob-dan.automorf.bin", "apertium-dan-nor", "GPL-2+"}}},
        {FormLanguage::Danish,
         "Danish",
         {{SourceKind::Apertium, "apertium-dan-nor/dan-nob.automorf.bin", "apertium-dan-nor", "GPL-3+"}}},
        {FormLanguage::Finnish, "Finnish", {{SourceKind::Voikko, "fi", "voikko-fi", "GPL-2+"}}},
        {FormLanguage::Czech,
         "Czech",
         {{SourceKind::HunspellWords, "cs_CZ", "hunspell-cs", "GPL-2", GuessLanguage::Czech}}},
        {FormLanguage::Dutch,
         "Dutch",
         {{SourceKind::Apertium, "apertium-afr-nld/nld-afr.automorf.bin", "apertium-afr-nld", "GPL-2+"},
          {SourceKind::HunspellWords, "nl", "hunspell-nl", "BSD-3-clause or CC-BY-3.0",
           GuessLanguage::Dutch}}},
    };
    return languages;
}

// The result of the search is dereferenced without a test, so each FormLanguage value must have a
// row in the table.
const LanguageRow& RowOf(FormLanguage language) {
    const auto& all = Languages();
    return *std::find_if(all.begin(), all.end(),
                         [&](const LanguageRow& s) { return s.language == language; });
}

// Avoids a doubled slash: "/usr/share/hunspell" and "/usr/share/hunspell/" both give
// "/usr/share/hunspell/nl" for "nl".
std::string Joined(const std::string& folder, const char* name) {
    return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

// Throws EFormData for data that cannot be used, which Load catches. DictionaryForms calls the
// opened sources without a null test, so a new SourceKind needs its own case here.
std::unique_ptr<FormSource> Open(const SourceRow& row, const FormDataFolders& folders) {
    switch (row.kind) {
    case SourceKind::Apertium:
        return OpenApertium(Joined(folders.apertium, row.path));
    case SourceKind::HunspellWords:
        return OpenWordList(Joined(folders.hunspell, row.path), row.patterns);
    case SourceKind::Voikko:
        return OpenVoikko(row.path, folders.voikko);
    }
    return nullptr;
}

} // namespace

std::optional<FormLanguage> FormLanguageNamed(std::string_view name) {
    const std::string wanted = LowerCase(name);
    // Compared with lower-cased text, so these spellings must be lower case. Plain "norwegian" is
    // found through the table below.
    if (wanted == "norwegian bokmål" || wanted == "bokmål") {
        return FormLanguage::Norwegian;
    }
    for (const LanguageRow& row : Languages()) {
        if (LowerCase(row.name) == wanted) {
            return row.language;
        }
    }
    return std::nullopt;
}

std::string FormLanguageName(FormLanguage language) { return RowOf(language).name; }

std::vector<FormSourceInfo> FormSourcesOf(FormLanguage language) {
    std::vector<FormSourceInfo> infos;
    for (const SourceRow& s : RowOf(language).sources) {
        infos.push_back({s.package, s.licence});
    }
    return infos;
}

FormFinder::FormFinder(FormLanguage language, FormDataFolders folders)
    : FLanguage(language), FFolders(std::move(folders)) {}

// Defined here and not in the header, because the unique_ptr members need the complete FormSource
// type to delete it.
FormFinder::~FormFinder() = default;
FormFinder::FormFinder(FormFinder&&) noexcept = default;
FormFinder& FormFinder::operator=(FormFinder&&) noexcept = default;

bool FormFinder::Load() {
    if (!FLoaded) {
        // Set before the attempt, so a failed load is not repeated at each look-up; data installed
        // later is seen by a new FormFinder.
        FLoaded = true;
        std::vector<std::string> packages;
        std::string damage;
        for (const SourceRow& row : RowOf(FLanguage).sources) {
            try {
                FSources.push_back(Open(row, FFolders));
            } catch (const EFormData& e) {
                // A file that is there but unreadable is not cured by installing.
                if (std::string(e.what()).ends_with(" is missing")) {
                    packages.push_back(row.package);
                } else {
                    damage = e.what();
                }
            }
        }
        // Some sources there: the others would only add forms.
        const std::string head = (FSources.empty() ? "no word forms for " : "fewer word forms for ") +
                                 FormLanguageName(FLanguage) + ": ";
        // Damage takes precedence over missing packages, and the last damaged source is the one
        // named. If only the Apertium file for Dutch is absent, the line reads "fewer word forms
        // for Dutch: install the Debian package apertium-afr-nld".
        if (!damage.empty()) {
            FMissing = head + damage;
        } else if (packages.size() == 1) {
            FMissing = head + "install the Debian package " + packages[0];
        } else if (!packages.empty()) {
            FMissing = head + "install the Debian packages";
            for (const std::string& p : packages) {
                FMissing += " " + p;
            }
        }
    }
    return !FSources.empty();
}

std::vector<std::string> FormFinder::DictionaryForms(std::string_view word, OwnForm own) {
    // The result can be ignored: without sources the loop below does not run and the list stays
    // empty.
    Load();
    // The word itself, in any case, comes after the forms that differ: a reader
    // looking up "better" wants "good" first.
    const std::string self = LowerCase(word);
    std::vector<std::string> forms;
    std::vector<std::string> itself;
    for (const auto& source : FSources) {
        // A later source only for what the earlier ones do not know.
        if (!forms.empty()) {
            break;
        }
        for (std::string& lemma : source->Lemmas(word)) {
            // A lemma equal to the word apart from case does not fill forms, so the next source is
            // still asked. Repeats are dropped by exact spelling, which keeps two lemmas that
            // differ in case.
            std::vector<std::string>& list = LowerCase(lemma) == self ? itself : forms;
            if (std::find(list.begin(), list.end(), lemma) == list.end()) {
                list.push_back(std::move(lemma));
            }
        }
    }
    if (own == OwnForm::Keep) {
        forms.insert(forms.end(), itself.begin(), itself.end());
    }
    return forms;
}

} // namespace quorvel::forms
