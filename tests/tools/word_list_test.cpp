// The rules that make a word list out of a dictionary and its reverse: what
// the reverse adds, which English it keeps, where a word's own line stands,
// and the order of a line's translations. Small dictionaries, whole output.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/whole_files.h"
#include "tests/tools/test_dictionary.h"
#include "tools/wordlist/conversion_error.h"
#include "tools/wordlist/parts_of_speech.h"
#include "tools/wordlist/wordlist_converter.h"

namespace quorvel::test_kit {
namespace {

struct ListCase {
    const char* name;
    std::vector<DictEntry> forward;
    std::vector<DictEntry> reverse;      // none: the forward dictionary alone
    bool reverseRanksOnly;               // as for German: ranking evidence, nothing merged
    std::vector<DictEntry> otherEnglish; // another pair's English-to-X dictionary
    const char* list;
};

// Test names instead of byte dumps in the output.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

// Inputs that turn the dictionary `forward` into dir/engxx.txt.
wordlist::ConversionInputs InputsFor(const ScratchFolder& dir, const DictFiles& forward) {
    wordlist::ConversionInputs inputs;
    inputs.indexPath = forward.index;
    inputs.dictPath = forward.data;
    inputs.outputPath = dir / "engxx.txt";
    return inputs;
}

// The entries of `often`, `times` over, then those of `once`: a dictionary
// that gives the first ones' translations more often.
std::vector<DictEntry> Repeated(int times, const std::vector<DictEntry>& often,
                                const std::vector<DictEntry>& once) {
    std::vector<DictEntry> entries;
    for (int i = 0; i < times; ++i)
        entries.insert(entries.end(), often.begin(), often.end());
    entries.insert(entries.end(), once.begin(), once.end());
    return entries;
}

class WordListRules : public testing::TestWithParam<ListCase> {};

TEST_P(WordListRules, GiveTheList) {
    const ListCase& c = GetParam();
    ScratchFolder dir;
    wordlist::ConversionInputs inputs = InputsFor(dir, WriteDictionary(dir.Path(), "eng-xx", c.forward));
    if (!c.reverse.empty()) {
        const DictFiles reverse = WriteDictionary(dir.Path(), "xx-eng", c.reverse);
        (c.reverseRanksOnly ? inputs.evidenceIndexPath : inputs.reverseIndexPath) = reverse.index;
        (c.reverseRanksOnly ? inputs.evidenceDictPath : inputs.reverseDictPath) = reverse.data;
    }
    if (!c.otherEnglish.empty())
        inputs.englishIndexPaths.push_back(WriteDictionary(dir.Path(), "eng-yy", c.otherEnglish).index);
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engxx.txt"), c.list);
}

const ListCase kCases[] = {
    {"APhraseKeptUnderItsFirstWordStaysOnItsOwnLine",
     {{"hand", "hand /hˈand/\nhandväska\n"},
      {"hand", "hand /hænd/\n1. arbetare\n2. hand\n"},
      {"time", "time /tˈaɪm/\ntidtabell\n"},
      {"time", "time /taim/\n1. gång\n2. tid\n"},
      {"good", "good /ɡˈʊd/\navsked\n"},
      {"good", "good /gud/\nbra, god\n"},
      {"night", "night /nˈaɪt/\nnattlinne\n"},
      {"night", "night /nait/\nnatt\n"},
      {"water", "water /ˈwɔːtə/ <n>\nvatten\n"},
      {"water", "water /ˈwɔːtə/ <v>\nvattna\n"}},
     {{"handväska", "handväska /hˈandvəskˌa/\nhand‐bag\n"},
      {"arbetare", "arbetare /ˈarbeːtˌarə/\nhand, worker\n"},
      {"tidtabell", "tidtabell /tˌiːdtabˈɛl/\nschedule, time‐table\n"},
      {"gång", "gång /ɡɔŋ/\n1. occasion, time\n"},
      {"avsked", "avsked /ˈɑːfˌɧeːd/\nfarewell, good‐bye\n"},
      // No dictionary has "night-shirt" as a headword: it stays.
      {"nattlinne", "nattlinne /nˈatlɪnə/\nnight‐shirt\n"},
      // An entry with its part of speech is one of the word's own.
      {"vattna", "vattna /vˈatna/\nwater‐bottle\n"}},
     false,
     {{"handbag", "handbag /hˈændbæɡ/\nHandtasche\n"},
      {"time-table", "time-table /tˈaɪmteɪbəl/\nFahrplan\n"},
      {"good-bye", "good-bye /ɡʊdbˈaɪ/\nAbschied\n"},
      {"water-bottle", "water-bottle /wˈɔːtəbɒtəl/\nFeldflasche\n"}},
     "good - bra, god\n"
     "good-bye - avsked\n"
     "hand - arbetare, hand\n"
     "night - nattlinne, natt\n"
     "time - gång, tid\n"
     "time-table - tidtabell\n"
     "water - vatten, vattna\n"
     "water-bottle - vattna\n"},
    {"AWordsOnlyEntryCanBeAPhraseKeptUnderItsFirstWord",
     {{"book", "book /bˈʊk/\nbokförare, bokhållare\n"}},
     {{"bokhållare", "bokhållare /bˈuːkhɔlˌarə/\nbook‐keeper\n"}, {"bok", "bok /bˈuːk/\nbook\n"}},
     false,
     {{"book-keeper", "book-keeper /bˈʊkkiːpə/\nBuchhalter\n"}},
     "book - bok\n"
     "book-keeper - bokhållare\n"},
    {"ReverseTranslationsJoinTheirHeadwordOnceEach",
     {{"house", "house /haʊs/\nhus\n"}, {"water", "water /ˈwɔːtə/\nvand\n"}},
     {{"hus", "hus /huːs/ <n>\nhouse, home\n"},
      {"vand", "vand /van/ <n, masc>\nwater\n"},
      {"hjem", "hjem /jɛm/\nhome\n"}},
     false,
     {{"home", "home /həʊm/\nkoti\n"}},
     // "hjem" gives "home" first, "hus" only second: "hjem" ranks first.
     "home - hjem, hus\n"
     "house - hus\n"
     "water - vand\n"},
    {"OnlyEnglishWordsBecomeHeadwords",
     {{"go", "go /ɡəʊ/\ngå\n"},
      {"apple", "apple /ˈæpəl/\næble\n"},
      {"green", "green /ɡriːn/\ngrøn\n"},
      {"breath", "breath /breθ/\nånde\n"}},
     {{"gå", "gå /ɡɔ/\nto go\n"},
      {"grønt æble", "grønt æble\ngreen apple\n"},
      {"åndenød", "åndenød\nshortnessofbreath\n"},
      {"træthed", "træthed\na feeling of being very tired\n"},
      {"Albertsøen", "Albertsøen\nLakeAlbert\n"},
      {"løs", "-løs\n-less\n"}},
     false,
     {},
     "-less - -løs\n"
     "apple - æble\n"
     "breath - ånde\n"
     "go - gå\n"
     "green - grøn\n"
     "green apple - grønt æble\n"},
    {"OwnLineComesFirstAndTakesTheVerbSenses",
     {{"farm", "farm‐ /fɑːm/\nagrarien\n"},
      {"farm", "farm /fɑːm/\nferme\n"},
      {"take", "take! /tˈeɪk/\nnimm!\n"},
      {"take", "take /tˈeɪk/\nAnsicht <fem>\n"},
      {"take", "take /tˈeɪk/ (took /tˈʊk/ <>, taken /tˈeɪkən/ <>) <v>\nwegnehmen\n"},
      {"take a break", "take a break /tˈeɪk/\nrasten\n"},
      {"take sth", "take sth. /tˈeɪk/ (took /tˈʊk/ <>, taken /tˈeɪkən/ <>)\netw. nehmen\n"
                   " see: {taking}, {taken}, {you take}, {he/she takes}\n"},
      {"takeoff", "take-off /tˈeɪkɒf/\nAbflug <masc>\n"}},
     {},
     false,
     {},
     "farm - ferme\n"
     "farm- - agrarien\n"
     "take (took, taken) - etw. nehmen, Ansicht {f}, wegnehmen\n"
     "take a break - rasten\n"
     "take! - nimm!\n"
     "take-off - Abflug {m}\n"},
    {"AVerbOnlyWithItsObjectGetsItsBareLine",
     {{"campaign against", "campaign against sb./sth. /kæmpˈeɪn/\ngegen jdn./etw. zu Felde ziehen\n"},
      {"forgive", "forgive sb. (for) sth. /fəɡˈɪv/\njdm. etw. nachsehen\n"},
      {"forgive",
       "forgive sb. sth. /fəɡˈɪv/ (forgave /fəɡˈeɪv/ <>, forgiven /fəɡˈɪvən/ <>)\njdm. etw. verzeihen\n"},
      {"forgive", "forgive sb., to pardon sb. for sth. /fəɡˈɪv/\njdm. etw. vergeben\n"}},
     {},
     false,
     {},
     // A phrase keeps its object: without it, it reads cut.
     "campaign against sb./sth. - gegen jdn./etw. zu Felde ziehen\n"
     "forgive - jdm. etw. nachsehen, jdm. etw. verzeihen\n"
     "forgive sb., to pardon sb. for sth. - jdm. etw. vergeben\n"},
    {"TranslationsRankedByEvidenceRecurrenceAndLabels",
     {{"house", "house /hˈaʊs/\nGeschlecht <neut>, Familie <fem>, Haus <neut>\n"},
      {"time", "time /tˈaɪm/\nFrist <fem> [veraltet], Zeit <fem>\n"},
      {"today", "today /tədˈeɪ/\n[hovor] dneska, dnes\n"},
      {"glasses", "glasses /ɡlˈɑːsɪz/\n[coll.] Brille <fem>, Augengläser <pl>\n"},
      {"get", "get /ɡˈɛt/\nholen, bekommen\n"},
      {"get", "get /ɡˈɛt/\nbekommen, kriegen\n"},
      {"take", "take /tˈeɪk/\nAufnahme <fem> [photo.], Einstellung <fem>\n"},
      {"take", "take /tˈeɪk/\nAufnahme <fem>\n"},
      {"water regime",
       "water regime /wˈɔːtə/\nWasserhaushalt <masc> [envir.], Wasserhaushalt <masc> [bot.]\n"}},
     {{"haus", "Haus /hˈaʊs/ <neut, n, sg>\nhouse <n>\n      \"ein Haus bauen\"  - build a house\n"},
      {"geschlecht", "Geschlecht /ɡəʃlˈɛçt/ <neut, n, sg>\ngender <n>, house <n>\n"}},
     true,
     {},
     // A German [coll.] is the everyday word itself; a Czech [hovor] is the
     // colloquial variant of the standard word beside it. A label the
     // dictionary also leaves off the same word narrows nothing ("Aufnahme"),
     // the labels of two senses add up ("Wasserhaushalt").
     "get - bekommen, holen, kriegen\n"
     "glasses - Brille {f} [coll.], Augengläser {pl}\n"
     "house - Haus {n}, Geschlecht {n}, Familie {f}\n"
     "take - Aufnahme {f}, Einstellung {f}\n"
     "time - Zeit {f}, Frist {f} [veraltet]\n"
     "today - dnes, dneska [hovor]\n"
     "water regime - Wasserhaushalt {m} [envir.] [bot.]\n"},
    // A reflexive verb before its bare form where the reverse dictionary
    // gives the English word for it more surely: "souvenir" is a keepsake,
    // "se souvenir" to remember. Without that evidence the order stands
    // ("wash - laver, se laver").
    {"ReflexiveVerbBeforeABareFormOfAnotherSense",
     {{"remember", "remember\nsouvenir, se souvenir\n"},
      {"remember", "remember\nsouvenir\n"},
      {"wash", "wash\nlaver, se laver\n"},
      {"wash", "wash\nlaver\n"}},
     {{"se souvenir", "se souvenir\nremember\n"},
      {"souvenir", "souvenir\nkeepsake, memory\n"},
      {"laver", "laver\nwash\n"}},
     true,
     {},
     "remember - se souvenir, souvenir\n"
     "wash - laver, se laver\n"},
    {"CommonWordsFirstDatedAndDerivedOnesAfter",
     {{"see", "see /siː/\n1. bezorgd zijn\n2. zien\n"},
      {"show", "show /ʃəʊ/\nlaten zien\n"},
      {"foresee", "foresee /fɔːˈsiː/\nvooruit zien\n"},
      {"school", "school /skuːl/\nleerschool, school\n"},
      {"information", "information /ˌɪnfəˈmeɪʃən/\ninfo, information\n"},
      {"give", "give /ɡɪv/\ndáti, dát\n"},
      {"pull", "pull /pʊl/\ntrek, trekken\n"},
      {"draw", "draw /drɔː/\nnaar zich trekken\n"},
      {"drag", "drag /dræɡ/\nmee trekken\n"}},
     {},
     false,
     {},
     // "zien" turns up in three lines, "bezorgd zijn" in one; "dáti" is the
     // dated form of "dát"; "leerschool" a compound of "school", but
     // "information" no compound of "info", its clipping, and "trekken",
     // in more lines than "trek", its infinitive with the consonant doubled.
     "drag - mee trekken\n"
     "draw - naar zich trekken\n"
     "foresee - vooruit zien\n"
     "give - dát, dáti\n"
     "information - information, info\n"
     "pull - trekken, trek\n"
     "school - school, leerschool\n"
     "see - zien, bezorgd zijn\n"
     "show - laten zien\n"},
    {"ReversePhrasesCutToTheirFirstWordStayOut",
     {{"paper", "paper /ˈpeɪpə/\ncarta\n"}},
     // Further entries of "carta" and "ufficio" are phrases kept under their
     // first word ("carta assorbente", "ufficio di collocamento"): a phrase
     // whose last word's line has the word, and an entry of phrases only,
     // give no line. A single word of such an entry still does.
     {{"carta", "carta /kˈarta/\npaper\n"},
      {"carta", "carta /kˈarta/\nblotter, blotting paper\n"},
      {"ufficio", "ufficio /ʊffˈitʃo/\noffice\n"},
      {"ufficio", "ufficio /ʊffˈitʃo/\nlabour exchange, labor exchange\n"}},
     false,
     {{"blotter", "blotter\nx\n"},
      {"blotting paper", "blotting paper\nx\n"},
      {"office", "office\nx\n"},
      {"labour exchange", "labour exchange\nx\n"}},
     "blotter - carta\n"
     "office - ufficio\n"
     "paper - carta\n"},
    {"RunTogetherRepeatOfASpacedTranslationGoes",
     {{"take", "take /teik/\n1. tackajatill\n2. fatta, ta\n"}},
     {{"tacka ja till", "tacka ja till\ntake\n"}},
     false,
     {},
     "take - tacka ja till, fatta, ta\n"},
    // The phrase in the reverse dictionary or another line is enough; a
    // line keeps its last word, and two words run together may be a
    // compound of their own.
    {"RunTogetherPhraseOfAnotherEntryGoes",
     {{"mountaineering", "mountaineering /mauntiniəriŋbuːt/\nmontañismo, botademontaña\n"},
      {"razor", "razor /reizə/\nhojadeafeitar\n"},
      {"to", "to /tuː/\na, porlaizquierda\n"},
      {"left", "left /left/\nizquierda, por la izquierda\n"},
      {"promising", "promising /prɒmɪsɪŋ/\nvielversprechend, hoffnungsvoll\n"},
      {"hopeful", "hopeful /həʊpfʊl/\nviel versprechend\n"}},
     {{"bota de montaña", "bota de montaña\nmountaineeringboot\n"},
      {"hoja de afeitar", "hoja de afeitar\nrazorblade\n"}},
     false,
     {},
     "hopeful - viel versprechend\n"
     "left - izquierda, por la izquierda\n"
     "mountaineering - montañismo\n"
     "promising - vielversprechend, hoffnungsvoll\n"
     "razor - hojadeafeitar\n"
     "to - a\n"},
};

INSTANTIATE_TEST_SUITE_P(Rules, WordListRules, testing::ValuesIn(kCases), CaseName());

// A translation whose entries the dictionary tags with another part of speech
// than WordNet counts for most of the English word's senses ranks after the
// others: "see" is mostly a verb, "sídlo" a bishop's see.
TEST(WordListRanking, PartOfSpeechOfTheEnglishWordFirst) {
    ScratchFolder dir;
    const DictFiles forward =
        WriteDictionary(dir.Path(), "eng-xx", {{"see", "see <n>\nsídlo\n"}, {"see", "see\nvidět\n"}});
    WriteWholeFile(dir / "cntlist.rev", "see%2:39:00:: 1 50\nsee%1:15:00:: 2 1\n");
    wordlist::ConversionInputs inputs = InputsFor(dir, forward);
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engxx.txt"), "see - sídlo, vidět\n");
    inputs.wordnetCountsPath = dir / "cntlist.rev";
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engxx.txt"), "see - vidět, sídlo\n");
}

// A translation marked a noun by its gender tag or by the generator of the
// list's language ranks after the others where WordNet counts the English
// word mostly a verb or adjective: "wet" is "nass", not "Schlappschwanz"
// (a wimp); Dutch "buy" is "kopen", not "koop".
TEST(WordListRanking, NounsMarkedByGenderOrGeneratorAfterForAVerb) {
    ScratchFolder dir;
    const DictFiles forward = WriteDictionary(dir.Path(), "eng-xx",
                                              {{"wet", "wet\nSchlappschwanz <masc>\n"},
                                               {"wet", "wet\nSchlappschwanz <masc>\n"},
                                               {"wet", "wet\nnass\n"},
                                               {"buy", "buy\nkoop\n"},
                                               {"buy", "buy\nkoop\n"},
                                               {"buy", "buy\nkopen\n"}});
    WriteWholeFile(dir / "cntlist.rev", "wet%3:00:01:: 1 30\nbuy%2:40:00:: 1 50\n");
    WriteWholeFile(dir / "x.autogen.att",
                   ApertiumSection({{"koop<n><m><sg>", "koop"}, {"kopen<vblex><inf>", "kopen"}}));
    wordlist::ConversionInputs inputs = InputsFor(dir, forward);
    inputs.genderGeneratorPaths.push_back(dir / "x.autogen.att");
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engxx.txt"), "buy - koop {m}, kopen\nwet - Schlappschwanz {m}, nass\n");
    inputs.wordnetCountsPath = dir / "cntlist.rev";
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engxx.txt"), "buy - kopen, koop {m}\nwet - nass, Schlappschwanz {m}\n");
}

// Where WordNet counts the English word mostly one part of speech, a
// translation that its own entries (a tag, a gender, a German object
// marker) give only another comes after the best one that may be of it,
// however many entries give it, and after the first three where the line
// has as many: "towel" is "Handtuch", not "abtrocknen"; "wet" is "nass". Adverbs pass ("today": "dnes"), and
// a tag of another line does not count ("bygge", tagged a noun under "building").
TEST(WordListRanking, MainPartOfSpeechBeforeAnyNumberOfEntries) {
    ScratchFolder dir;
    const DictFiles forward = WriteDictionary(dir.Path(), "eng-xx",
                                              Repeated(4,
                                                       {{"towel", "towel <v>\nabtrocknen\n"},
                                                        {"wet", "wet\nSchlappschwanz <masc>\n"},
                                                        {"blanket", "blanket\netw. unterdrücken\n"},
                                                        {"today", "today <adv>\ndnes\n"},
                                                        {"build", "build\nbygge\n"}},
                                                       {{"towel", "towel\nHandtuch <neut>\n"},
                                                        {"wet", "wet\nnass\n"},
                                                        {"blanket", "blanket\nDecke <fem>\n"},
                                                        {"blanket", "blanket\nPlane <fem>, Tuch <neut>\n"},
                                                        {"today", "today\ndneska\n"},
                                                        {"build", "build\nsnekre\n"},
                                                        {"building", "building <n>\nbygge\n"}}));
    WriteWholeFile(dir / "cntlist.rev",
                   "towel%1:06:00:: 1 6\nwet%3:00:01:: 1 23\nwet%1:26:00:: 1 1\n"
                   "blanket%1:06:00:: 1 23\ntoday%1:28:00:: 1 20\nbuild%2:36:00:: 1 139\n");
    wordlist::ConversionInputs inputs = InputsFor(dir, forward);
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engxx.txt"),
              "blanket - etw. unterdrücken, Decke {f}, Plane {f}, Tuch {n}\n"
              "build - bygge, snekre\n"
              "building - bygge\n"
              "today - dnes, dneska\n"
              "towel - abtrocknen, Handtuch {n}\n"
              "wet - Schlappschwanz {m}, nass\n");
    inputs.wordnetCountsPath = dir / "cntlist.rev";
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engxx.txt"),
              "blanket - Decke {f}, Plane {f}, Tuch {n}, etw. unterdrücken\n"
              "build - bygge, snekre\n"
              "building - bygge\n"
              "today - dnes, dneska\n"
              "towel - Handtuch {n}, abtrocknen\n"
              "wet - nass, Schlappschwanz {m}\n");
}

