#include "tools/wordlist/entry_text.h"

#include <algorithm>
#include <array>

#include "tools/wordlist/ascii.h"
#include "tools/wordlist/text_cleanup.h"
#include "tools/wordlist/word_forms.h"
#include "tools/wordlist/wordlist_rules.h"

namespace quorvel::wordlist {

namespace {

using std::string;
using std::string_view;

// Gender and number tags of translations, kept in a short form; every other
// tag (parts of speech, empty tags, stray markup) is dropped.
string ShortTag(string_view tag) {
    string out;
    while (!tag.empty()) {
        const size_t comma = tag.find(',');
        const string_view part = TrimBlanks(tag.substr(0, comma));
        tag = comma == string_view::npos ? string_view{} : tag.substr(comma + 1);
        for (const auto& [name, shortForm] : kKeptTags) {
            if (part == name && out.find(shortForm) == string::npos) {
                if (!out.empty())
                    out += ' ';
                out += shortForm;
            }
        }
    }
    return out;
}

// A tag inside a headword that stands for a word of the phrase, as in
// "pick <something> up": one plain word, and more of the headword after it.
bool IsPlaceholder(string_view s, size_t open, size_t close) {
    const string_view word = s.substr(open + 1, close - open - 1);
    if (std::find(kTagPlaceholders.begin(), kTagPlaceholders.end(), word) == kTagPlaceholders.end())
        return false;
    return close + 2 < s.size() && s[close + 1] == ' ' && IsAsciiLetter(s[close + 2]);
}

// Removes "<...>" tags, or with `keepGender` replaces gender and number tags
// by their short form. A '<' without a closing '>' is ordinary text, and so
// is a placeholder word of a headword.
string RewriteTags(string_view s, bool keepGender) {
    string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') {
            const size_t close = s.find_first_of("<>", i + 1);
            if (close != string_view::npos && s[close] == '>' && !keepGender && IsPlaceholder(s, i, close)) {
                out.append(s, i, close - i + 1);
                i = close;
                continue;
            }
            if (close != string_view::npos && s[close] == '>') {
                if (keepGender) {
                    const string replacement = ShortTag(s.substr(i + 1, close - i - 1));
                    if (!replacement.empty()) {
                        out += ' ';
                        out += replacement;
                        out += ' ';
                    }
                }
                i = close;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// Wiki links as some entries carry them: "[[target|shown]]" shows "shown",
// "[[word]]" shows "word".
string ResolveWikiLinks(string_view s) {
    string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const size_t open = s.find("[[", i);
        const size_t close = open == string_view::npos ? open : s.find("]]", open + 2);
        if (close == string_view::npos)
            break;
        out.append(s, i, open - i);
        string_view inner = s.substr(open + 2, close - open - 2);
        const size_t bar = inner.rfind('|');
        if (bar != string_view::npos)
            inner = inner.substr(bar + 1);
        out += inner;
        i = close + 2;
    }
    out.append(s, i, string_view::npos);
    return out;
}

// IPA stress and length marks; a slashed group holding one is a pronunciation.
bool HasIpaMark(string_view s) {
    for (string_view mark : {"\xCB\x88", "\xCB\x8C", "\xCB\x90"})
        if (s.find(mark) != string_view::npos)
            return true;
    return false;
}

// Drops pronunciations such as " /ˈæbə/" that stand as words of their own.
string RemovePronunciations(string_view s) {
    string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '/' && (i == 0 || s[i - 1] == ' ')) {
            const size_t close = s.find('/', i + 1);
            if (close != string_view::npos && HasIpaMark(s.substr(i, close - i)) &&
                (close + 1 == s.size() || s[close + 1] == ' ' || s[close + 1] == ',' ||
                 s[close + 1] == ')')) {
                i = close;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// Positions of the commas that separate items: at bracket depth 0 and followed
// by a blank or the end, so that "1,5" stays one number. When the brackets do
// not balance, every such comma counts.
std::vector<size_t> ItemSeparators(string_view s) {
    std::vector<size_t> all, topLevel;
    int depth = 0;
    bool balanced = true;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '(' || c == '[')
            ++depth;
        if (c == ')' || c == ']')
            balanced = balanced && --depth >= 0;
        if (c == ',' && (i + 1 == s.size() || s[i + 1] == ' ')) {
            all.push_back(i);
            if (depth == 0)
                topLevel.push_back(i);
        }
    }
    return balanced && depth == 0 ? topLevel : all;
}

// Wiki template remains ("}}", "{{...}}") and square brackets that markup
// left unbalanced ("repasser]", "[-n]] kaltainen") go; round brackets stay,
// as symbols such as "Klammer(" need them.
string RemoveMarkupRemains(string s) {
    if (s.find_first_of("{}[]") == string::npos)
        return s;
    for (size_t open = s.find("{{"); open != string::npos; open = s.find("{{", open)) {
        const size_t close = s.find("}}", open + 2);
        s.erase(open, close == string::npos ? 2 : close + 2 - open);
    }
    for (size_t close = s.find("}}"); close != string::npos; close = s.find("}}", close))
        s.erase(close, 2);
    for (size_t close = s.find("]]"); close != string::npos; close = s.find("]]", close)) {
        // A broken link: its text from the unmatched '[' before it goes too.
        const size_t open = s.rfind('[', close);
        const bool linked = open != string::npos && open > 0 && s[open - 1] == '[';
        if (linked || open == string::npos)
            s.erase(close, 2);
        else
            s.erase(open, close + 2 - open);
    }
    std::vector<size_t> opens;
    string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == ']' && opens.empty())
            continue;
        if (c == '[')
            opens.push_back(out.size());
        if (c == ']')
            opens.pop_back();
        out += c;
    }
    for (auto it = opens.rbegin(); it != opens.rend(); ++it)
        out.erase(*it, 1);
    return out;
}

bool HasWordCharacter(string_view s) {
    for (char c : s)
        if (IsAsciiLetter(c) || IsAsciiDigit(c) || IsNonAscii(c))
            return true;
    return false;
}

std::vector<string> SplitItems(string_view s) {
    std::vector<string> items;
    size_t start = 0;
    auto take = [&](size_t end) {
        const string raw(s.substr(start, end - start));
        string item = RemoveMarkupRemains(raw);
        // What only markup remains made of is no item; symbols as such stay.
        const bool keep = item == raw ? !CollapseBlanks(item).empty() : HasWordCharacter(item);
        item = CollapseBlanks(item);
        if (keep && std::find(items.begin(), items.end(), item) == items.end())
            items.push_back(std::move(item));
        start = end + 1;
    };
    for (size_t sep : ItemSeparators(s))
        take(sep);
    take(s.size());
    return items;
}

// ASCII letters and digits in lower case plus every non-ASCII byte: the part
// of a headword that the index key keeps.
string KeyForm(string_view s) {
    string out;
    out.reserve(s.size());
    for (char c : s) {
        if (IsAsciiLetter(c) || IsAsciiDigit(c) || IsNonAscii(c))
            out += AsciiLower(c);
    }
    return out;
}

// End of a run of pronunciations ("/p/", "//p//", several separated by
// blanks) that starts at `start` and is followed by the end of the line, a
// bracketed group or a tag; npos when the slashes start something else.
size_t PronunciationRunEnd(string_view s, size_t start) {
    size_t i = start;
    while (true) {
        const bool doubled = s.compare(i, 2, "//") == 0;
        const size_t close = doubled ? s.find("//", i + 2) : s.find('/', i + 1);
        if (close == string_view::npos)
            return string_view::npos;
        i = close + (doubled ? 2 : 1);
        if (i == s.size())
            return i;
        if (s[i] != ' ' || i + 1 == s.size())
            return string_view::npos;
        if (s[i + 1] == '(' || s[i + 1] == '<')
            return i;
        if (s[i + 1] != '/')
            return string_view::npos;
        ++i;
    }
}

// Text after the pronunciation: bracketed forms such as "(4WD /.../)" or
// "(abided /.../ <>, abided /.../ <>)" keep their words, each once.
string CleanForms(string_view rest) {
    const string s = RemovePronunciations(RewriteTags(rest, false));
    string out;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '(') {
            out += s[i++];
            continue;
        }
        // The group ends at a ')' before a blank or the end, so that symbols such
        // as "(:-))" or "(()" keep their own brackets.
        size_t close = i + 1;
        while (close < s.size() && !(s[close] == ')' && (close + 1 == s.size() || s[close + 1] == ' ')))
            ++close;
        if (close == s.size()) { // unclosed: keep as it is
            out.append(s, i, string::npos);
            break;
        }
        const std::vector<string> items = SplitItems(string_view(s).substr(i + 1, close - i - 1));
        if (!items.empty()) {
            out += " (";
            for (size_t k = 0; k < items.size(); ++k)
                out += (k ? ", " : "") + items[k];
            out += ") ";
        }
        i = close + 1;
    }
    return out;
}

