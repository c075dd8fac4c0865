// How one dictionary entry becomes a headword and its translations, on the
// shapes that the FreeDict dictionaries really use.
#include "tests/support/case_name.h"
#include "tools/wordlist/entry_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace quorvel::wordlist {
namespace {

// All four fields are C strings. The comparison with line is still by content, because AsLine
// returns a std::string.
struct EntryCase {
    const char* name;
    // The key settles what the text alone leaves open. In the "balance of trade" case it contains
    // the words between the slashes, so they stay in the headword instead of going as a
    // pronunciation. In the "dash" case the headword line holds only a tag, so the key becomes the
    // headword. Where both give the words, the text's capitals win: "World War 2", not "world war
    // 2".
    const char* key;
    const char* text;
    const char* line; // "headword - translations", or "headword -" with none
};

// The blank before the first translation is added in the loop, so an entry without translations
// ends in the bare dash, as in "empty -". An empty headword leaves a leading blank, which is why
// two expected lines begin with " - ".
std::string AsLine(const Entry& e) {
    std::string line = e.headword + " -";
    for (size_t i = 0; i < e.translations.size(); ++i)
        line += (i ? ", " : " ") + e.translations[i];
    return line;
}

// Test names instead of byte dumps in the output.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class EntryText : public testing::TestWithParam<EntryCase> {};

// ParseEntry takes the text before the key. Both are plain C strings here, so swapping them would
// still compile and show only as failing cases.
TEST_P(EntryText, GivesHeadwordAndTranslations) {
    const EntryCase& c = GetParam();
    EXPECT_EQ(AsLine(ParseEntry(c.text, c.key)), c.line);
}

// A hex escape swallows every hex digit after it, so a literal is split where one follows: "\x01"
// stands apart from "c". Some cases hold a rule from both sides, and a change should keep both:
// "good /guddei/" loses its headword while "good /gud/" keeps it, under the same key. Sense
// numbers go when they run in sequence: "abate" loses 1., 2. and 3. and the repeated "calmarse",
// leaving four translations, while a lone "2. verdenskrig" keeps its number.
const EntryCase kCases[] = {
    {"GenderAndNumberTagsShortOthersDropped", "house",
     "house /hˈaʊs/ <n>\nHaus <neut>, Häuser <pl>, Kunde <masc, fem>, wohnen <v, intr>, Boccia <neut, sg, sg "
     "only>\n",
     "house - Haus {n}, Häuser {pl}, Kunde {m} {f}, wohnen, Boccia {n}"},
    {"DomainLabelsKeptAndBlanksNormalised", "approved school",
     "approved school /ɐpɹˈuːvd skˈuːl/\n [Br.]  [hist.] Erziehungsheim <neut> [offenes] "
     ",\tJugendfürsorgeanstalt <fem> [adm.]\n",
     "approved school - [Br.] [hist.] Erziehungsheim {n} [offenes], Jugendfürsorgeanstalt {f} [adm.]"},
    {"ExamplesNotesSynonymsAndSeeDropped", "approved",
     "approved /ɐpɹˈuːvd/\ngebilligt, genehmigt\n      \"I/he/she approved\"  - ich/er/sie billigte\n"
     "         Note: veraltet\n   Synonyms: {accepted}, {allowed}\n\n see: {approve sth.}\n\n",
     "approved - gebilligt, genehmigt"},
    {"NumberedSensesInOrderEachOnce", "abate",
     "abate /əbeit/\n1. calmarse, sosegarse\n2. amainar, calmarse\n3. disminuir\n",
     "abate - calmarse, sosegarse, amainar, disminuir"},
    {"DefinitionLinesAndEmptySubSensesDropped", "anterograde",
     "anterograde //ænt// <adj>\n1. anterogradinen 2.\nmedicine: moving forward\n 3.\nmedicine: after a "
     "trauma\n"
     "2. etenevä\nin the direction of travel\n",
     "anterograde - anterogradinen, etenevä"},
    {"OrdinalAloneIsATranslation", "10th", "10th /tˈɛnθ/ <adj>\n10.\nabbreviation of tenth\n", "10th - 10."},
    {"NumberAtLineEndOutOfSequenceIsText", "2 cubed equals 8",
     "2 cubed equals 8. /tˈuː/\n2 hoch drei ist 8.\n", "2 cubed equals 8. - 2 hoch drei ist 8."},
    {"LoneSecondSenseMarkerIsText", "world war 2", "World War 2 /wˈɜːld/ <n>\n2. verdenskrig\n",
     "World War 2 - 2. verdenskrig"},
    {"SeveralPronunciationsAndFormsInBrackets", "abide",
     "abide //əˈbaɪd// /[əˈbaɪd]/ (abode /ɐbˈəʊd/ <>, abode /ɐbˈəʊd/ <>) <v>\nverweilen\n",
     "abide (abode) - verweilen"},
    {"SymbolsInBracketsKeepTheirBrackets", "smily", "smily /smˈaɪli/ (:-))\nSmiley <masc> [comp.] :-)\n",
     "smily (:-)) - Smiley {m} [comp.] :-)"},
    {"SlashInsideHeadwordIsNoPronunciation", "10 hectares of setaside  of setaside land",
     "10 hectares of set-aside / of set-aside land /tˈɛn hˈɛkteəz/\nstillgelegte Fläche\n",
     "10 hectares of set-aside / of set-aside land - stillgelegte Fläche"},
    {"SlashedWordsOfTheIndexKeyStay", "balance of trade trade balance",
     "balance of trade /trade balance/\nobchodní bilance /rovnováha/\n",
     "balance of trade /trade balance/ - obchodní bilance /rovnováha/"},
    {"PronunciationOfAnAbbreviationInTranslations", "first sergeant",
     "First Sergeant /fˈɜːst/ (1SG /wˈɒn/)\nStabsfeldwebel <masc> StFw.,  /sənt ˌɛfdˈʌbəljˌuː/ , "
     "Hauptfeldwebel\n",
     "First Sergeant (1SG) - Stabsfeldwebel {m} StFw., Hauptfeldwebel"},
    {"CommasInBracketsAndDecimalCommasDoNotSplit", "a", "a\nza (dobu, kus), 1,5 Liter, [fam., old] bába\n",
     "a - za (dobu, kus), 1,5 Liter, [fam., old] bába"},
    {"UnbalancedBracketStillSplits", "left parenthesis",
     "left parenthesis /lˈɛft/ (()\nrunde Klammer(, Parenthese\n",
     "left parenthesis (() - runde Klammer(, Parenthese"},
    {"WikiLinksShowTheirText", "age of majority",
     "age of majority /ˈeɪdʒ/ <n>\n[[täysi-ikäisyys|täysi-ikäisyyden]] ikäraja, [[etu-]] tai jälkiliite\n",
     "age of majority - täysi-ikäisyyden ikäraja, etu- tai jälkiliite"},
    {"StrayMarkupAndLoneAngleBracket", "er", "ER <n>\nER<SUB>d</SUB> risk, a < b\n", "ER - ERd risk, a < b"},
    {"BrokenUtf8ControlsAndNoBreakSpaces", "x",
     "x\xC3 /ˈeks/\nab\xFF\x01"
     "c, 10\xC2\xA0"
     "000\r\n",
     "x\xEF\xBF\xBD - ab\xEF\xBF\xBD c, 10 000"},
    {"TypographicHyphenAndIjLigatureAsTyped", "well known",
     "well\u2010known /wˈɛl/\nwelbekend, r\u0133k, \u0132sland, non\u2011stop\n",
     "well-known - welbekend, rijk, IJsland, non-stop"},
    {"C1ControlsAsWindows1252MeantThem", "excremental",
     "excremental /ˈɛkskɹɪməntəl/\nkotartig, Kot\xC2\x85, 1\xC2\x96"
     "2, a\xC2\x81"
     "b\n",
     "excremental - kotartig, Kot\u2026, 1\u2013"
     "2, ab"},
    {"TemplateRemainsAreNoTranslation", "orange river", "Orange River /ˈɒɹɪndʒ/ <pn>\n}}\nlongest river\n",
     "Orange River -"},
    {"StrayBracketsOfMarkupGo", "iron", "iron /aiən/\n1. fer\n2. repasser]\n3. {{lb|fr}} fer à repasser\n",
     "iron - fer, repasser, fer à repasser"},
    {"SuffixEntryIsItsOwnHeadword", "like",
     "like /lˈaɪk/ <suffix>\nllinen, moinen, [-n]] kaltainen\nhaving some of the characteristics of\n",
     "-like - llinen, moinen, kaltainen"},
    {"PrefixEntryIsItsOwnHeadword", "un", "un /ʌn/ <prefix>\nepä\n", "un- - epä"},
    {"PhraseCutToItsFirstWordHasNoHeadword", "good", "good /guddei/\nbuenosdías\n", " - buenosdías"},
    {"TwoLetterPhraseCutToItsFirstWordHasNoHeadword", "go", "go /goutoubd/\nacostarse\n", " - acostarse"},
    {"WordWithItsOwnPronunciationStays", "good", "good /gud/\nbueno\n", "good - bueno"},
    {"TwoLetterWordWithItsOwnPronunciationStays", "go", "go /gou/\nir\n", "go - ir"},
    {"NumberOfTheHeadwordBelongsToTheTranslation", "world war 1",
     "World War 1 /wˈɜːld wˈɔː wˈɒn/ <n>\n1. verdenskrig\n", "World War 1 - 1. verdenskrig"},
    {"PlaceholderOfAPhraseStays", "pick something up", "pick <something> up\nvyzvednout\n",
     "pick <something> up - vyzvednout"},
    {"NoTranslations", "empty", "empty /ˈɛmpti/ <adj>\n   Synonym: {void}\n\n", "empty -"},
    {"EmptyHeadwordLineFallsBackToTheKey", "dash", "<n>\nPomlčka\n", "dash - Pomlčka"},
};

// Without this line the TEST_P body would run for no entry. The last argument supplies the test
// names, which googletest needs unique and made of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Shapes, EntryText, testing::ValuesIn(kCases), test_kit::CaseName());

// The note must be a whole word after another word: "n" alone stays, since nothing would be left,
// and "advent" is not taken for "adv". It may also stand before a closing bracket group, as in
// "specialise in sth v (specialize)", where the group survives. The "a" of "vitamin a" is no such
// note.
TEST(EnglishHeadword, LosesAWordClassNoteAtItsEnd) {
    const std::pair<const char*, const char*> cases[] = {
        {"budget n", "budget"},
        {"tolerable adj", "tolerable"},
        {"beloved fem", "beloved"},
        {"specialise in sth v (specialize)", "specialise in sth (specialize)"},
        {"n", "n"},
        {"vitamin a", "vitamin a"},
        {"an advent", "an advent"}};
    // All cases share one test, so the headword is streamed to tell which one failed. EXPECT_EQ
    // lets the remaining cases run after a mismatch.
    for (const auto& [headword, kept] : cases)
        EXPECT_EQ(WithoutTrailingWordClass(headword), kept) << headword;
}

TEST(OwnIndexKey, TellsTheHeadwordFromOtherForms) {
    const char* eat = "eat /ˈiːt/ (ate /ˈeɪt/ <>, eaten /ˈiːtən/ <>) <v>\nessen\n";
    EXPECT_TRUE(IsOwnIndexKey(eat, "eat"));
    // Being named in the entry is not enough: "ate" stands only among the forms in brackets.
    EXPECT_FALSE(IsOwnIndexKey(eat, "ate"));
    EXPECT_FALSE(IsOwnIndexKey("acute /ɐkjˈuːt/ (´)\nAkut\n", ""));
    // The comparison ignores case, as the key is in small letters where the headword has a
    // capital.
    EXPECT_TRUE(IsOwnIndexKey("Hortega cell /hˈɔːtɛɡə/\nZelle\n", "hortega cell"));
}

} // namespace
} // namespace quorvel::wordlist
