/*
 * Reduces headwords and translations to plainer forms, so that entries written differently can be
 * compared as strings. Two functions return views into the caller's text and must not outlive it;
 * the others build new strings. HeadwordCore() builds on WithoutForms(), and both Comparable
 * functions take brackets out first, then lower the letters, then drop placeholder words. That
 * last step also tidies the blanks which removed brackets leave behind.
 */
#include "tools/wordlist/word_forms.h"

#include <algorithm>
#include <array>
#include <vector>

#include "tools/wordlist/ascii.h"
#include "tools/wordlist/text_cleanup.h"
#include "tools/wordlist/word_counts.h"
#include "tools/wordlist/wordlist_rules.h"

namespace quorvel::wordlist {

using std::string;
using std::string_view;

// One depth serves all four kinds of bracket, so "(a]" counts as closed. An unclosed opening
// bracket drops the rest of the text, while a closing one without a partner is kept.
string WithoutBrackets(string_view s) {
    string out;
    out.reserve(s.size());
    int depth = 0;
    for (char c : s) {
        if (c == '[' || c == '(' || c == '{' || c == '<') {
            ++depth;
            continue;
        }
        if ((c == ']' || c == ')' || c == '}' || c == '>') && depth > 0) {
            --depth;
            continue;
        }
        if (depth == 0)
            out += c;
    }
    return out;
}

namespace {

// WithoutBrackets() with the letters lowered.
string LowerWithoutBrackets(string_view s) {
    // Latin capitals compare as their small letters, as ASCII ones do
    // ("Špinavý", "špinavý").
    return LatinLowered(WithoutBrackets(s));
}

// The words of `s` without those in `dropped`, single blanks between.
template <size_t N>
string WithoutWords(string_view s, const std::array<string_view, N>& dropped) {
    string out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ')
            ++i;
        const size_t end = std::min(s.find(' ', i), s.size());
        const string_view word = s.substr(i, end - i);
        // Blanks at the end of `s` leave an empty word here, which must not add a separator.
        bool drop = word.empty();
        for (string_view d : dropped)
            drop = drop || word == d;
        if (!drop) {
            if (!out.empty())
                out += ' ';
            out += word;
        }
        i = end;
    }
    return out;
}

bool EndsWith(string_view s, string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

} // namespace

std::string_view WithoutForms(std::string_view headword) {
    if (headword.size() < 4 || headword.back() != ')')
        return headword;
    int depth = 0;
    // Scans backwards for the partner of the last ")", so nested brackets go as one group.
    for (size_t i = headword.size(); i-- > 0;) {
        if (headword[i] == ')')
            ++depth;
        if (headword[i] == '(' && --depth == 0) {
            // A bracket joined to its word, as in "colour(s)", is part of the headword and stays.
            if (i < 2 || headword[i - 1] != ' ')
                return headword;
            return TrimBlanks(headword.substr(0, i));
        }
    }
    return headword;
}

std::string_view HeadwordCore(std::string_view headword) {
    string_view core = WithoutForms(headword);
    // Repeats until a pass strips nothing: "forgive sb. (for) sth." loses "sth.", then "(for)",
    // then "sb.".
    for (bool again = true; again;) {
        again = false;
        for (string_view p : kEnglishPlaceholders) {
            // The size test keeps a headword that is nothing but a placeholder.
            if (core.size() > p.size() + 1 && EndsWith(core, p) && core[core.size() - p.size() - 1] == ' ') {
                core = TrimBlanks(core.substr(0, core.size() - p.size() - 1));
                again = true;
            }
        }
        // A preposition in brackets between objects: "forgive sb. (for) sth.".
        if (again && WithoutForms(core) != core)
            core = WithoutForms(core);
    }
    return core;
}

std::string ComparableEnglish(std::string_view text) {
    string s = WithoutWords(LowerWithoutBrackets(text), kEnglishPlaceholders);
    if (s.size() > 3 && s.compare(0, 3, "to ") == 0)
        s.erase(0, 3);
    return s;
}

std::string ComparableTranslation(std::string_view text) {
    return WithoutWords(LowerWithoutBrackets(text), kTranslationPlaceholders);
}

std::string BareTranslation(std::string_view text) {
    string out;
    out.reserve(text.size());
    int depth = 0;
    for (char c : text) {
        if (c == '[')
            ++depth;
        // Tested between the two depth changes, so that neither "[" nor "]" is copied.
        if (depth == 0)
            out += c;
        if (c == ']' && depth > 0)
            --depth;
    }
    return CollapseBlanks(out);
}

size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // `diagonal` keeps the previous row's value at j - 1, which the single row has already
        // overwritten.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            // Costs count bytes: "ž" against "z" is 2, one change and one removal.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string WithSmallInitial(std::string_view word) {
    // A first byte with its high bit set starts a two-byte letter such as "Š"; the outer minimum
    // covers an empty word.
    const size_t initial = std::min<size_t>(word.empty() || (word[0] & 0x80) == 0 ? 1 : 2, word.size());
    return LatinLowered(word.substr(0, initial)).append(word.substr(initial));
}

} // namespace quorvel::wordlist
