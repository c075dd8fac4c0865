/*
 * Proposes dictionary forms for an inflected German, Czech or Dutch word by spelling patterns, and
 * for irregular words by a small table. GuessedForms decodes the word to UTF-32, so that an index
 * counts code points and not bytes, lets the function for the language strip endings and rebuild
 * stems, and encodes the result. Candidates gather in order without repeats, and many are no real
 * words, since nothing here looks them up in a dictionary. IrregularForms is a separate entry with
 * its own tables; GuessedForms does not consult them.
 */
#include "tools/forms/form_guesses.h"

#include "tools/forms/letter_case.h"

#include <algorithm>
#include <array>
#include <map>

namespace quorvel::forms {

namespace {

using Text = std::u32string;

// The first place of a candidate counts, so the order of the calls is the order of the result.
// Single letters and the empty text are dropped, which lets callers pass whatever remains after an
// ending is cut.
void Add(std::vector<Text>& out, const Text& candidate) {
    if (candidate.size() > 1 && std::find(out.begin(), out.end(), candidate) == out.end()) {
        out.push_back(candidate);
    }
}

// The word must be longer than the ending, so at least one letter remains as a stem: "en" does not
// end with "en" here. Callers that try an empty ending test for it themselves.
bool EndsWith(const Text& word, std::u32string_view end) {
    return word.size() > end.size() && std::u32string_view(word).substr(word.size() - end.size()) == end;
}

Text Capitalised(Text word) {
    if (!word.empty()) {
        word[0] = UpperLetter(word[0]);
    }
    return word;
}

// Knows lower-case letters only, so callers pass lower-cased text. One list serves all three
// languages, and y counts as a vowel.
bool IsVowel(char32_t c) {
    return std::u32string_view(U"aeiouyäöüáéíóúýěů").find(c) != std::u32string_view::npos;
}

// The last umlaut undone (Häuser -> Hauser, Äpfel -> Apfel); the word itself when it has none.
Text WithoutUmlaut(Text word) {
    // Runs from the end and stops at the first hit, so only the last umlaut changes: Überfälle
    // gives Überfalle. from and to are paired by index and must stay the same length.
    for (size_t i = word.size(); i-- > 0;) {
        const char32_t c = word[i];
        const std::u32string_view from = U"äöüÄÖÜ";
        const std::u32string_view to = U"aouAOU";
        if (const size_t k = from.find(c); k != std::u32string_view::npos) {
            word[i] = to[k];
            break;
        }
    }
    return word;
}

// The stem with its last vowel group replaced by each vowel a strong verb's
// forms alternate with (sprach -> sprech, lief -> lauf, nahm -> nehm).
std::vector<Text> VowelVariants(const Text& stem) {
    std::vector<Text> out;
    // After both loops [begin, end) is the last vowel group. In "sprach" that is [3, 4), the a; in
    // "lief" it is [1, 3), so ie is replaced as a whole. A stem without vowels yields nothing.
    size_t end = stem.size();
    while (end > 0 && !IsVowel(stem[end - 1])) {
        --end;
    }
    size_t begin = end;
    while (begin > 0 && IsVowel(stem[begin - 1])) {
        --begin;
    }
    if (begin == end) {
        return out;
    }
    static const std::array<std::u32string_view, 12> vowels = {U"a", U"e", U"i",  U"o",  U"u",  U"ä",
                                                               U"ö", U"ü", U"ie", U"ei", U"au", U"ee"};
    for (std::u32string_view v : vowels) {
        Text variant = stem.substr(0, begin) + Text(v) + stem.substr(end);
        out.push_back(variant);
        // kam -> komm(en), fiel -> fall(en)
        if (end == stem.size() - 1) {
            out.push_back(variant + stem.back());
        } else if (end == stem.size() - 2 && stem[end] == stem[end + 1]) {
            // A double consonant after the vowel is also tried single: "ritt" gives "reitt" and
            // then "reit", for reiten.
            out.push_back(variant.substr(0, variant.size() - 1));
        }
    }
    return out;
}

// The bare -n serves verbs such as handeln, whose stem is "handel". With strong set, the stems
// with other vowels are added after the regular ones, so "sprach" also leads to sprechen.
void GermanVerbFromStem(std::vector<Text>& out, const Text& stem, bool strong) {
    Add(out, stem + U"en");
    Add(out, stem + U"n");
    if (strong) {
        for (const Text& v : VowelVariants(stem)) {
            Add(out, v + U"en");
        }
    }
}

std::vector<Text> German(const Text& word, const StrongPastTest& isStrongPast) {
    const Text lower = LowerCase(word);
    std::vector<Text> nouns;
    std::vector<Text> others;
    // Plural nouns, with the umlaut many of them take.
    const Text noun = Capitalised(lower);
    // Each ending that fits is tried, not just the longest. "Häusern" loses -ern and gives Häus
    // and Haus, then loses -n and gives Häuser and Hauser. The empty ending covers plurals marked
    // by the umlaut alone, such as Äpfel for Apfel.
    for (std::u32string_view end : {U"ern", U"er", U"en", U"es", U"e", U"n", U"s", U""}) {
        if (end.empty() || EndsWith(noun, end)) {
            const Text base = noun.substr(0, noun.size() - end.size());
            if (!end.empty()) {
                Add(nouns, base);
            }
            Add(nouns, WithoutUmlaut(base));
        }
    }
    // Comparatives and superlatives, and the endings of adjectives.
    for (std::u32string_view end : {U"sten", U"ster", U"stes", U"stem", U"ste", U"st", U"eren", U"erer",
                                    U"eres", U"erem", U"ere", U"er", U"en", U"em", U"es", U"e"}) {
        // The base is kept with and without its umlaut, because the comparison often adds one:
        // "jüngsten" gives jüng and jung.
        if (EndsWith(lower, end)) {
            const Text base = lower.substr(0, lower.size() - end.size());
            Add(others, base);
            Add(others, WithoutUmlaut(base));
        }
    }
    // Participles: ge...t, ge...en, also after a separable prefix (angekommen).
    for (size_t at = 0; at + 2 < lower.size() && at <= 5; ++at) {
        if (lower.compare(at, 2, U"ge") != 0) {
            continue;
        }
        const Text prefix = lower.substr(0, at);
        const Text rest = lower.substr(at + 2);
        if (EndsWith(rest, U"et")) {
            GermanVerbFromStem(others, prefix + rest.substr(0, rest.size() - 2), false);
        }
        if (EndsWith(rest, U"t")) {
            GermanVerbFromStem(others, prefix + rest.substr(0, rest.size() - 1), false);
        }
        if (EndsWith(rest, U"en")) {
            // A participle in -en may have a changed vowel, so the variants are tried without
            // asking isStrongPast: "gesprochen" gives "sproch" and among its variants sprechen.
            GermanVerbFromStem(others, prefix + rest.substr(0, rest.size() - 2), true);
        }
    }
    // Present and past: weak verbs' -te, strong verbs' changed vowel.
    for (std::u32string_view end : {U"etest", U"etet", U"eten", U"ete", U"test", U"tet", U"ten", U"te",
                                    U"est", U"et", U"st", U"t", U"en", U"e", U""}) {
        if (end.empty() || EndsWith(lower, end)) {
            const Text stem = lower.substr(0, lower.size() - end.size());
            // A changed vowel only from a strong past stem: schön is no form of scheinen.
            const bool weak = end.find(U't') != std::u32string_view::npos && end != U"t" && end != U"st";
            GermanVerbFromStem(others, stem, !weak && isStrongPast(EncodeUtf8(stem)));
            // The present's changed vowel: fährt -> fahren, gibt -> geben, liest -> lesen.
            if (end == U"t" || end == U"st") {
                Add(others, WithoutUmlaut(stem) + U"en");
                // "ie" must be tried before "i": "liest" without -t is "lies", which becomes "les"
                // and lesen, while replacing the i alone would give "leesen". The break keeps that
                // second form out.
                for (std::u32string_view from : {U"ie", U"i"}) {
                    if (const size_t at = stem.rfind(from); at != Text::npos) {
                        Add(others, stem.substr(0, at) + U"e" + stem.substr(at + from.size()) + U"en");
                        break;
                    }
                }
            }
        }
    }
    // A capitalised word is likelier a noun, a lower-case one a verb or adjective.
    const bool capital = !word.empty() && word[0] != LowerLetter(word[0]);
    std::vector<Text> all = capital ? nouns : others;
    for (const Text& t : capital ? others : nouns) {
        Add(all, t);
    }
    return all;
}

// The sections run one after another and do not exclude each other, so a word can collect
// candidates as a participle, a present form, an adjective and a noun. Their order is the order of
// the result.
std::vector<Text> Czech(const Text& word) {
    const Text w = LowerCase(word);
    std::vector<Text> out;
    // Past participles: dělal -> dělat, psal -> psát, byl -> být, viděl -> vidět.
    for (std::u32string_view end : {U"la", U"lo", U"li", U"ly", U"l"}) {
        if (EndsWith(w, end)) {
            Text stem = w.substr(0, w.size() - end.size());
            Add(out, stem + U"t");
            // The infinitive's long vowel: psal -> psát, byl -> být, nesl -> nést.
            const std::u32string_view shortVowel = U"ayiue";
            const std::u32string_view longVowel = U"áýíůé";
            // Goes back over the consonants to the last vowel. A short one is lengthened by index,
            // as in "psa" to "psá"; any other vowel ends the search, so "vidě" gets no second
            // form.
            for (size_t i = stem.size(); i-- > 0;) {
                if (const size_t k = shortVowel.find(stem[i]); k != std::u32string_view::npos) {
                    Text lengthened = stem;
                    lengthened[i] = longVowel[k];
                    Add(out, lengthened + U"t");
                    break;
                }
                if (IsVowel(stem[i])) {
                    break;
                }
            }
            // For verbs in -nout that lose the n in the past: "tiskl" gives "tisk" and tisknout.
            Add(out, stem + U"nout");
            Add(out, stem + U"out");
        }
    }
    // Present tense.
    struct Ending {
        std::u32string_view end;
        // One or more infinitive endings separated by single spaces; the loop below splits them.
        std::u32string_view infinitives;
    };
    static const std::array<Ending, 16> verbs = {{{U"ají", U"at"},
                                                  {U"á", U"at"},
                                                  {U"í", U"it ět et"},
                                                  {U"áme", U"at"},
                                                  {U"áte", U"at"},
                                                  {U"ám", U"at"},
                                                  {U"áš", U"at"},
                                                  {U"ujeme", U"ovat"},
                                                  {U"ujete", U"ovat"},
                                                  {U"uješ", U"ovat"},
                                                  {U"uje", U"ovat"},
                                                  {U"uji", U"ovat"},
                                                  {U"uju", U"ovat"},
                                                  {U"íme", U"it ět et"},
                                                  {U"ím", U"it ět et"},
                                                  {U"íš", U"it ět et"}}};
    for (const Ending& e : verbs) {
        if (EndsWith(w, e.end)) {
            const Text stem = w.substr(0, w.size() - e.end.size());
            Text inf(e.infinitives);
            size_t start = 0;
            // The last piece ends at inf.size(), which moves start one past the size and ends the
            // loop. "vidí" has the stem "vid" and gives vidit, vidět and videt in turn.
            while (start <= inf.size()) {
                const size_t space = std::min(inf.find(U' ', start), inf.size());
                Add(out, stem + inf.substr(start, space - start));
                start = space + 1;
            }
        }
    }
    // Comparatives: novější -> nový, mladší -> mladý; superlatives with nej-.
    Text adjective = w.starts_with(U"nej") ? w.substr(3) : w;
    // The longest endings stand first and the first hit ends the loop; otherwise "novější" would
    // lose only -ší as well and give "novějý" besides nový.
    for (std::u32string_view end : {U"ější", U"ejší", U"ší"}) {
        if (EndsWith(adjective, end)) {
            Add(out, adjective.substr(0, adjective.size() - end.size()) + U"ý");
            break;
        }
    }
    if (EndsWith(adjective, U"čí")) { // hezčí -> hezký
        Add(out, adjective.substr(0, adjective.size() - 2) + U"ký");
    }
    // Nouns and adjectives: a case ending off, a dictionary ending on, with
    // the stem's alternations (domy -> dům, psi -> pes, ruce -> ruka, oči -> oko).
    for (std::u32string_view end :
         {U"ech", U"ích", U"ách", U"ám",  U"ami", U"emi", U"ové", U"ům", U"ou", U"ími",
          U"ými", U"ých", U"ým",  U"ého", U"ému", U"ém",  U"em",  U"mi", U"é",  U"í",
          U"y",   U"e",   U"ě",   U"i",   U"a",   U"u",   U"ů",   U"o"}) {
        if (!EndsWith(w, end)) {
            continue;
        }
        const Text stem = w.substr(0, w.size() - end.size());
        // A single letter is too little to rebuild a word from, and the tests below read the last
        // two letters of the stem.
        if (stem.size() < 2) {
            continue;
        }
        // Holds the plain stem first and the changed ones behind it, each derived from the plain
        // stem and not from one another. The loop over lemma endings further down relies on this
        // order when it runs backwards.
        std::vector<Text> stems = {stem};
        // The last vowel lengthened as in the nominative (stoly -> stůl).
        for (size_t i = stem.size(); i-- > 0;) {
            if (IsVowel(stem[i])) {
                // Only an o as the last vowel is changed: "stol" from stoly gives "stůl". Any
                // other vowel ends the search.
                if (stem[i] == U'o') {
                    Text s = stem;
                    s[i] = U'ů';
                    stems.push_back(s);
                }
                break;
            }
        }
        // A mobile e before the last consonant (psi -> pes, domku -> domek).
        if (stem.size() >= 2 && !IsVowel(stem.back()) && !IsVowel(stem[stem.size() - 2])) {
            stems.push_back(stem.substr(0, stem.size() - 1) + U"e" + stem.back());
        }
        // Softened final consonants (ruce -> ruka, oči -> oko, knize -> kniha).
        const std::u32string_view soft = U"cčzřš";
        // Paired with soft by index. These are strings because š goes back to the two letters ch:
        // "mouše" gives "mouš", then "mouch" and moucha.
        static const std::array<std::u32string_view, 5> hard = {U"k", U"k", U"h", U"r", U"ch"};
        if (!stem.empty()) {
            if (const size_t k = soft.find(stem.back()); k != std::u32string_view::npos) {
                stems.push_back(stem.substr(0, stem.size() - 1) + Text(hard[k]));
            }
        }
        // The changed stems first: a plain one's dictionary form would be a form itself (doma).
        for (auto s = stems.rbegin(); s != stems.rend(); ++s) {
            // The empty ending stands first, for nouns that end in their stem, such as pes from
            // "psi". For "ruce" the changed stem "ruk" comes before "ruc", so ruk and ruka precede
            // the candidates built on "ruc".
            for (std::u32string_view lemmaEnd : {U"", U"a", U"o", U"ý", U"e", U"í", U"um"}) {
                Add(out, *s + Text(lemmaEnd));
            }
        }
        // The soft stems' nominative (koně -> kůň).
        for (const Text& s : stems) {
            // The ending is the same for all the stems, so this leaves the loop at the first one
            // unless the ending can follow a soft stem.
            if (end != U"ě" && end != U"e" && end != U"i") {
                break;
            }
            if (!s.empty() && std::u32string_view(U"nťd").find(s.back()) != std::u32string_view::npos) {
                Text soft2 = s;
                soft2.back() = s.back() == U'n' ? U'ň' : s.back() == U'd' ? U'ď' : U'ť';
                Add(out, soft2);
            }
        }
    }
    return out;
}

// Dutch spelling keeps a syllable's sound: boom, bomen; kat, katten; huis,
// huizen; brief, brieven. The stem of an inflected form, back in the spelling
// of the dictionary form.
std::vector<Text> DutchStems(const Text& stem) {
    std::vector<Text> out = {stem};
    // The code below reads the last two letters, so shorter stems go back unchanged.
    if (stem.size() < 2) {
        return out;
    }
    const char32_t last = stem.back();
    const char32_t before = stem[stem.size() - 2];
    // A doubled final consonant is also tried single: "katten" leaves "katt", which gives kat.
    if (last == before && !IsVowel(last)) {
        out.push_back(stem.substr(0, stem.size() - 1));
    }
    // The z or v before an ending stands for s or f at the end of a word: "huiz" gives huis,
    // "briev" gives brief.
    if (last == U'z' || last == U'v') {
        out.push_back(stem.substr(0, stem.size() - 1) + (last == U'z' ? U"s" : U"f"));
    }
    // An open syllable's single vowel is written double when closed (bomen -> boom).
    if (stem.size() >= 3 && !IsVowel(last) && IsVowel(before) && !IsVowel(stem[stem.size() - 3]) &&
        std::u32string_view(U"aeou").find(before) != std::u32string_view::npos) {
        // The vowel is inserted before the last letter, so "bom" becomes "boom". The i is left out
        // of the test above because Dutch writes that long vowel ie, not ii.
        Text doubled = stem;
        doubled.insert(doubled.size() - 1, 1, before);
        out.push_back(doubled);
        // Both changes can meet: "kazen" leaves "kaz", which gives kas, kaaz and finally kaas.
        if (last == U'z' || last == U'v') {
            out.push_back(doubled.substr(0, doubled.size() - 1) + (last == U'z' ? U"s" : U"f"));
        }
    }
    return out;
}

// A verb's infinitive from its stem: werk -> werken, maak -> maken, leef -> leven, zet -> zetten.
void DutchInfinitives(std::vector<Text>& out, const Text& stem) {
    if (stem.size() < 2) {
        return;
    }
    Add(out, stem + U"en");
    Text open = stem;
    const size_t n = open.size();
    // The opposite of the doubling in DutchStems: a double vowel before one final consonant is
    // written single once -en opens the syllable, so "maak" becomes "mak" and gives maken.
    if (n >= 3 && !IsVowel(open[n - 1]) && open[n - 2] == open[n - 3] && IsVowel(open[n - 2])) {
        open.erase(n - 2, 1);
    }
    // Done after the vowel is shortened, so "leef" passes through "lef" to "lev" and gives leven.
    if (open.back() == U'f') {
        open.back() = U'v';
    } else if (open.back() == U's' && !open.ends_with(U"ss")) {
        // A copy takes the z and open keeps its s, because both spellings occur: "reis" leads to
        // reizen, "eis" to eisen.
        Text z = open;
        z.back() = U'z';
        Add(out, z + U"en");
    }
    Add(out, open + U"en");
    // Looks at stem and not at open, whose last letters may have changed. A single or double vowel
    // before the final consonant passes the test: "zet" gives zetten, and "maak" also gives the
    // useless "maakken".
    if (!IsVowel(stem.back()) && IsVowel(stem[stem.size() - 2])) {
        Add(out, stem + stem.back() + U"en");
    }
}

std::vector<Text> Dutch(const Text& word) {
    const Text w = LowerCase(word);
    std::vector<Text> out;
    // Participles: ge...d, ge...t, ge...en, also after a separable prefix (opgebeld).
    for (size_t at = 0; at + 3 < w.size() && at <= 5; ++at) {
        if (w.compare(at, 2, U"ge") != 0) {
            continue;
        }
        const Text prefix = w.substr(0, at);
        const Text rest = w.substr(at + 2);
        if (rest.back() == U'd' || rest.back() == U't') {
            DutchInfinitives(out, prefix + rest.substr(0, rest.size() - 1));
        }
        // Here the rest is taken as the infinitive itself, without a change of vowel: "aangekomen"
        // gives aankomen.
        if (EndsWith(rest, U"en")) {
            Add(out, prefix + rest); // gegeten -> eten; a changed vowel is Apertium's to know
        }
    }
    // Plurals, comparatives, superlatives and the adjective's -e.
    for (std::u32string_view end : {U"eren", U"'s", U"en", U"s", U"ste", U"st", U"ere", U"er", U"e"}) {
        if (EndsWith(w, end)) {
            // The spelling of the stem is repaired for each ending: "grotere" without -ere is
            // "grot", and DutchStems adds groot.
            for (const Text& s : DutchStems(w.substr(0, w.size() - end.size()))) {
                Add(out, s);
            }
        }
    }
    // Past and present: werkte, woonden, werkt.
    for (std::u32string_view end : {U"den", U"ten", U"de", U"te", U"t"}) {
        if (EndsWith(w, end)) {
            // The stem goes through DutchInfinitives, which restores the spelling before -en:
            // "woonden" gives "woon" and wonen.
            DutchInfinitives(out, w.substr(0, w.size() - end.size()));
        }
    }
    return out;
}

struct Irregular {
    const char* dictionaryForm;
    // Write these in lower case with single spaces: IrregularForms looks up lower-cased words, and
    // the splitting does not skip a second space.
    const char* forms; // separated by spaces
};

// The most frequent suppletive and irregular forms, which no pattern reaches.
const std::map<Text, std::vector<Text>>& IrregularTable(GuessLanguage language) {
    static const std::vector<Irregular> german = {
        {"sein", "bin bist ist sind seid war warst waren wart gewesen wäre wärst wären wäret"},
        {"haben", "hat hast hatte hattest hatten hattet gehabt hätte hättest hätten"},
        {"werden", "wird wirst wurde wurdest wurden wurdet geworden würde würdest würden"},
        {"gehen", "ging gingst gingen gingt gegangen"},
        {"stehen", "stand standst standen gestanden stünde"},
        {"tun", "tat tatst taten getan tut tust"},
        {"kommen", "kam kamst kamen gekommen käme"},
        {"nehmen", "nimmt nimmst nahm nahmst nahmen genommen"},
        {"bringen", "brachte brachtest brachten gebracht"},
        {"denken", "dachte dachtest dachten gedacht"},
        {"wissen", "weiß weißt wusste wusstest wussten gewusst"},
        {"können", "kann kannst konnte konntest konnten gekonnt könnte"},
        {"müssen", "muss musst musste musstest mussten gemusst müsste"},
        {"dürfen", "darf darfst durfte durftest durften gedurft dürfte"},
        {"mögen", "mag magst mochte mochtest mochten gemocht möchte möchtest möchten"},
        {"wollen", "will willst wollte wolltest wollten gewollt"},
        {"sollen", "soll sollst sollte solltest sollten gesollt"},
        {"sitzen", "saß saßt saßen gesessen"},
        {"essen", "isst aß aßen gegessen"},
        {"ziehen", "zog zogst zogen gezogen"},
        {"gut", "besser bessere besseren besserem besserer besseres beste besten bestem bester bestes"},
        {"viel", "mehr meiste meisten"},
        {"hoch", "höher höhere höheren hohe hohen hoher hohes höchste höchsten"},
        {"nah", "näher nähere nächste nächsten"},
        {"gern", "lieber liebste liebsten"},
    };
    static const std::vector<Irregular> czech = {
        {"být", "jsem jsi je jsme jste jsou byl byla bylo byli byly budu bude budou"},
        {"mít", "mám máš má máme máte mají měl měla mělo měli měly"},
        {"jít", "jdu jdeš jde jdeme jdete jdou šel šla šlo šli šly"},
        {"chtít", "chci chceš chce chceme chcete chtějí chtěl chtěla chtěli"},
        {"říci", "řeknu řekneš řekne řekl řekla řeklo řekli"},
        {"psát", "píšu píši píšeš píše píšeme píšete píšou píší"},
        {"jíst", "jím jíš jí jíme jíte jedí jedl jedla jedli"},
        {"vzít", "vezmu vezmeš vezme vzal vzala vzali"},
        {"moci", "můžu mohu můžeš může můžeme můžete mohou můžou mohl mohla mohli"},
        {"dobrý", "lepší lepšího lepšímu nejlepší"},
        {"špatný", "horší nejhorší"},
        {"velký", "větší většího největší"},
        {"malý", "menší menšího nejmenší"},
        {"člověk", "lidé lidi lidí lidem lidmi"},
        {"dítě", "děti dětí dětem dětmi"},
        {"oko", "oči očí očima"},
        {"ucho", "uši uší ušima"},
    };
    auto build = [](const std::vector<Irregular>& rows) {
        std::map<Text, std::vector<Text>> table;
        for (const Irregular& row : rows) {
            const Text forms = DecodeUtf8(row.forms);
            size_t start = 0;
            while (start < forms.size()) {
                const size_t space = std::min(forms.find(U' ', start), forms.size());
                // A list per form, so a form that stands in several rows keeps each dictionary
                // form, in row order.
                table[forms.substr(start, space - start)].push_back(DecodeUtf8(row.dictionaryForm));
                start = space + 1;
            }
        }
        return table;
    };
    static const std::map<Text, std::vector<Text>> germanTable = build(german);
    static const std::map<Text, std::vector<Text>> czechTable = build(czech);
    // Any language but German gets the Czech table, so IrregularForms must turn Dutch away before
    // it calls this.
    return language == GuessLanguage::German ? germanTable : czechTable;
}

} // namespace

std::vector<std::string> GuessedForms(GuessLanguage language, std::string_view word,
                                      const StrongPastTest& isStrongPast) {
    const Text w = DecodeUtf8(word);
    std::vector<std::string> out;
    // isStrongPast is used for German only, and any language other than German and Czech is
    // handled as Dutch.
    const std::vector<Text> guesses = language == GuessLanguage::German  ? German(w, isStrongPast)
                                      : language == GuessLanguage::Czech ? Czech(w)
                                                                         : Dutch(w);
    for (const Text& t : guesses) {
        // Compared with the word as given, case included: "haus" still yields Haus, while "Haus"
        // does not yield itself.
        if (t != w) {
            out.push_back(EncodeUtf8(t));
        }
    }
    return out;
}

std::vector<std::string> IrregularForms(GuessLanguage language, std::string_view word) {
    const Text w = LowerCase(DecodeUtf8(word));
    if (language == GuessLanguage::Dutch) {
        return {}; // Apertium's Dutch analyser knows the irregular verbs
    }
    const auto& table = IrregularTable(language);
    std::vector<std::string> out;
    // The whole word, then after a prefix of up to five letters (přišel -> při + jít).
    for (size_t prefix = 0; prefix <= 5 && prefix + 2 <= w.size(); ++prefix) {
        const auto found = table.find(w.substr(prefix));
        if (found == table.end()) {
            continue;
        }
        for (const Text& form : found->second) {
            out.push_back(EncodeUtf8(w.substr(0, prefix) + form));
        }
        // The shortest prefix wins. Without this, "gemusst" would be found whole as müssen and
        // then again as "musst" after "ge", giving "gemüssen".
        break;
    }
    return out;
}

} // namespace quorvel::forms
