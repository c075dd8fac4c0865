#include "tools/forms/form_sources.h"

#include "tools/forms/letter_case.h"
#include "tools/forms/transducer.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <libvoikko/voikko.h>
#include <sstream>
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

class ApertiumSource : public FormSource {
public:
    explicit ApertiumSource(Transducer transducer) : FTransducer(std::move(transducer)) {}

    std::vector<std::string> Lemmas(std::string_view word) override {
        // The lemma with the most readings first (sono: essere twice, sonare
        // once); names, abbreviations and acronyms, the least likely readings
        // of a word a reader looks up, last.
        struct Reading {
            std::string lemma;
            int count = 0;
            bool rare = true;
        };
        std::vector<Reading> readings;
        for (const std::string& analysis : FTransducer.Analyses(word)) {
            const bool rare = analysis.find("<np>") != std::string::npos ||
                              analysis.find("<abbr>") != std::string::npos ||
                              analysis.find("<acr>") != std::string::npos;
            std::string lemma = ApertiumLemma(analysis);
            if (lemma.empty()) {
                continue;
            }
            auto found = std::find_if(readings.begin(), readings.end(),
                                      [&](const Reading& r) { return r.lemma == lemma; });
            if (found == readings.end()) {
                readings.push_back({std::move(lemma)});
                found = readings.end() - 1;
            }
            found->count += rare ? 0 : 1;
            found->rare = found->rare && rare;
        }
        std::stable_sort(readings.begin(), readings.end(), [](const Reading& a, const Reading& b) {
            return a.rare != b.rare ? b.rare : a.count > b.count;
        });
        std::vector<std::string> lemmas;
        for (Reading& r : readings) {
            lemmas.push_back(std::move(r.lemma));
        }
        return lemmas;
    }

private:
    Transducer FTransducer;
};

// The entries of a Hunspell dictionary's word list (.dic), read as they are,
// with the language's patterns proposing dictionary forms for the list to
// confirm. Reading the list is many times faster than libhunspell's loading
// (which builds its affix tables and case variants for every entry), and the
// patterns already undo the regular endings Hunspell's stemming would.
class WordListSource : public FormSource {
public:
    WordListSource(std::string words, std::string_view aff, GuessLanguage language)
        : FWords(std::move(words)), FLanguage(language) {
        // Entries only valid inside a compound or with an affix, and those
        // marked as misspellings, are no dictionary forms.
        FLongFlags = aff.find("\nFLAG long") != std::string_view::npos;
        for (std::string_view key : {"NEEDAFFIX", "ONLYINCOMPOUND", "FORBIDDENWORD"}) {
            std::string line(1, '\n'); // appended: g++ 12 warns falsely on "\n" + ...
            line.append(key).append(1, ' ');
            const size_t at = aff.find(line);
            if (at != std::string_view::npos) {
                std::string_view flag = aff.substr(at + key.size() + 2);
                flag = flag.substr(0, std::min(flag.find_first_of(" \t\r\n"), flag.size()));
                if (!flag.empty()) {
                    FPartFlags.emplace_back(flag);
                }
            }
        }
        const char* const data = FWords.data();
        const size_t size = FWords.size();
        const size_t lines = static_cast<size_t>(std::count(FWords.begin(), FWords.end(), '\n')) + 1;
        size_t slots = 1;
        while (slots < lines * 2) {
            slots *= 2;
        }
        FSlots.assign(slots, 0);
        const char* first = static_cast<const char*>(std::memchr(data, '\n', size)); // past the entry count
        for (size_t at = first == nullptr ? size : static_cast<size_t>(first - data) + 1; at < size;) {
            const char* end = static_cast<const char*>(std::memchr(data + at, '\n', size - at));
            const size_t next = end == nullptr ? size : static_cast<size_t>(end - data) + 1;
            const std::string_view word = WordAt(static_cast<uint32_t>(at));
            if (!word.empty()) {
                // A word listed twice (lesen, the verb and the noun) takes two slots.
                const size_t mask = FSlots.size() - 1;
                size_t i = Hash(word) & mask;
                while (FSlots[i] != 0) {
                    i = (i + 1) & mask;
                }
                FSlots[i] = static_cast<uint32_t>(at) + 1;
            }
            at = next;
        }
    }

    std::vector<std::string> Lemmas(std::string_view word) override {
        const std::string text(word);
        const std::string lower = LowerCase(text);
        std::vector<std::string> lemmas;
        for (std::string& form : IrregularForms(FLanguage, text)) {
            if (IsEntry(form)) {
                AddOnce(lemmas, std::move(form));
            }
        }
        const bool known = IsEntry(text) || IsEntry(lower);
        // A known infinitive is its own dictionary form (lesen is no form of lassen).
        if (known && lower == text && LooksLikeInfinitive(lower)) {
            AddOnce(lemmas, text);
            return lemmas;
        }
        // A capitalised word the list has only so is a noun: its dictionary
        // form is a noun too (Arbeit is no form of arbeiten).
        const bool noun = lower != text && IsEntry(text) && !IsEntry(lower);
        const auto strongPast = [this](const std::string& stem) { return HasFlag(stem, kStrongPastFlag); };
        size_t guesses = 0;
        for (const std::string& guess : GuessedForms(FLanguage, text, strongPast)) {
            // Nor is a word's own capitalised form another (gehen, Gehen).
            if ((noun && LowerCase(guess) == guess) || LowerCase(guess) == lower) {
                continue;
            }
            // The lists hold many inflected forms as entries of their own (psa,
            // dětí): past the likeliest few, a confirmed guess is more often
            // such a form than a dictionary form.
            if (guesses == kMaxGuesses) {
                break;
            }
            if (IsEntry(guess) && !LooksInflected(guess, lower)) {
                AddOnce(lemmas, guess);
                ++guesses;
            }
        }
        if (known) {
            AddOnce(lemmas, IsEntry(text) ? text : lower);
        }
        return lemmas;
    }

private:
    static constexpr size_t kMaxGuesses = 2;