struct HeadwordLine {
    string head;          // the headword as written, up to its pronunciation
    string rest;          // what follows the pronunciation; empty without one
    string pronunciation; // with its slashes; empty without one
};

HeadwordLine SplitHeadwordLine(string_view line, string_view indexKey) {
    const string s = CollapseBlanks(line);
    const string key = KeyForm(indexKey);
    const string_view sv = s;
    for (size_t p = s.find(" /"); p != string::npos; p = s.find(" /", p + 1)) {
        const size_t start = p + 1;
        const size_t end = PronunciationRunEnd(sv, start);
        if (end == string_view::npos)
            continue;
        // Slashed words that the index key holds belong to the headword.
        if (KeyForm(sv.substr(0, end)) == key && KeyForm(sv.substr(0, start)) != key)
            continue;
        return {string(sv.substr(0, start)), string(sv.substr(end)), string(sv.substr(start, end - start))};
    }
    return {s, {}, {}};
}

// Counts code points that are sounds: letters of the pronunciation, without
// slashes, blanks, length and stress marks or combining marks.
size_t SoundCount(string_view pronunciation) {
    size_t n = 0;
    for (size_t i = 0; i < pronunciation.size(); ++i) {
        const auto c = static_cast<unsigned char>(pronunciation[i]);
        if ((c & 0xC0) == 0x80)
            continue; // inside a sequence
        if (c == '/' || c == ' ' || c == '.' || c == '[' || c == ']')
            continue;
        if (c == 0xCB || c == 0xCC || c == 0xCD)
            continue; // modifier letters and combining marks
        ++n;
    }
    return n;
}

