#pragma once
// The rules the word lists are made by, in one place: how translations are
// ranked, which labels mark a sense as not the everyday one, and which words
// stand for an object rather than for themselves. See README, "The word lists".
#include <array>
#include <string_view>
#include <utility>

namespace quorvel::wordlist {

// Counts of examples and of recurrences stop here: they fit an int16 and no
// single entry can outweigh all others by sheer repetition.
constexpr int kCountCap = 1000;

// Ranking of a line's translations: the sum of
//  - the examples of the entry that gives it (an entry with many examples is
//    a main sense), at most kExampleWeightCap;
constexpr int kExampleWeightCap = 12;
//  - kRecurrenceWeight for each further entry of the line that gives it
//    again, up to kRecurrenceCap entries;
constexpr int kRecurrenceWeight = 2;
constexpr int kRecurrenceCap = 5;
//  - the reverse dictionary's evidence (see SenseEvidence), a base weight and
//    a bonus by the English word's place in the foreign word's entry, plus
//    that entry's examples (at most kExampleWeightCap);
constexpr int kEvidenceBase = 1;
constexpr int kEvidenceFirstBonus = 2;    // the English word comes first
constexpr int kEvidenceTopThreeBonus = 1; // among the first three
constexpr size_t kEvidenceTopPlaces = 3;
//  - kApertiumWeight when an Apertium dictionary gives it: a machine
//    translator's dictionary lists a word's everyday senses;
constexpr int kApertiumWeight = 8;
//  - kEntryFirstWeight when an entry of the forward dictionary gives it
//    first: a dictionary writes a sense's usual word before its synonyms;
constexpr int kEntryFirstWeight = 1;
//  - kCloseLanguageWeight when a close language's list gives, among its first
//    translations, a word that an Apertium dictionary turns into it;
constexpr int kCloseLanguageWeight = 8;
//  - kPartOfSpeechWeight when Apertium tags it with the part of speech that
//    WordNet counts for most of the English word's senses ("sleep" a verb);
constexpr int kPartOfSpeechWeight = 6;
//  - less kRareLabelPenalty for a label of kRareLabels, and less
//    kLabelPenalty for any label but those of kEverydayLabels: a labelled
//    sense ([geol.], [sport]) is a special one;
constexpr int kRareLabelPenalty = 4;
constexpr int kLabelPenalty = 2;
//  - less kPartOfSpeechMismatchPenalty when the dictionary tags the entries
//    that give it ("see <n>": "sídlo", a bishop's see) with none of the parts
//    of speech WordNet counts for most of the English word's senses;
constexpr int kPartOfSpeechMismatchPenalty = 4;
//  - kFrequencyWeight for each doubling of the lines of the list that give
//    a translation with its rarest word (a phrase: the phrase itself), a sign
//    of a common word, less kSharedWeight for each doubling of the lines that
//    give the translation itself: one that many headwords share is less
//    likely this one's main sense. Measured on tests/tools/main_senses.txt.
constexpr double kFrequencyWeight = 1.5;
constexpr double kSharedWeight = 1.0;
//  - kCorpusWeight for each doubling of the occurrences of its rarest word
//    in running text of the language, where the list has such a corpus;
constexpr double kCorpusWeight = 0.5;
//  - kCognateWeight when it begins with the same kCognatePrefix letters as
//    the English word: a learned word's own form ("abstraction", Danish
//    "abstraktion") rather than a rare sense ("tyveri", theft).
constexpr int kCognateWeight = 3;
constexpr size_t kCognatePrefix = 6;

// Endings of dated or inflected forms and of the dictionary form: a
// translation with the first ending ranks right after the same word with the
// second, when the line has both (Czech infinitives "dáti", "čísti",
// "běžeti"; feminine and neuter adjectives "šťastná", "vysoké").
// German participles and third persons ("verletzt", "kocht") after the
// infinitive ("verletzen", "kochen").
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kDatedEndings{
    {{"ti", "t"}, {"á", "ý"}, {"é", "ý"}, {"t", "en"}}};
// Endings of an adverb and of the adjective it is made of, for an English
// adjective: Czech "hluboko", "slabě", "hlasitě" and "hluboký", "slabý",
// "hlasitý".
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kAdverbEndings{
    {{"o", "ý"}, {"ě", "ý"}, {"e", "ý"}, {"ě", "í"}}};
// How far behind the dictionary form such a form then ranks (scores are
// sums of whole weights, so it stays right behind it).
constexpr double kDatedFormGap = 0.5;

// A translation of a part of speech the English word mostly is not ranks
// after this many that may be of it, where the line has them.
constexpr size_t kFittingPlaces = 3;

// A compound or derived translation ranks no higher than a translation of
// the same line of at least this many letters that it begins or ends with.
constexpr size_t kShortestBaseWord = 4;
// ... when what it adds has at least this many letters: shorter endings are
// inflections ("kaufen" and "Kauf", "comprare" and "compra").
constexpr size_t kShortestAffix = 3;
// How far ahead of the compound the base word then ranks.
constexpr double kBaseWordLead = 0.25;

// The project's table of everyday translations (see everyday_words.h) names
// at most this many per word, and they lead their line in its order: this
// lead is beyond what all other weights together give.
constexpr size_t kEverydayPlaces = 3;
constexpr double kEverydayLead = 1e6;

// An entry's example count: its examples, its cross-references divided by
// kReferenceDivisor, and kInflectionBonus when it lists a verb's persons (only
// a word's main entry does).
constexpr int kReferenceDivisor = 2;
constexpr int kInflectionBonus = 6;

// Labels of senses that are rare, dated, regional or of a register most
// readers do not want first.
constexpr std::array<std::string_view, 30> kRareLabels{
    "[rare]",       "[obs.]",      "[old]",     "[dated]",    "[archaic]",      "[veraltet]",
    "[alt]",        "[selten]",    "[dial.]",   "[regional]", "[slang]",        "[vulg.]",
    "[humor.]",     "[pej.]",      "[Ös.]",     "[Schw.]",    "[Süddt.]",       "[Norddt.]",
    "[Bayr.]",      "[Mitteldt.]", "[Westdt.]", "[Ostdt.]",   "[Mittelostdt.]", "[Mittelwestdt.]",
    "[Südwestdt.]", "[Südostdt.]", "[BW]",      "[Lux.]",     "[poet.]",        "[archaisch]"};

// Labels of the everyday register: they do not mark a special sense (the
// German dictionary marks "Brille", glasses, [coll.]). Not the Czech
// "[hovor]": that dictionary marks the colloquial variant of a standard word
// it also gives ("dneska" beside "dnes", today), which a learner meets second.
constexpr std::array<std::string_view, 5> kEverydayLabels{"[coll.]", "[ugs.]", "[fam.]", "[inf.]",
                                                          "[informal]"};

// Labels of a field of knowledge or work, as the dictionaries write them
// (German and Czech): on the main sense of a word they narrow nothing
// ("animal - Tier {n}", not "Tier {n} [zool.]"; "cheese - Käse {m}").
// Regional, register and grammar labels are none of them.
constexpr std::array<std::string_view, 73> kFieldLabels{
    "[techn.]",  "[med.]",    "[ornith.]",  "[bot.]",   "[zool.]", "[fin.]",   "[chem.]",   "[econ.]",
    "[geogr.]",  "[comp.]",   "[adm.]",     "[min.]",   "[jur.]",  "[cook.]",  "[electr.]", "[pol.]",
    "[constr.]", "[soc.]",    "[mil.]",     "[auto]",   "[geol.]", "[anat.]",  "[sport]",   "[textil.]",
    "[hist.]",   "[agr.]",    "[phys.]",    "[mus.]",   "[biol.]", "[envir.]", "[math.]",   "[relig.]",
    "[naut.]",   "[ling.]",   "[aviat.]",   "[telco.]", "[mach.]", "[psych.]", "[transp.]", "[biochem.]",
    "[art]",     "[pharm.]",  "[school]",   "[lit.]",   "[print]", "[arch.]",  "[phil.]",   "[meteo.]",
    "[stud.]",   "[astron.]", "[statist.]", "[photo.]", "[sci.]",  "[eko]",    "[zem]",     "[mat]",
    "[it]",      "[med]",     "[tech]",     "[chem]",   "[bio]",   "[voj]",    "[náb]",     "[el]",
    "[zool]",    "[zoo]",     "[hud]",      "[astr]",   "[fin]",   "[myt]",    "[hist]",    "[bot]",
    "[fyz]"};

// Labels of a figurative sense.
constexpr std::array<std::string_view, 4> kFigurativeLabels{"[fig.]", "[übtr.]", "[figurative]", "[fig]"};

// Apertium's tags of function words: in a language that writes them apart,
// a word the generator does not know that is one of them, of at least
// kShortestGluedWord bytes, run together with a noun of at least
// kShortestGluedNoun is a phrase with its blanks lost ("encasa").
constexpr std::array<std::string_view, 8> kFunctionWordTags{"pr",     "prn",    "det",    "num",
                                                            "cnjcoo", "cnjsub", "cnjadv", "rel"};

constexpr size_t kShortestGluedWord = 2;
// Such a word of at most kLongestGluedLink bytes between two words of at
// least kShortestGluedSide bytes each is a phrase with its blanks lost too
// ("barcoderemos"), unless the first is a stem of learned compounds.
constexpr size_t kLongestGluedLink = 4;
constexpr size_t kShortestGluedSide = 4;
constexpr std::array<std::string_view, 30> kLearnedStems{
    "sobre",   "para",  "contra", "entre", "foto",  "anti",   "auto",  "tele",  "micro", "macro",
    "super",   "hiper", "multi",  "mono",  "poli",  "semi",   "infra", "ultra", "extra", "radio",
    "electro", "termo", "hidro",  "aero",  "morfo", "pseudo", "proto", "video", "equi",  "socio"};

// Of two items of a line one letter apart, each at least this long, the one
// the language's own dictionary does not know is a slip of the keyboard
// ("abrévation" beside "abréviation"); shorter words one letter apart are
// mostly two words ("casa", "cosa"). The slip lies before an ending of
// kSlipEnding letters both share; in the ending they differ as a word's
// forms do ("casado", "casada").
constexpr size_t kShortestSlipWord = 6;
constexpr size_t kSlipEnding = 2;
constexpr size_t kShortestGluedNoun = 3;

// Reflexive pronouns as the lists' languages write them with a verb's
// dictionary form (French "se", Czech "se" and "si", Dutch "zich", Swedish
// "sig", Norwegian and Danish "seg" and "sig").
constexpr std::array<std::string_view, 5> kReflexivePronouns{"se", "si", "zich", "sig", "seg"};

// English words that mark a verb's object ("take sth."): a headword with
// them at its end is the verb's own line.
constexpr std::array<std::string_view, 8> kEnglishPlaceholders{"sth.", "sb.",       "sth./sb.", "sb./sth.",
                                                               "sth",  "something", "someone",  "sb"};

// The same in German translations, where they do not make another translation.
constexpr std::array<std::string_view, 9> kTranslationPlaceholders{
    "etw.", "jdn.", "jdm.", "jds.", "sich", "jdn./etw.", "jdm./etw.", "etw./jdn.", "…"};

// Word classes and genders that a dictionary's note leaves at the end of a
// phrase's headword ("budget n", "beloved fem").
constexpr std::array<std::string_view, 8> kHeadwordClassNotes{"n",   "v",   "vt",  "vi",
                                                              "adj", "adv", "fem", "masc"};

// Placeholder words written as tags inside a headword ("pick <something> up").
constexpr std::array<std::string_view, 4> kTagPlaceholders{"something", "someone", "somebody", "sth"};

// A reverse dictionary's headword of at most this many bytes that has several
// entries is a phrase cut to its first word after the first entry.
constexpr size_t kCutPhraseHeadword = 3;

// A close language's or a pivot's first translations of a word that count:
// enough for the main sense and its near synonyms; further ones are mostly
// other senses, which a second hop turns into wrong ones.
constexpr size_t kFirstTranslationsKept = 3;

// A pivot's translation is confirmed by a close language that spells it
// nearly alike: at most one letter in kCognateLettersPerEdit may differ
// (at least one).
constexpr size_t kCognateLettersPerEdit = 4;

// WordNet's counts of tagged senses give an English word a main part of
// speech when they count at least kFewestTaggedSenses senses and that part
// of speech has kMainPartShare of them (numerator, denominator); fewer
// senses say too little.
constexpr int kFewestTaggedSenses = 3;
constexpr std::pair<int, int> kMainPartShare{2, 3};

// English of the reverse dictionary that no English-X dictionary has as a
// headword is kept when it has at most this many words, each a headword's
// word: longer text is a definition.
constexpr size_t kMostEnglishWords = 3;

// A phrase of the list's language of at least this many words tells a
// translation that is it run together from a compound (two words often make
// one: "vielversprechend"); a short word of the reverse dictionary does not
// translate an English phrase this long ("so to speak").
constexpr size_t kPhraseWords = 3;

// An English word that a reverse dictionary runs together from a phrase
// WordNet knows ("alarmclock", "liedown") is split into words of at least
// kShortestRunTogetherWord letters.
constexpr size_t kShortestRunTogetherWord = 3;

// A headword of at least kCutPhraseShortestHead letters whose pronunciation
// has kCutPhraseExtraSounds sounds more than its letters is a phrase cut to
// its first word ("good /guddei/" for "good day", "go /goutoubd/" for "go to
// bed"). Not one letter, which its name spells ("x /eks/").
constexpr size_t kCutPhraseShortestHead = 2;
constexpr size_t kCutPhraseExtraSounds = 2;

// Gender and number tags of translations, kept in a short form.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kKeptTags{
    {{"masc", "{m}"}, {"m", "{m}"}, {"fem", "{f}"}, {"f", "{f}"}, {"neut", "{n}"}, {"pl", "{pl}"}}};

