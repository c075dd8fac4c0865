#include "tools/forms/form_sources.h"

#include "tools/forms/letter_case.h"
#include "tools/forms/transducer.h"

#include <algorithm>
#include <hunspell.hxx>
#include <libvoikko/voikko.h>
#include <sys/stat.h>

namespace quorvel::forms {

namespace {

bool IsFile(const std::string& name) {
    struct stat st {};
    return ::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void AddOnce(std::vector<std::string>& list, std::string item) {
    if (!item.empty() && std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(std::move(item));
    }
}

// The word with its first letter capitalised, for nouns a reader types in lower case.
std::string Capitalised(std::string_view word) {
    std::u32string letters = DecodeUtf8(word);
    if (!letters.empty()) {
        letters[0] = UpperLetter(letters[0]);
    }
    return EncodeUtf8(letters);
}

class ApertiumSource : public FormSource {
public:
    explicit ApertiumSource(Transducer transducer) : FTransducer(std::move(transducer)) {}

    std::vector<std::string> Lemmas(std::string_view word) override {
        // Names, abbreviations and acronyms are the least likely readings of a
        // word a reader looks up, so they come last.
        std::vector<std::string> common;
        std::vector<std::string> rare;
        for (const std::string& analysis : FTransducer.Analyses(word)) {
            const bool isRare = analysis.find("<np>") != std::string::npos ||
                                analysis.find("<abbr>") != std::string::npos ||
                                analysis.find("<acr>") != std::string::npos;
            AddOnce(isRare ? rare : common, ApertiumLemma(analysis));
        }
        for (std::string& lemma : rare) {
            AddOnce(common, std::move(lemma));
        }
        return common;
    }

private:
    Transducer FTransducer;
};

class HunspellSource : public FormSource {
public:
    HunspellSource(const std::string& aff, const std::string& dic, GuessLanguage language)
        : FHunspell(aff.c_str(), dic.c_str()), FLanguage(language) {}

    std::vector<std::string> Lemmas(std::string_view word) override {
        const std::string text(word);
        std::vector<std::string> lemmas;
        for (std::string& form : IrregularForms(FLanguage, text)) {
            if (FHunspell.spell(form)) {
                AddOnce(lemmas, std::move(form));
            }
        }
        std::vector<std::string> stems = FHunspell.stem(text);
        // German nouns are capitalised in the dictionary; a reader may not.
        if (stems.empty()) {
            stems = FHunspell.stem(Capitalised(text));
        }
        bool known = false;
        const std::string lower = LowerCase(text);
        for (std::string& stem : stems) {
            // Hunspell also gives lower-cased stems of capitalised words (haus for Haus).
            if (LowerCase(stem) == lower) {
                known = true;
            } else if (FHunspell.spell(stem)) {
                AddOnce(lemmas, std::move(stem));
            }
        }
        // A capitalised word the dictionary has only so is a noun: its
        // dictionary form is a noun too (Arbeit is no form of arbeiten).
        const bool noun = lower != text && FHunspell.spell(text) && !FHunspell.spell(lower);
        // A known infinitive is its own dictionary form (lesen is no form of lassen).
        if (known && lower == text && LooksLikeInfinitive(lower)) {
            AddOnce(lemmas, text);
            return lemmas;
        }
        const auto strongPast = [this](const std::string& stem) {
            return IsEntry(stem) && (FHunspell.spell(stem + "t") || FHunspell.spell(stem + "et"));
        };
        for (const std::string& guess : GuessedForms(FLanguage, text, strongPast)) {
            // Nor is a word's own capitalised form another (gehen, Gehen).
            if ((noun && LowerCase(guess) == guess) || LowerCase(guess) == lower) {
                continue;
            }
            if (IsEntry(guess)) {
                AddOnce(lemmas, guess);
            }
        }
        if (known) {
            AddOnce(lemmas, text);
        }
        return lemmas;
    }

private:
    bool LooksLikeInfinitive(const std::string& lower) const {
        if (FLanguage == GuessLanguage::German) {
            // Participles end so too (gesehen, angekommen).
            return (lower.ends_with("en") || lower.ends_with("ern") || lower.ends_with("eln")) &&
                   lower.find("ge") == std::string::npos;
        }
        return lower.ends_with("t") || lower.ends_with("ci");
    }

    // A word the dictionary lists as an entry of its own, not as one's form.
    bool IsEntry(const std::string& word) {
        if (!FHunspell.spell(word)) {
            return false;
        }
        const std::vector<std::string> stems = FHunspell.stem(word);
        return std::find(stems.begin(), stems.end(), word) != stems.end();
    }

    Hunspell FHunspell;
    GuessLanguage FLanguage;
};

class VoikkoSource : public FormSource {
public:
    explicit VoikkoSource(VoikkoHandle* handle) : FHandle(handle) {}
    ~VoikkoSource() override { voikkoTerminate(FHandle); }
    VoikkoSource(const VoikkoSource&) = delete;
    VoikkoSource& operator=(const VoikkoSource&) = delete;

    std::vector<std::string> Lemmas(std::string_view word) override {
        std::vector<std::string> lemmas;
        const std::string text(word);
        voikko_mor_analysis** analyses = voikkoAnalyzeWordCstr(FHandle, text.c_str());
        if (analyses == nullptr) {
            return lemmas;
        }
        for (voikko_mor_analysis** a = analyses; *a != nullptr; ++a) {
            char* base = voikko_mor_analysis_value_cstr(*a, "BASEFORM");
            if (base != nullptr) {
                // Voikko capitalises names only; a common word's form is as the reader types it.
                AddOnce(lemmas, base);
                voikko_free_mor_analysis_value_cstr(base);
            }
        }
        voikko_free_mor_analysis(analyses);
        return lemmas;
    }

private:
    VoikkoHandle* FHandle;
};

} // namespace

std::string ApertiumLemma(std::string_view analysis) {
    const size_t plus = analysis.find('+');
    std::string_view first = analysis.substr(0, plus);
    const size_t tag = first.find('<');
    std::string lemma(first.substr(0, tag));
    // A multiword's invariable part follows its tags after '#'.
    const size_t hash = first.find('#');
    if (hash != std::string_view::npos) {
        if (hash < lemma.size()) {
            lemma.erase(hash, 1);
        } else {
            lemma.append(first.substr(hash + 1));
        }
    }
    return lemma;
}

std::unique_ptr<FormSource> OpenApertium(const std::string& fileName) {
    if (!IsFile(fileName)) {
        throw EFormData(fileName + " is missing");
    }
    try {
        return std::make_unique<ApertiumSource>(Transducer::FromFile(fileName));
    } catch (const ETransducerFormat& e) {
        throw EFormData(e.what());
    }
}

std::unique_ptr<FormSource> OpenHunspell(const std::string& dictionary, GuessLanguage language) {
    const std::string aff = dictionary + ".aff";
    const std::string dic = dictionary + ".dic";
    for (const std::string& name : {aff, dic}) {
        if (!IsFile(name)) {
            throw EFormData(name + " is missing");
        }
    }
    return std::make_unique<HunspellSource>(aff, dic, language);
}

std::unique_ptr<FormSource> OpenVoikko(const std::string& language, const std::string& folder) {
    // Voikko also searches its own folders; checking ours first makes a missing
    // dictionary a missing package rather than whatever else lies elsewhere.
    const std::string index = folder + (folder.ends_with('/') ? "" : "/") + "5/mor-standard/index.txt";
    if (!IsFile(index)) {
        throw EFormData(index + " is missing");
    }
    const char* error = nullptr;
    VoikkoHandle* handle = voikkoInit(&error, language.c_str(), folder.c_str());
    if (handle == nullptr) {
        throw EFormData(std::string("Voikko: ") + (error != nullptr ? error : "cannot start"));
    }
    return std::make_unique<VoikkoSource>(handle);
}

} // namespace quorvel::forms