// Some older dictionaries keep only the first word of a phrase entry as its
// headword ("good /guddei/" for "good day"); the pronunciation, written there
// without stress marks, still has the whole phrase.
bool IsCutPhrase(const HeadwordLine& line) {
    const string_view p = line.pronunciation;
    if (p.empty() || p.compare(0, 2, "//") == 0)
        return false;
    if (p.find("\xCB\x88") != string_view::npos || p.find("\xCB\x8C") != string_view::npos)
        return false;
    const string_view head = TrimBlanks(line.head);
    if (head.size() < kCutPhraseShortestHead || head.find(' ') != string_view::npos)
        return false;
    for (char c : head)
        if (c < 'a' || c > 'z')
            return false;
    return SoundCount(p) >= head.size() + kCutPhraseExtraSounds;
}

// "{m}", "{f}", ... of the tags on the headword line, as the reverse
// dictionaries mark their headwords' gender.
string HeadwordGender(string_view line) {
    string gender;
    for (size_t open = line.find('<'); open != string_view::npos; open = line.find('<', open + 1)) {
        const size_t close = line.find('>', open);
        if (close == string_view::npos)
            break;
        const string tag = ShortTag(line.substr(open + 1, close - open - 1));
        if (!tag.empty() && gender.find(tag) == string::npos)
            gender += (gender.empty() ? "" : " ") + tag;
    }
    return gender;
}

// Suffix and prefix entries, as their tag marks them: "-ship", "un-".
string WithAffixHyphen(string headword, string_view line) {
    const auto tagged = [&](string_view name) {
        for (size_t open = line.find('<'); open != string_view::npos; open = line.find('<', open + 1)) {
            const size_t close = line.find('>', open);
            if (close == string_view::npos)
                return false;
            if (line.substr(open + 1, close - open - 1).find(name) != string_view::npos)
                return true;
        }
        return false;
    };
    if (headword.empty() || headword.find(' ') != string::npos)
        return headword;
    if (tagged("suffix") && headword.front() != '-')
        return "-" + headword;
    if (tagged("prefix") && headword.back() != '-')
        return headword + "-";
    return headword;
}

