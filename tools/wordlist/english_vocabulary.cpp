/*
 * Keeps the English headwords and their single words as two lists of 64-bit hashes and judges from
 * them whether a translation may become a headword. AddIndexKey and Merge only append, so Finish
 * must sort both lists before a question is asked or the vocabulary is saved. Save writes the
 * lists as they stand and Load reads them back in the same order, without sorting again.
 * HeadwordFor strips labels and then tries the rules for affixes, known keys and known words in
 * turn.
 */
#include "tools/wordlist/english_vocabulary.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "tools/wordlist/ascii.h"
#include "tools/wordlist/conversion_error.h"
#include "tools/wordlist/output_file.h"
#include "tools/wordlist/text_cleanup.h"
#include "tools/wordlist/word_forms.h"
#include "tools/wordlist/wordlist_rules.h"

namespace quorvel::wordlist {

namespace {

void SortUnique(std::vector<std::uint64_t>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    v.shrink_to_fit();
}

// Binary search, so `v` must be in the ascending order that SortUnique leaves.
bool Contains(const std::vector<std::uint64_t>& v, std::uint64_t h) {
    return std::binary_search(v.begin(), v.end(), h);
}

// Leading "[label]" groups and "<tag>"s anywhere go.
std::string WithoutLabels(std::string_view s) {
    s = TrimBlanks(s);
    while (!s.empty() && s.front() == '[') {
        const size_t close = s.find(']');
        // An unclosed "[" is ordinary text and stays, and leaving the loop here keeps it from
        // running forever.
        if (close == std::string_view::npos)
            break;
        s = TrimBlanks(s.substr(close + 1));
    }
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') {
            const size_t close = s.find('>', i);
            if (close != std::string_view::npos) {
                i = close;
                continue;
            }
        }
        out += s[i];
    }
    // A tag cut from the middle leaves two blanks: "[bot.] oak <n> tree" becomes "oak  tree" and
    // only here "oak tree".
    return CollapseBlanks(out);
}

// Letters (any script), apostrophes and inner hyphens.
bool IsWordOfLetters(std::string_view w) {
    if (w.empty() || w.front() == '-' || w.back() == '-')
        return false;
    for (char c : w)
        if (!IsAsciiLetter(c) && c != '\'' && c != '-' && static_cast<unsigned char>(c) < 0x80)
            return false;
    return true;
}

// Exactly one end must carry the hyphen: "-less" and "un-" pass, "-o-" and a lone "-" do not. The
// rest must be lower-case ASCII letters.
bool IsAffix(std::string_view w) {
    const bool suffix = w.size() > 1 && w.front() == '-';
    const bool prefix = w.size() > 1 && w.back() == '-';
    if (suffix == prefix)
        return false;
    const std::string_view letters = suffix ? w.substr(1) : w.substr(0, w.size() - 1);
    return std::all_of(letters.begin(), letters.end(),
                       [](char c) { return !IsAsciiUpper(c) && IsAsciiLetter(c); });
}

} // namespace

// Blanks, hyphens and slashes separate words, and a run of them gives one blank; other ASCII
// punctuation vanishes without a gap. "Rock-'n'-Roll" gives "rock n roll", "don't" gives "dont".
std::string IndexKeyForm(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == ' ' || c == '-' || c == '/') {
            if (!out.empty() && out.back() != ' ')
                out += ' ';
        } else if (IsAsciiLetter(c) || IsAsciiDigit(c) || IsNonAscii(c)) {
            out += AsciiLower(c);
        }
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// Must stay in step with IndexKeyForm(), since the questions hash that function's result. "Ice -
// Cream" adds the key "ice cream" and the words "ice" and "cream".
void EnglishVocabulary::AddIndexKey(std::string_view key) {
    // Hashes the key's form and its words as IndexKeyForm() would give them,
    // without building the strings: a vocabulary reads hundreds of thousands.
    std::uint64_t whole = kFnvBasis, word = kFnvBasis;
    bool inWord = false, any = false, pendingBlank = false;
    const auto endWord = [&] {
        if (inWord)
            FWords.push_back(word);
        inWord = false;
        word = kFnvBasis;
    };
    for (char c : key) {
        if (c == ' ' || c == '-' || c == '/') {
            endWord();
            // The blank is hashed only once another kept character follows, so leading, repeated
            // and trailing separators leave no trace in the hash.
            pendingBlank = any;
            continue;
        }
        if (!(IsAsciiLetter(c) || IsAsciiDigit(c) || IsNonAscii(c)))
            continue;
        const char lower = AsciiLower(c);
        if (pendingBlank) {
            whole = HashStep(whole, ' ');
            pendingBlank = false;
        }
        whole = HashStep(whole, lower);
        word = HashStep(word, lower);
        inWord = any = true;
    }
    endWord();
    // A key of punctuation alone adds nothing, so text with an empty form does not match by way of
    // such a key.
    if (any)
        FKeys.push_back(whole);
}