// For an English adjective, an adverb made of an adjective of the line
// comes right after it where it ranked above ("deep - hluboký, hluboko"),
// and stays where it ranked below ("hot - horký, teplý, horko").
TEST(WordListRanking, AdjectiveBeforeTheAdverbMadeOfIt) {
    ScratchFolder dir;
    const DictFiles forward =
        WriteDictionary(dir.Path(), "eng-xx",
                        Repeated(3, {{"deep", "deep\nhluboko\n"}, {"hot", "hot\nhorký\n"}},
                                 {{"deep", "deep\nhluboký\n"},
                                  {"hot", "hot\nteplý\n"},
                                  {"hot", "hot\nteplý\n"},
                                  {"hot", "hot\nhorko\n"}}));
    WriteWholeFile(dir / "cntlist.rev", "deep%3:00:01:: 1 9\nhot%3:00:01:: 1 9\n");
    wordlist::ConversionInputs inputs = InputsFor(dir, forward);
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engxx.txt"), "deep - hluboko, hluboký\nhot - horký, teplý, horko\n");
    inputs.wordnetCountsPath = dir / "cntlist.rev";
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engxx.txt"), "deep - hluboký, hluboko\nhot - horký, teplý, horko\n");
}

// A verb with its reflexive pronoun is a verb, whatever its entries' tags
// say: for the noun "toy", "hračka" before "hrát si" (to play), and for the
// adjective "sour", "aigre" before "s'aigrir".
TEST(WordListRanking, ReflexiveVerbsAreVerbs) {
    ScratchFolder dir;
    const DictFiles forward =
        WriteDictionary(dir.Path(), "eng-xx",
                        Repeated(3, {{"toy", "toy\nhrát si\n"}, {"sour", "sour\ns'aigrir\n"}},
                                 {{"toy", "toy\nhračka\n"}, {"sour", "sour\naigre\n"}}));
    WriteWholeFile(dir / "cntlist.rev", "toy%1:06:00:: 1 9\nsour%3:00:00:: 1 9\n");
    wordlist::ConversionInputs inputs = InputsFor(dir, forward);
    inputs.wordnetCountsPath = dir / "cntlist.rev";
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engxx.txt"), "sour - aigre, s'aigrir\ntoy - hračka, hrát si\n");
}