string FirstLine(string_view text) {
    string_view first = text.substr(0, text.find('\n'));
    if (!first.empty() && first.back() == '\r')
        first.remove_suffix(1);
    return SanitizeLine(first);
}

bool StartsWith(string_view s, string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// "Note:", "Synonym(s):" and "see:" lines carry no translations.
bool IsLabelLine(string_view t) {
    return StartsWith(t, "Note:") || StartsWith(t, "Synonym:") || StartsWith(t, "Synonyms:") ||
           StartsWith(t, "see:");
}

// Digits and a full stop, as in "3."; returns the number or -1.
long SenseNumber(string_view t) {
    if (t.size() < 2 || t.size() > 4 || t.back() != '.')
        return -1;
    long n = 0;
    for (char c : t.substr(0, t.size() - 1)) {
        if (!IsAsciiDigit(c))
            return -1;
        n = n * 10 + (c - '0');
    }
    return n >= 1 ? n : -1;
}

// Walks the lines of an entry's body. Senses start at the body's start, at a
// line "N. ..." and at a marker "N." of its own or at a line's end. Only the
// first line of a sense holds translations; the lines after it (definitions
// in English in some dictionaries) and examples, notes, synonyms and
// cross-references are left out.
class BodyReader {
public:
    // A headword that holds the number 1 as a word ("World War 1") may have
    // "1. ..." as a translation rather than as its first sense.
    explicit BodyReader(string_view headword) {
        for (size_t i = headword.find('1'); i != string_view::npos; i = headword.find('1', i + 1)) {
            const bool before = i == 0 || headword[i - 1] == ' ';
            const bool after = i + 1 == headword.size() || headword[i + 1] == ' ';
            FOneIsText = FOneIsText || (before && after);
        }
    }

    int Weight() const {
        return FExamples + FReferences / kReferenceDivisor + (FInflections ? kInflectionBonus : 0);
    }

    void Read(string_view rawLine, std::vector<string>& translations) {
        // Examples, notes, synonyms and cross-references go before any clean-up.
        const size_t first = rawLine.find_first_not_of(" \t");
        if (first != string_view::npos && StartsWith(rawLine.substr(first), "see:"))
            CountReferences(rawLine);
        if (first == string_view::npos || IsLabelLine(rawLine.substr(first)))
            return;
        if (first > 0 && rawLine[first] == '"') {
            ++FExamples;
            return;
        }
        const string line = SanitizeLine(rawLine);
        const bool indented = !line.empty() && line[0] == ' ';
        string_view t = TrimBlanks(line);
        if (t.empty())
            return;
        if (indented) {
            if (const long n = SenseNumber(t); n > 0) {
                StartSense(n, true);
                return;
            }
        }
        if (const size_t blank = t.find(' '); blank != string_view::npos) {
            const long n = SenseNumber(t.substr(0, blank));
            // A lone "2. ..." line is a translation ("2. verdenskrig"), not a sense.
            if (n > 0 && ((n == 1 && !(FOneIsText && !FSawContent)) || FSawContent)) {
                StartSense(1, false);
                t = TrimBlanks(t.substr(blank));
            }
        }
        FSawContent = true;
        if (FSlotUsed) {
            // The English gloss after a sense's translations (see
            // Entry::figurative).
            if (!indented && StartsWith(t, "figurative"))
                for (const string& item : FSenseItems) {
                    FFigurative.push_back(item);
                    FLiteral.erase(std::find(FLiteral.begin(), FLiteral.end(), item));
                }
            FSenseItems.clear();
            return;
        }
        FSlotUsed = true;
        FSenseItems.clear();
        bool nextSense = false;
        if (const size_t blank = t.rfind(' '); blank != string_view::npos) {
            const long n = SenseNumber(t.substr(blank + 1));
            if (n == FSubSense + 1) { // the next sub-sense starts here, without translations
                FSubSense = n;
                t = TrimBlanks(t.substr(0, blank));
                nextSense = true;
            }
        }
        for (string& item : SplitItems(RemovePronunciations(RewriteTags(ResolveWikiLinks(t), true)))) {
            FLiteral.push_back(item);
            if (!nextSense)
                FSenseItems.push_back(item);
            if (std::find(translations.begin(), translations.end(), item) == translations.end())
                translations.push_back(std::move(item));
        }
    }

    // The translations only figurative senses gave.
    std::vector<string> Figurative(const std::vector<string>& translations) const {
        std::vector<string> out;
        for (const string& t : translations)
            if (std::find(FFigurative.begin(), FFigurative.end(), t) != FFigurative.end() &&
                std::find(FLiteral.begin(), FLiteral.end(), t) == FLiteral.end())
                out.push_back(t);
        return out;
    }

private:
    void StartSense(long subSense, bool slotUsed) {
        FSubSense = subSense;
        FSlotUsed = slotUsed;
        FSawContent = true;
        FSenseItems.clear();
    }

    void CountReferences(string_view line) {
        for (char c : line)
            FReferences += c == '{';
        for (string_view person : {"{he/she ", "{er/sie ", "{I/he/she ", "{ich/er/sie "})
            FInflections = FInflections || line.find(person) != string_view::npos;
    }

    long FSubSense = 1;
    bool FSlotUsed = false;
    bool FSawContent = false;
    bool FOneIsText = false;
    std::vector<string> FSenseItems; // the current sense's translations, until its gloss
    std::vector<string> FFigurative; // translations of senses glossed as figurative
    std::vector<string> FLiteral;    // of the other senses, once for each
    int FExamples = 0;
    int FReferences = 0;
    bool FInflections = false;
};

} // namespace