void EnglishVocabulary::Merge(const EnglishVocabulary& other) {
    FKeys.insert(FKeys.end(), other.FKeys.begin(), other.FKeys.end());
    FWords.insert(FWords.end(), other.FWords.begin(), other.FWords.end());
}

void EnglishVocabulary::Finish() {
    SortUnique(FKeys);
    SortUnique(FWords);
}

namespace {

constexpr std::string_view kMagic = "quorvel English words 1\n";

} // namespace

void EnglishVocabulary::Save(const std::string& path) const {
    AtomicOutputFile out(path);
    out.Write(kMagic);
    // Each list is its count followed by its hashes, in the machine's own byte order; three keys
    // take 8 + 24 bytes. Load depends on this order of lists.
    for (const auto* v : {&FKeys, &FWords}) {
        const std::uint64_t n = v->size();
        out.Write(std::string_view(reinterpret_cast<const char*>(&n), sizeof n));
        out.Write(
            std::string_view(reinterpret_cast<const char*>(v->data()), v->size() * sizeof(std::uint64_t)));
    }
    out.Commit();
}

void EnglishVocabulary::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ConversionError(path + ": cannot open: " + std::strerror(errno));
    std::string magic(kMagic.size(), '\0');
    in.read(magic.data(), static_cast<std::streamsize>(magic.size()));
    if (!in || magic != kMagic)
        throw ConversionError(path + ": not a file of English words made by quorvel-wordlist");
    for (auto* v : {&FKeys, &FWords}) {
        std::uint64_t n = 0;
        in.read(reinterpret_cast<char*>(&n), sizeof n);
        // The limit is checked before the resize, so a damaged count cannot ask for an enormous
        // allocation.
        if (!in || n > (std::uint64_t{1} << 32))
            throw ConversionError(path + ": file of English words cut short");
        v->resize(n);
        in.read(reinterpret_cast<char*>(v->data()), static_cast<std::streamsize>(n * sizeof(std::uint64_t)));
        if (!in)
            throw ConversionError(path + ": file of English words cut short");
    }
}

bool EnglishVocabulary::KnownKey(std::string_view text) const {
    return Contains(FKeys, HashText(IndexKeyForm(text)));
}

bool EnglishVocabulary::KnownWord(std::string_view word) const {
    return Contains(FWords, HashText(IndexKeyForm(word)));
}

std::optional<std::string> EnglishVocabulary::HeadwordFor(std::string_view english) const {
    std::string text = WithoutLabels(english);
    // "to " goes only when the remainder is itself a key: "to go" becomes "go" if "go" is known,
    // otherwise the text stays whole.
    if (text.size() > 3 && text.compare(0, 3, "to ") == 0 && KnownKey(text.substr(3)))
        text.erase(0, 3);
    // Marks that begin no English word: a hashtag, a mention, a footnote
    // ("#Suomi" stands where a definition's language tag was).
    if (text.empty() || text.front() == '#' || text.front() == '@' || text.front() == '*')
        return std::nullopt;
    // Affixes pass without being looked up, as the key form would drop the hyphen and ask for
    // "less" instead of "-less".
    if (IsAffix(text))
        return text;
    if (KnownKey(text))
        return text;
    size_t words = 0, i = 0;
    while (i < text.size()) {
        // The last word has no blank after it, so the end of the text stands in for npos; `i` then
        // moves past the size and ends the loop.
        const size_t end = std::min(text.find(' ', i), text.size());
        const std::string_view word = std::string_view(text).substr(i, end - i);
        if (++words > kMostEnglishWords || !IsWordOfLetters(word) || !KnownWord(word))
            return std::nullopt;
        i = end + 1;
    }
    return text;
}

} // namespace quorvel::wordlist