// In a language that writes its nouns with a capital, the last word of a
// translation tells a noun from the rest: "carpet" is "Teppich", not
// "heruntermachen" (to tear a strip off) nor "zur Schnecke machen"; "wash"
// is "waschen", not "aquatische Erosion". A word in small letters may be an
// adverb, which the English word may also be: "today" stays "heute".
TEST(WordListRanking, CapitalisedNounsTellTheirPartOfSpeech) {
    ScratchFolder dir;
    const DictFiles forward = WriteDictionary(
        dir.Path(), "eng-xx",
        Repeated(
            3,
            {{"carpet", "carpet\nheruntermachen, zur Schnecke machen\n"},
             {"wash", "wash\naquatische Erosion\n"},
             {"today", "today\nheute\n"}},
            {{"carpet", "carpet\nTeppich\n"}, {"wash", "wash\nwaschen\n"}, {"today", "today\nHeute\n"}}));
    WriteWholeFile(dir / "cntlist.rev", "carpet%1:06:00:: 1 9\nwash%2:35:00:: 1 30\n"
                                        "today%1:28:00:: 1 20\ntoday%4:02:00:: 1 5\n");
    wordlist::ConversionInputs inputs = InputsFor(dir, forward);
    inputs.wordnetCountsPath = dir / "cntlist.rev";
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engxx.txt"), "carpet - heruntermachen, zur Schnecke machen, Teppich\n"
                                                "today - heute, Heute\n"
                                                "wash - aquatische Erosion, waschen\n");
    inputs.capitalisedNouns = true;
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engxx.txt"), "carpet - Teppich, heruntermachen, zur Schnecke machen\n"
                                                "today - heute, Heute\n"
                                                "wash - waschen, aquatische Erosion\n");
}