// A phrase's headword with the word class or gender of a note written after
// it ("budget n", "tolerable adj", "beloved fem", "specialise in sth v
// (specialize)"): the word's own line wants the word alone.
std::string WithoutTrailingWordClass(std::string headword) {
    const size_t formsAt = WithoutForms(headword).size();
    const std::string_view core = std::string_view(headword).substr(0, formsAt);
    const size_t blank = core.rfind(' ');
    if (blank == std::string_view::npos || blank == 0)
        return headword;
    const std::string_view last = core.substr(blank + 1);
    if (std::find(kHeadwordClassNotes.begin(), kHeadwordClassNotes.end(), last) == kHeadwordClassNotes.end())
        return headword;
    return headword.erase(blank, formsAt - blank);
}

Entry ParseEntry(std::string_view text, std::string_view indexKey) {
    Entry entry;
    const string headLine = FirstLine(text);
    const HeadwordLine line = SplitHeadwordLine(headLine, indexKey);
    entry.headword = CollapseBlanks(RewriteTags(line.head, false) + CleanForms(line.rest));
    if (entry.headword.empty())
        entry.headword = CollapseBlanks(SanitizeLine(indexKey));
    entry.headword = WithAffixHyphen(std::move(entry.headword), headLine);
    entry.gender = HeadwordGender(headLine);
    if (IsCutPhrase(line))
        entry.headword.clear();

    BodyReader body(entry.headword);
    size_t lineEnd = text.find('\n');
    while (lineEnd != string_view::npos) {
        const size_t start = lineEnd + 1;
        lineEnd = text.find('\n', start);
        string_view line =
            text.substr(start, lineEnd == string_view::npos ? string_view::npos : lineEnd - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        body.Read(line, entry.translations);
    }
    entry.figurative = body.Figurative(entry.translations);
    entry.weight = body.Weight();
    return entry;
}

bool IsOwnIndexKey(std::string_view text, std::string_view indexKey) {
    // Most entries begin with their key and a pronunciation or a tag.
    if (!indexKey.empty() && text.size() > indexKey.size() + 1) {
        bool same = true;
        for (size_t i = 0; i < indexKey.size() && same; ++i) {
            same = AsciiLower(text[i]) == indexKey[i];
        }
        const char next = text[indexKey.size()];
        const char after = text[indexKey.size() + 1];
        if (same && (next == '\n' || (next == ' ' && (after == '/' || after == '<'))))
            return true;
    }
    const HeadwordLine line = SplitHeadwordLine(FirstLine(text), indexKey);
    return KeyForm(RewriteTags(line.head, false)) == KeyForm(indexKey);
}

bool MentionsIndexKey(std::string_view text, std::string_view indexKey) {
    return KeyForm(FirstLine(text)).find(KeyForm(indexKey)) != string::npos;
}

} // namespace quorvel::wordlist