// The tags of a noun's one gender as the lists write it, by the bits of
// Gender (masculine, feminine, neuter, common: Swedish and Danish en-words).
constexpr std::array<std::pair<int, std::string_view>, 4> kGenderTags{
    {{1, "{m}"}, {2, "{f}"}, {4, "{n}"}, {8, "{c}"}}};

// The tag of a noun's one gender (a single bit of Gender); empty for none.
constexpr std::string_view GenderTag(int gender) {
    for (const auto& [bit, tag] : kGenderTags)
        if (bit == gender)
            return tag;
    return {};
}

// The gender bit of a tag of kGenderTags ("{f}"), 0 for any other text.
constexpr int GenderOfGenderTag(std::string_view tag) {
    for (const auto& [bit, name] : kGenderTags)
        if (name == tag)
            return bit;
    return 0;
}

// Czech nouns' gender from the declension flags of Debian's Czech Hunspell
// dictionary (cs_CZ), which name declension patterns, not genders: each flag
// below gives the gender its case endings belong to, to a lemma with one of
// `endings` (space-separated; "*" any, "-" a consonant). A flag whose suffix
// rules fit no ending of the lemma says nothing, and so does a pattern that
// serves several genders, like the -ice plurals of C (Vřesovice, feminine)
// beside its neuter -o place names.
struct DeclensionGender {
    char flag;
    std::string_view endings;
    int gender; // a bit of kGenderTags
};
constexpr std::array<DeclensionGender, 13> kCzechDeclensionGenders{{
    // On -a the předseda pattern also declines nouns of both genders, a
    // man's and a woman's (nešika, mizera): -ista only is masculine (D).
    {'P', "- e é i í o ó u y ý", 1}, // -ovi, -ův, -ové/-i: pán, Faraday
    {'V', "- e é i í o ó u y ý", 1}, // nominative plural -ové: only masculine animates
    {'U', "*", 1},                   // muž, soudce: -ovi, -ů, -ův
    {'D', "- a", 1},                 // -ista, Latin -us/-os (on -y: plural place names)
    {'L', "-", 1},                   // les, Brusov: genitive -a, -ů
    {'H', "- e", 1},                 // hrad, byte: -u, -em, -ů (on -y: plurals)
    {'S', "-", 1},                   // stroj: -e, -em, -ů, -ích
    {'S', "í", 4},                   // stavení: -ím, -ích (on -e: feminine place names)
    {'Z', "- a e ě", 2},     // žena, růže, píseň: -y/-e/-ě, -ou/-í, -ám/-ím, -ách (on -y: plurals)
    {'M', "o e ě um on", 4}, // město, moře, muzeum: -a, -em, -ům (on -a: plurals)
    {'K', "-", 2},           // kost: -i, -í, -em, -mi
    {'K', "a e ě", 4},       // kuře, téma: -ete/-atu, -ata
    {'Q', "ek ěk el em en et ev es os us", 1}, // stolek, počet, realismus: -ku, -kem, -ků
}};
// The flags of masculine persons, which a surname takes whatever its form.
constexpr std::string_view kCzechSurnameFlags = "PVUD";
// K on an adjective (pevný/YKRN) makes its noun of quality, which is
// feminine like kost (pevnost, pevnosti), and with the prefix flag N its
// negative (nepevnost). The rule whose ending is `suffix` makes the lemma.
struct QualityNoun {
    char flag;
    std::string_view suffix;
    char negativeFlag;
    std::string_view negativePrefix;
    int gender;
};
constexpr QualityNoun kCzechQualityNoun{'K', "ost", 'N', "ne", 2};
// Flags of adjectives and verbs: a word listed with one is not only a noun.
constexpr std::string_view kCzechNonNounFlags = "YAJTBOX";
// Nouns the flags would give another gender than theirs: masculines declined
// like kuře in the singular (hrabě, markrabě, kníže, dóže), the dictionary's
// slips (příze is feminine, antipsychotikum neuter), and house, a gosling,
// which the list has only as the English loan (house music, masculine).
// Endings of the lemma.
constexpr std::array<std::string_view, 6> kCzechGenderExceptions{
    {"rabě", "kníže", "dóže", "příze", "antipsychotikum", "house"}};

} // namespace quorvel::wordlist