// The same verb with fewer object markers takes the place of the best of
// them ("etw. tragen" before "jdn./etw. tragen"), unless it bears a label
// the other lacks ("haben [ugs.]"); a German participle or third person
// comes after the infinitive ("verletzt" after "jdn. verletzen"). A word
// in lower case stands for the same with a capital and no gender, a slip
// ("špinavý", "Špinavý"), not for a German noun ("Essen {n}", "essen").
TEST(WordListRanking, PlainestSpellingFirst) {
    ScratchFolder dir;
    const DictFiles forward = WriteDictionary(dir.Path(), "eng-xx",
                                              Repeated(3,
                                                       {{"carry", "carry\njdn./etw. tragen\n"},
                                                        {"have", "have\netw. haben\n"},
                                                        {"hurt", "hurt\nverletzt\n"},
                                                        {"boil", "boil\nkocht\n"},
                                                        {"dirty", "dirty\nŠpinavý\n"},
                                                        {"eat", "eat\nEssen <neut>\n"}},
                                                       {{"carry", "carry\netw. tragen\n"},
                                                        {"have", "have\nhaben [ugs.]\n"},
                                                        {"hurt", "hurt\njdn. verletzen\n"},
                                                        {"boil", "boil\nkochen\n"},
                                                        {"dirty", "dirty\nšpinavý\n"},
                                                        {"eat", "eat\nessen\n"}}));
    wordlist::ConversionInputs inputs = InputsFor(dir, forward);
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engxx.txt"), "boil - kochen, kocht\n"
                                                "carry - etw. tragen, jdn./etw. tragen\n"
                                                "dirty - špinavý, Špinavý\n"
                                                "eat - Essen {n}, essen\n"
                                                "have - etw. haben, haben [ugs.]\n"
                                                "hurt - jdn. verletzen, verletzt\n");
}