    // igerman98's flag of a strong verb's past stem (sprach/VZ, ging/VZ).
    static constexpr std::string_view kStrongPastFlag = "Z";

    // Flags are one character each, or two with "FLAG long".
    bool HasFlagIn(std::string_view flags, std::string_view flag) const {
        if (!FLongFlags) {
            return flags.find(flag) != std::string_view::npos;
        }
        for (size_t i = 0; i + 1 < flags.size(); i += 2) {
            if (flags.substr(i, 2) == flag) {
                return true;
            }
        }
        return false;
    }

    static uint64_t Hash(std::string_view word) {
        uint64_t h = 14695981039346656037ull;
        for (char c : word) {
            h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
        }
        return h;
    }

    // A line is "word", "word/flags", either maybe followed by a tab and more.
    std::string_view LineAt(uint32_t at) const {
        const std::string_view rest = std::string_view(FWords).substr(at);
        const std::string_view line = rest.substr(0, std::min(rest.find('\n'), rest.size()));
        return line.substr(0, std::min(line.find('\t'), line.size()));
    }
    std::string_view WordAt(uint32_t at) const {
        const std::string_view line = LineAt(at);
        return line.substr(0, std::min(line.find('/'), line.size()));
    }
    std::string_view FlagsAt(uint32_t at) const {
        const std::string_view line = LineAt(at);
        const size_t slash = line.find('/');
        return slash == std::string_view::npos ? std::string_view() : line.substr(slash + 1);
    }

    // Calls visit with the flags of each listing of the word until it returns true.
    template <typename Visit>
    bool AnyListing(std::string_view word, Visit visit) const {
        const size_t mask = FSlots.size() - 1;
        for (size_t i = Hash(word) & mask; FSlots[i] != 0; i = (i + 1) & mask) {
            const uint32_t at = FSlots[i] - 1;
            if (WordAt(at) == word && visit(FlagsAt(at))) {
                return true;
            }
        }
        return false;
    }

    bool LooksLikeInfinitive(const std::string& lower) const {
        if (FLanguage == GuessLanguage::Dutch) {
            return false; // its plurals end so too (huizen), and it guesses no changed vowels
        }
        if (FLanguage == GuessLanguage::German) {
            // Participles end so too (gesehen, angekommen).
            return (lower.ends_with("en") || lower.ends_with("ern") || lower.ends_with("eln")) &&
                   lower.find("ge") == std::string::npos;
        }
        return lower.ends_with("t") || lower.ends_with("ci");
    }

    // The Czech list gives declinable dictionary forms flags for their
    // endings; an entry without flags is an irregular dictionary form (dům,
    // pes) or an inflected form (doma, psa, slov). A guess that keeps the
    // word's stem and has no flags is taken for the second kind.
    bool LooksInflected(const std::string& guess, const std::string& lower) const {
        if (FLanguage != GuessLanguage::Czech) {
            return false;
        }
        const std::u32string a = DecodeUtf8(guess);
        const std::u32string b = DecodeUtf8(lower);
        size_t common = 0;
        while (common < a.size() && common < b.size() && a[common] == b[common]) {
            ++common;
        }
        if (common + 1 < a.size()) {
            return false;
        }
        return !AnyListing(guess, [](std::string_view flags) { return !flags.empty(); });
    }

    bool IsEntry(const std::string& word) const {
        return AnyListing(word, [this](std::string_view flags) {
            return std::none_of(FPartFlags.begin(), FPartFlags.end(),
                                [&](const std::string& f) { return HasFlagIn(flags, f); });
        });
    }

    bool HasFlag(const std::string& word, std::string_view flag) const {
        return AnyListing(word, [&](std::string_view flags) { return HasFlagIn(flags, flag); });
    }

    std::string FWords;
    GuessLanguage FLanguage;
    bool FLongFlags = false;
    std::vector<std::string> FPartFlags;
    std::vector<uint32_t> FSlots; // offset + 1 of a line in FWords; 0: empty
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

std::unique_ptr<FormSource> OpenWordList(const std::string& dictionary, GuessLanguage language) {
    const std::string aff = dictionary + ".aff";
    const std::string dic = dictionary + ".dic";
    std::string texts[2];
    int i = 0;
    for (const std::string& name : {aff, dic}) {
        if (!IsFile(name)) {
            throw EFormData(name + " is missing");
        }
        std::ifstream file(name, std::ios::binary | std::ios::ate);
        std::string& text = texts[i++];
        text.resize(static_cast<size_t>(std::max<std::streamoff>(0, file.tellg())));
        file.seekg(0);
        if (!file || !file.read(text.data(), static_cast<std::streamsize>(text.size()))) {
            throw EFormData("cannot read " + name);
        }
    }
    return std::make_unique<WordListSource>(std::move(texts[1]), texts[0], language);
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