// An entry's first translation is its sense's usual word: of translations
// that say as much otherwise, "Lampe" comes before "Licht", which its entry
// gives after a synonym;
// not where the entry numbers its senses in no particular order ("send:
// 1. tehdä, bring to a certain condition; 2. lähettää").
TEST(WordListRanking, FirstTranslationOfAnEntryFirst) {
    ScratchFolder dir;
    const DictFiles forward =
        WriteDictionary(dir.Path(), "eng-xx",
                        {{"lamp", "lamp\nLeuchte, Licht\n"},
                         {"lamp", "lamp\nLampe\n"},
                         {"send", "send <v>\n1. tehdä\nbring to a certain condition\n2. lähettää\nmake go\n"},
                         {"send", "send <v>\n1. tehdä\nbring to a certain condition\n"},
                         {"send", "send\nlähettää, postittaa\n"}});
    wordlist::ConversionInputs inputs = InputsFor(dir, forward);
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engxx.txt"),
              "lamp - Leuchte, Lampe, Licht\nsend - lähettää, tehdä, postittaa\n");
}

// What a reader gets: labels after the item they label, no footnote marks
// (and an item once when that makes two alike) or escaped quotes, and of
// two spellings that differ only by accents, the one the language's
// generator does not know left out ("accélerer"); an unknown variant stays
// where the generator knows neither ("idé", "ide"). In a language that
// writes them apart, a preposition run together with a noun ("encasa") goes
// too, but not a word it makes with another verb ("entretenir"), and so
// does one between two words ("barcoderemos"), a line of it alone
// whole, but not a learned compound ("fotodegradación"); so does a phrase
// that another item writes with its blanks ("rábanopicante" of "rábano
// picante"), but not a word the generator knows ("sino" of "si no").
TEST(WordListRanking, ItemsReadCleanly) {
    ScratchFolder dir;
    const DictFiles forward = WriteDictionary(dir.Path(), "eng-xx",
                                              {{"wimp", "wimp\n[Br.] [coll.] Weichei <neut>\n"},
                                               {"be", "be\nvara, vara¹\n"},
                                               {"laugh", "laugh\nvelká zábava (\\\"sud\\\")\n"},
                                               {"accelerate", "accelerate\naccélérer, accélerer\n"},
                                               {"idea", "idea\nidé, ide\n"},
                                               {"at home", "at home\nen casa, encasa\n"},
                                               {"at", "at\nen, encasa, entretenir\n"},
                                               {"rowing boat", "rowing boat\nbote, barcoderemos\n"},
                                               {"busstop", "busstop\nparadadeautobús\n"},
                                               {"photodegradation", "photodegradation\nfotodegradación\n"},
                                               {"horse", "horse\ncaballo, rábanopicante\n"},
                                               {"horseradish", "horseradish\nrábano picante\n"},
                                               {"but", "but\npero, sino\n"},
                                               {"if not", "if not\nsi no\n"}});
    WriteWholeFile(dir / "x.autogen.att", ApertiumSection({{"accélérer<vblex><inf>", "accélérer"},
                                                           {"en<pr>", "en"},
                                                           {"de<pr>", "de"},
                                                           {"barco<n><m><sg>", "barco"},
                                                           {"remo<n><m><sg>", "remo"},
                                                           {"parada<n><f><sg>", "parada"},
                                                           {"autobús<n><m><sg>", "autobús"},
                                                           {"foto<n><f><sg>", "foto"},
                                                           {"gradación<n><f><sg>", "gradación"},
                                                           {"entre<pr>", "entre"},
                                                           {"casa<n><f><sg>", "casa"},
                                                           {"tenir<vblex><inf>", "tenir"},
                                                           {"sino<cnjcoo>", "sino"}}));
    wordlist::ConversionInputs inputs = InputsFor(dir, forward);
    inputs.genderGeneratorPaths.push_back(dir / "x.autogen.att");
    inputs.spacedPhrases = true;
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engxx.txt"), "accelerate - accélérer\n"
                                                "at - en, entretenir\n"
                                                "at home - en casa\n"
                                                "be - vara\n"
                                                "but - pero, sino\n"
                                                "horse - caballo\n"
                                                "horseradish - rábano picante\n"
                                                "idea - idé, ide\n"
                                                "if not - si no\n"
                                                "laugh - velká zábava (\"sud\")\n"
                                                "photodegradation - fotodegradación\n"
                                                "rowing boat - bote\n"
                                                "wimp - Weichei {n} [Br.] [coll.]\n");
}

// The main sense of a word is no special field's: its first translation
// loses its field labels ("animal - Tier", not "Tier [zool.]"), but keeps
// its labels of region or register, and a further sense keeps its field.
// A label still tells the same word of another sense apart ("Leiter"), and
// a phrase may be a field's own.
TEST(WordListRanking, TheMainSenseNeedsNoFieldLabel) {
    ScratchFolder dir;
    const DictFiles forward = WriteDictionary(
        dir.Path(), "eng-xx",
        {{"animal", "animal\nTier <neut> [zool.]\n      \"ein Tier\"  - an animal\n"},
         {"cheese", "cheese\nKäse <masc> [cook.]\n      \"Käse essen\"  - eat cheese\n"},
         {"cheese", "cheese\nzylindrische Spule <fem> [textil.]\n"},
         {"lift", "lift\nAufzug <masc> [Br.] [techn.]\n"},
         {"conductor", "conductor\nLeiter <masc> [electr.]\n      \"ein Leiter\"  - a conductor\n"
                       "      \"guter Leiter\"  - good conductor\n"
                       "      \"Leiter aus Kupfer\"  - copper conductor\n"},
         {"conductor", "conductor\nLeiter <fem>\n"},
         {"blood sugar", "blood sugar\nBlutzucker <masc> [med.]\n"}});
    wordlist::ConversionInputs inputs = InputsFor(dir, forward);
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engxx.txt"), "animal - Tier {n}\n"
                                                "blood sugar - Blutzucker {m} [med.]\n"
                                                "cheese - Käse {m}, zylindrische Spule {f} [textil.]\n"
                                                "conductor - Leiter {m} [electr.], Leiter {f}\n"
                                                "lift - Aufzug {m} [Br.]\n");
}

// Where the generator knows the language's words well, of two one-word
// items one letter apart before a shared ending, the one it does not know
// is a slip of the keyboard ("abrévation", "intermédaire"); words that
// differ at their end are a word's forms ("casado", "casada"), and short
// words one letter apart mostly two words. Elsewhere, a word the generator
// lacks may be a word of its own, and stays.
TEST(WordListRanking, KeyboardSlipsBesideTheWordGo) {
    ScratchFolder dir;
    const DictFiles forward = WriteDictionary(dir.Path(), "eng-xx",
                                              {{"abbreviation", "abbreviation\nabréviation, abrévation\n"},
                                               {"mediation", "mediation\nintermédaire, intermédiaire\n"},
                                               {"married", "married\ncasado, casada\n"},
                                               {"cheap", "cheap\nbarato, barata\n"},
                                               {"thing", "thing\ncosa, casa\n"}});
    WriteWholeFile(dir / "x.autogen.att", ApertiumSection({{"abréviation<n><f><sg>", "abréviation"},
                                                           {"intermédiaire<n><m><sg>", "intermédiaire"},
                                                           {"casado<adj><m><sg>", "casado"},
                                                           {"barato<adj><m><sg>", "barato"},
                                                           {"cosa<n><f><sg>", "cosa"}}));
    wordlist::ConversionInputs inputs = InputsFor(dir, forward);
    inputs.genderGeneratorPaths.push_back(dir / "x.autogen.att");
    wordlist::ConvertDictionary(inputs);
    const std::string kept = ReadWholeFile(dir / "engxx.txt");
    EXPECT_NE(kept.find("abrévation"), std::string::npos) << kept;
    inputs.keyboardSlips = true;
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engxx.txt"), "abbreviation - abréviation {f}\n"
                                                "cheap - barato, barata\n"
                                                "married - casado, casada\n"
                                                "mediation - intermédiaire {m}\n"
                                                "thing - cosa {f}, casa\n");
}

// The project's table of everyday words decides what leads a line, in its
// order ("wet - mokrý" before the dictionary's "vlhký"), adds a translation
// or a line the dictionaries lack ("thirsty"), and gives its nouns' genders
// ("bok {f}"); where it tags a noun, an item with another gender is another
// word ("Band {m}", a volume, for "ribbon"), and a gender that a generator
// contradicts is left out ("casa"). An item it names as wrong leaves the
// line ("house - cámara", a camera, from "chamber"), also where it gives
// the word no everyday translation ("hand - handväska"). A word it gives twice
// (noun and verb alike) keeps its first place.
TEST(WordListRanking, TheEverydayTableLeadsItsLines) {
    ScratchFolder dir;
    const DictFiles forward = WriteDictionary(dir.Path(), "eng-xx",
                                              {{"wet", "wet\nvlhký, pomočit, mokrý\n"},
                                               {"wet", "wet\nvlhký\n"},
                                               {"sick", "sick\nslabý, nemocný, chorý\n"},
                                               {"book", "book\nbestille, bok\n"},
                                               {"ribbon", "ribbon\nBand {m}, Schleife {f}\n"},
                                               {"house", "house\ncasa, domicilio, cámara\n"},
                                               {"hair", "hair\npoil {m}\n"},
                                               {"damage", "damage\nødelegge, skade\n"},
                                               {"hand", "hand\nhand, handväska\n"}});
    WriteWholeFile(dir / "x.autogen.att", ApertiumSection({{"casa<n><m><sg>", "casa"}}));
    WriteWholeFile(dir / "everyday.tsv", "# english\teveryday translations\n"
                                         "wet\tmokrý\n"
                                         "sick\tnemocný, chorý\n"
                                         "thirsty\tžíznivý\n"
                                         "book\tbok {f}\n"
                                         "ribbon\tBand {n}\n"
                                         "house\tcasa {f}\tcámara [cine]\n"
                                         "hair\tcheveux {m} {pl}, poil {m}\n"
                                         "damage\tskade {n}, ødelegge, skade\n"
                                         "hand\t\thandväska\n"
                                         "unknown\t\n");
    wordlist::ConversionInputs inputs = InputsFor(dir, forward);
    inputs.genderGeneratorPaths.push_back(dir / "x.autogen.att");
    inputs.everydayPath = dir / "everyday.tsv";
    const wordlist::ListCounts counts = wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engxx.txt"), "book - bok {f}, bestille\n"
                                                "damage - skade {n}, ødelegge\n"
                                                "hair - cheveux {m} {pl}, poil {m}\n"
                                                "hand - hand\n"
                                                "house - casa, domicilio\n"
                                                "ribbon - Band {n}, Band {m}, Schleife {f}\n"
                                                "sick - nemocný, chorý, slabý\n"
                                                "thirsty - žíznivý\n"
                                                "wet - mokrý, vlhký, pomočit\n");
    EXPECT_EQ(counts.everydayLines, 1u);
    EXPECT_EQ(counts.everydayTranslations, 3u); // žíznivý, Band {n}, cheveux
    EXPECT_EQ(counts.everydayDropped, 2u);      // cámara, handväska
}

// A table line the converter cannot read as meant stops it, naming the line.
TEST(WordListRanking, AFaultyEverydayLineNamesItself) {
    ScratchFolder dir;
    const DictFiles forward = WriteDictionary(dir.Path(), "eng-xx", {{"wet", "wet\nmokrý\n"}});
    for (const char* line : {"wet mokrý", "wet\tmokrý, vlhký, zmoklý, promoklý", "wet\tmokrý [ugs.]",
                             "wet\tmokrý (hodně)", "wet\tmokrý {x}", "wet\tmokrý {pl} {m}", "wet\tmokrý, ",
                             "wet\tmokrý\tmokrý", "wet\tmokrý\t", "\tmokrý"}) {
        WriteWholeFile(dir / "everyday.tsv", std::string("# table\n") + line + "\n");
        wordlist::ConversionInputs inputs = InputsFor(dir, forward);
        inputs.everydayPath = dir / "everyday.tsv";
        try {
            wordlist::ConvertDictionary(inputs);
            ADD_FAILURE() << "read: " << line;
        } catch (const wordlist::ConversionError& e) {
            EXPECT_NE(std::string(e.what()).find("everyday.tsv:2:"), std::string::npos) << e.what();
        }
    }
}

// A colloquial, figurative or rare sense that the other signals rank above
// every plain one comes right after the best of them: "cook" is "kochen"
// before "fälschen" (cook the books); on a tie the dictionary's order stands
// (German marks "Brille" [coll.]). A label of a field does not say so
// ("Vorsitz [adm.]" stays before "Stuhl", where its field label then goes).
TEST(WordListRanking, ColloquialAndFigurativeSensesAfterAPlainOne) {
    ScratchFolder dir;
    const DictFiles forward = WriteDictionary(dir.Path(), "eng-xx",
                                              {{"cook", "cook\nfälschen [ugs.]\n"},
                                               {"cook", "cook\nfälschen [ugs.]\n"},
                                               {"cook", "cook\nfrisieren [fig.]\n"},
                                               {"cook", "cook\nfrisieren [fig.]\n"},
                                               {"cook", "cook\nfrisieren [fig.]\n"},
                                               {"cook", "cook\nkochen\n"},
                                               {"chair", "chair\nVorsitz [adm.]\n"},
                                               {"chair", "chair\nVorsitz [adm.]\n"},
                                               {"chair", "chair\nVorsitz [adm.]\n"},
                                               {"chair", "chair\nStuhl\n"}});
    wordlist::ConversionInputs inputs = InputsFor(dir, forward);
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engxx.txt"),
              "chair - Vorsitz, Stuhl\ncook - kochen, fälschen [ugs.], frisieren [fig.]\n");
}

// Where the dictionary tags a word in one entry, its untagged entries are of
// the same part of speech: "hlavní" (main) is an adjective under "key" too.
// Adverbs pass, as for tags of the entry itself: a particle's translations
// carry stray tags ("thus <n>: tak").
TEST(WordListRanking, PartOfSpeechOfAWordTaggedElsewhere) {
    ScratchFolder dir;
    const DictFiles forward = WriteDictionary(dir.Path(), "eng-xx",
                                              {{"key", "key\nhlavní\n"},
                                               {"key", "key\nhlavní\n"},
                                               {"key", "key\nklíč\n"},
                                               {"main", "main <adj>\nhlavní\n"},
                                               {"so", "so\ntak\n"},
                                               {"so", "so\ntak\n"},
                                               {"so", "so\ntedy\n"},
                                               {"thus", "thus <n>\ntak\n"}});
    WriteWholeFile(dir / "cntlist.rev", "key%1:06:00:: 1 50\nmain%3:00:00:: 1 20\nso%4:02:00:: 1 50\n");
    wordlist::ConversionInputs inputs = InputsFor(dir, forward);
    inputs.wordnetCountsPath = dir / "cntlist.rev";
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engxx.txt"),
              "key - klíč, hlavní\nmain - hlavní\nso - tak, tedy\nthus - tak\n");
}

// Where the dictionary's order says nothing, the common word of running
// text comes first: "vidět", not the cross-reference "viz" (see).
TEST(WordListRanking, CommonWordOfTheLanguageFirst) {
    ScratchFolder dir;
    const DictFiles forward =
        WriteDictionary(dir.Path(), "eng-xx", {{"see", "see\nviz\n"}, {"see", "see\nvidět\n"}});
    WriteWholeFile(dir / "text1", "Nic nevidět, viz níže.\n");
    WriteWholeFile(dir / "text2", "Vidět je víc než slyšet; vidět, vidět!\n");
    wordlist::ConversionInputs inputs = InputsFor(dir, forward);
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engxx.txt"), "see - viz, vidět\n");
    inputs.corpusPaths = {dir / "text1", dir / "text2"};
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engxx.txt"), "see - vidět, viz\n");
}

TEST(WordListRanking, PartsOfSpeechOfAnEntrysHeadwordLine) {
    EXPECT_EQ(wordlist::PartsOfSpeechOfEntry("big <adj>\nvelký\n"), wordlist::kAdjective);
    EXPECT_EQ(wordlist::PartsOfSpeechOfEntry("glasses <n, pl>\nbrýle\n"), wordlist::kNoun);
    EXPECT_EQ(wordlist::PartsOfSpeechOfEntry("fast /fɑːst/ <adj> <adv>\nrychlý\n"),
              wordlist::kAdjective | wordlist::kAdverb);
    EXPECT_EQ(wordlist::PartsOfSpeechOfEntry("see\nvidět <n>\n"), 0);
}

// The English of other dictionaries, collected once into a file, keeps the
// same reverse translations as those dictionaries' indexes do.
TEST(EnglishWords, FileKeepsWhatItsIndexesKeep) {
    ScratchFolder dir;
    const DictFiles forward = WriteDictionary(dir.Path(), "eng-xx", {{"house", "house /haʊs/\nhus\n"}});
    const DictFiles reverse = WriteDictionary(
        dir.Path(), "xx-eng", {{"hjem", "hjem /jɛm/\nhome\n"}, {"have", "have /haːvə/\ngarden\n"}});
    const DictFiles other = WriteDictionary(dir.Path(), "eng-yy", {{"home", "home /həʊm/\nkoti\n"}});
    wordlist::WriteEnglishWords({other.index}, dir / "english-words.bin");

    wordlist::ConversionInputs inputs;
    inputs.indexPath = forward.index;
    inputs.dictPath = forward.data;
    inputs.outputPath = dir / "from-index.txt";
    inputs.reverseIndexPath = reverse.index;
    inputs.reverseDictPath = reverse.data;
    inputs.englishIndexPaths = {other.index};
    wordlist::ConvertDictionary(inputs);
    inputs.englishIndexPaths.clear();
    inputs.englishWordsPaths = {dir / "english-words.bin"};
    inputs.outputPath = dir / "from-file.txt";
    wordlist::ConvertDictionary(inputs);

    EXPECT_EQ(ReadWholeFile(dir / "from-index.txt"), "home - hjem\nhouse - hus\n");
    EXPECT_EQ(ReadWholeFile(dir / "from-file.txt"), ReadWholeFile(dir / "from-index.txt"));

    WriteWholeFile(dir / "not-words.bin", "home\n");
    inputs.englishWordsPaths = {dir / "not-words.bin"};
    EXPECT_THROW(wordlist::ConvertDictionary(inputs), std::runtime_error);
}

} // namespace
} // namespace quorvel::test_kit
