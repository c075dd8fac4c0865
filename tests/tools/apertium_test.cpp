// Apertium's dictionaries as lt-print prints them, and what they add to a
// list: Apertium's translations first and lines for words the pair lacks; a
// close language's list through the dictionary from its language, ranking
// and filling only confirmed hops; and no line made of a cut phrase.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/scratch_folder.h"
#include "tests/support/whole_files.h"
#include "tests/tools/test_dictionary.h"
#include "tools/wordlist/apertium_pairs.h"
#include "tools/wordlist/wordlist_converter.h"

namespace quorvel::test_kit {
namespace {

// The inputs of a list made from the English-X dictionary `forward` into
// engx.txt of `dir`.
wordlist::ConversionInputs ListInputs(const ScratchFolder& dir, const std::vector<DictEntry>& forward) {
    wordlist::ConversionInputs inputs;
    const DictFiles files = WriteDictionary(dir.Path(), "eng-x", forward);
    inputs.indexPath = files.index;
    inputs.dictPath = files.data;
    inputs.outputPath = dir / "engx.txt";
    return inputs;
}

// A comparative's or superlative's entry pairs forms, not lemmas: "good" is
// not "mejor" (better); nor is the personal pronouns' placeholder lemma a word.
TEST(ApertiumPairs, ReadsLemmasAndTheirPartOfSpeechButNoPatterns) {
    ScratchFolder dir;
    // First a section of numbers that loops (any run of digits), then the words.
    const std::string numbers = "0\t1\t1\t1\t0.000000\t\n1\t1\t2\t2\t0.000000\t\n1\t0.000000\n";
    WriteWholeFile(dir / "bidix.att",
                   numbers + "--\n" +
                       ApertiumSection({{"take<vblex>", "tomar<vblex>"},
                                        {"ice# cream<n>", "helado<n><m>"},
                                        {"Paris<np><loc>", "París<np><loc>"},
                                        {",<cm>", ",<cm>"},
                                        {"14th century<n>", "siglo XIV<n>"},
                                        {"take<vblex>", "tomar<vblex><pri>"},
                                        {"good<adj><sint><comp>", "mejor<adj><mf>"},
                                        {"good<adj><sint><sup>", "mejor<adj><mf>"},
                                        {"herself<prn><ref><p3><f><sg>", "prpers<prn><ref><p3><f><sg>"}}));
    std::vector<std::string> read;
    for (const wordlist::LemmaPair& p : wordlist::ReadLemmaPairs(dir / "bidix.att"))
        read.push_back(p.left + "<" + p.leftPos + "> " + p.right + "<" + p.rightPos + ">");
    EXPECT_EQ(read, (std::vector<std::string>{"ice cream<n> helado<n>", "take<vblex> tomar<vblex>"}));
}

// Patterns that do not loop but branch: "www." and any five letters, and
// runs of seven digits (tens of millions of paths, more than any word list
// has). They stay out without costing the section's words; so does
// punctuation ("¿").
TEST(ApertiumPairs, SkipsBranchingPatternsAndPunctuationButKeepsTheWords) {
    ScratchFolder dir;
    std::string text;
    int next = 1;
    const auto arc = [&](int from, int to, const std::string& in, const std::string& out) {
        text += std::to_string(from) + "\t" + std::to_string(to) + "\t" + in + "\t" + out + "\t0.000000\t\n";
    };
    // Each position of a pattern: every character of `alphabet` to one next state.
    const auto pattern = [&](const std::string& prefix, const std::string& alphabet, int positions) {
        int from = 0;
        for (const char c : prefix)
            arc(from, next, std::string(1, c), std::string(1, c)), from = next++;
        for (int i = 0; i < positions; ++i, from = next++)
            for (const char c : alphabet)
                arc(from, next, std::string(1, c), std::string(1, c));
        arc(from, next, "<n>", "<n>");
        text += std::to_string(next++) + "\t0.000000\n";
    };
    pattern("www.", "abcdefghijklmnopqrstuvwxyz", 5);
    pattern("", "0123456789", 7);
    const auto word = [&](const std::string& left, const std::string& right) {
        int from = 0;
        for (const std::string& symbol : ApertiumSymbols(left))
            arc(from, next, symbol, "ε"), from = next++;
        for (const std::string& symbol : ApertiumSymbols(right))
            arc(from, next, "ε", symbol), from = next++;
        text += std::to_string(from) + "\t0.000000\n";
    };
    word("house<n>", "casa<n><f>");
    word("¿<lquest>", "¿<lquest>");
    word("Ms<n>", "Sra<n>");
    WriteWholeFile(dir / "bidix.att", text);
    std::vector<std::string> read;
    for (const wordlist::LemmaPair& p : wordlist::ReadLemmaPairs(dir / "bidix.att"))
        read.push_back(p.left + " " + p.right);
    EXPECT_EQ(read, (std::vector<std::string>{"Ms Sra", "house casa"}));
}

// A generator reads a lemma and its tags and writes the form; what it has
// no path for gives nothing.
TEST(ApertiumGenerator, SpellsTheFormsItHas) {
    ScratchFolder dir;
    WriteWholeFile(dir / "spa.autogen.att", ApertiumSection({{"chico<n><m><sg>", "chico"},
                                                             {"chico<n><f><sg>", "chica"},
                                                             {"rey<n><f><sg>", "reina"},
                                                             {"año<n><m><sg>", "año"}}));
    const wordlist::ApertiumGenerator generator(dir / "spa.autogen.att");
    EXPECT_EQ(generator.Generate("chico", "<n><f><sg>"), "chica");
    EXPECT_EQ(generator.Generate("rey", "<n><f><sg>"), "reina");
    EXPECT_EQ(generator.Generate("año", "<n><m><sg>"), "año");
    EXPECT_EQ(generator.Generate("grupo", "<n><f><sg>"), "");
    EXPECT_EQ(generator.Generate("chico", "<n><f>"), "");
}

// Of two written standards of one language, a word in small letters that
// only the sister standard knows leaves the list ("eg" beside "jeg"), unless
// it is a line's last; names stay as the dictionary writes them.
TEST(WrittenStandards, WordsOnlyTheSisterStandardKnowsAreLeftOut) {
    ScratchFolder dir;
    wordlist::ConversionInputs inputs = ListInputs(
        dir,
        {{"I", "I\njeg, eg\n"}, {"summer", "summer\nsommar\n"}, {"Fiskane", "Pisces\nFiskane, Fiskene\n"}});
    WriteAnalyser(dir / "nob.bin", {{"jeg", "jeg<prn>"}, {"fiskene", "fisk<n>"}});
    WriteAnalyser(dir / "nno.bin",
                  {{"jeg", "jeg<prn>"}, {"eg", "eg<prn>"}, {"sommar", "sommar<n>"}, {"fiskane", "fisk<n>"}});
    inputs.ownStandardPath = dir / "nob.bin";
    inputs.sisterStandardPath = dir / "nno.bin";
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engx.txt"), "I - jeg\nPisces - Fiskane, Fiskene\nsummer - sommar\n");
    // A word the standard's Hunspell dictionary lists stays, whatever the
    // analysers know.
    WriteWholeFile(dir / "nb.dic", "2\nEg/A\nhus/B\n");
    inputs.standardWordsPath = dir / "nb.dic";
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engx.txt"), "I - jeg, eg\nPisces - Fiskane, Fiskene\nsummer - sommar\n");
}

// An inflected form that the written standard's analyser reads only as a
// form of another lemma of the English word's part of speech stands as that
// lemma where another line writes it ("talon - klo"), or goes where its own
// line has it; a word it also reads as a lemma of its own stays ("voksen",
// adult, is no form of "voks", wax), and so does one whose lemma no line
// writes: the analyser's words do not enter the list.
TEST(WrittenStandards, InflectedFormsStandAsTheirDictionaryForm) {
    ScratchFolder dir;
    wordlist::ConversionInputs inputs = ListInputs(dir, {{"claw", "claw\nkloa\n"},
                                                         {"talon", "talon\nklo\n"},
                                                         {"moon", "moon\nmåne, månen\n"},
                                                         {"adult", "adult\nvoksen\n"},
                                                         {"ecliptic", "ecliptic\nekliptikken\n"}});
    WriteAnalyser(dir / "nob.bin", {{"kloa", "klo<n><f><sg><def>"},
                                    {"måne", "måne<n><m><sg><ind>"},
                                    {"månen", "måne<n><m><sg><def>"},
                                    {"voksen", "voks<n><m><sg><def>"},
                                    {"voksen", "voksen<n><m><sg><ind>"},
                                    {"ekliptikken", "ekliptikk<n><m><sg><def>"}});
    WriteAnalyser(dir / "nno.bin", {{"eg", "eg<prn>"}});
    WriteWholeFile(dir / "cntlist.rev", "claw%1:08:00:: 1 5\nmoon%1:17:00:: 1 9\nadult%1:18:00:: 1 9\n"
                                        "ecliptic%1:15:00:: 1 2\n");
    inputs.ownStandardPath = dir / "nob.bin";
    inputs.sisterStandardPath = dir / "nno.bin";
    inputs.wordnetCountsPath = dir / "cntlist.rev";
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engx.txt"),
              "adult - voksen\nclaw - klo\necliptic - ekliptikken\nmoon - måne\ntalon - klo\n");
}

// The English-Spanish dictionary gives "girl" as the masculine lemma tagged
// feminine ("chico<n><f>"): the generator spells "chica". A feminine tag the
// generator has no form for leaves the lemma as it is ("consejo").
TEST(ApertiumLines, FeminineNounsAreSpeltByTheGenerator) {
    ScratchFolder dir;
    wordlist::ConversionInputs inputs = ListInputs(dir, {{"house", "house\ncasa\n"}});
    inputs.apertiumPath = dir / "eng-x.att";
    WriteWholeFile(inputs.apertiumPath, ApertiumSection({{"girl<n>", "chico<n><f>"},
                                                         {"boy<n>", "chico<n><m>"},
                                                         {"queen<n>", "rey<n><f>"},
                                                         {"board<n>", "consejo<n><f>"}}));
    inputs.apertiumGeneratorPath = dir / "x.autogen.att";
    WriteWholeFile(inputs.apertiumGeneratorPath, ApertiumSection({{"chico<n><f><sg>", "chica"},
                                                                  {"rey<n><f><sg>", "reina"},
                                                                  {"casa<n><f><sg>", "casa"}}));
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engx.txt"),
              "board - consejo\nboy - chico {m}\ngirl - chica {f}\nhouse - casa\nqueen - reina {f}\n");
}

struct ListCase {
    const char* name;
    std::vector<DictEntry> forward;                            // English to the list's language
    std::vector<DictEntry> reverse;                            // the list's language to English
    std::vector<std::pair<std::string, std::string>> apertium; // English to the list's language
    const char* closeList;                                     // a close language's list, or null
    std::vector<std::pair<std::string, std::string>> closeToOwn;
    const char* list;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class ApertiumLines : public testing::TestWithParam<ListCase> {};

TEST_P(ApertiumLines, GiveTheList) {
    const ListCase& c = GetParam();
    ScratchFolder dir;
    wordlist::ConversionInputs inputs = ListInputs(dir, c.forward);
    if (!c.reverse.empty()) {
        const DictFiles reverse = WriteDictionary(dir.Path(), "x-eng", c.reverse);
        inputs.reverseIndexPath = reverse.index;
        inputs.reverseDictPath = reverse.data;
    }
    if (!c.apertium.empty()) {
        inputs.apertiumPath = dir / "eng-x.att";
        WriteWholeFile(inputs.apertiumPath, ApertiumSection(c.apertium));
    }
    if (c.closeList) {
        WriteWholeFile(dir / "engy.txt", c.closeList);
        WriteWholeFile(dir / "y-x.att", ApertiumSection(c.closeToOwn));
        inputs.closeLanguages.push_back({dir / "engy.txt", dir / "y-x.att", true, {}, {}, {}, {}});
    }
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engx.txt"), c.list);
}

const ListCase kCases[] = {
    {"ApertiumRanksFirstAndFillsWords",
     {{"take", "take\naceptar, admitir, tomar\n"}},
     {},
     {{"take<vblex>", "tomar<vblex>"}, {"take<vblex>", "coger<vblex>"}, {"hedgehog<n>", "erizo<n><m>"}},
     nullptr,
     {},
     "hedgehog - erizo {m}\n"
     "take - tomar, coger, aceptar, admitir\n"},
    {"CloseLanguageRanksAndFillsConfirmedHops",
     {{"take", "take\naccettare, prendere\n"}},
     {},
     {},
     "chimney - chimenea\nhedgehog - erizo\ntake - tomar, aceptar\nwheelbarrow - carretilla, carriola\n",
     // "chimenea" gives two words and nothing confirms either; "carretilla"
     // gives two, and "carriola" confirms one of them.
     {{"tomar<vblex>", "prendere<vblex>"},
      {"erizo<n>", "riccio<n>"},
      {"chimenea<n>", "camino<n>"},
      {"chimenea<n>", "ciminiera<n>"},
      {"carretilla<n>", "carriola<n>"},
      {"carretilla<n>", "carrello<n>"},
      {"carriola<n>", "carriola<n>"}},
     "hedgehog - riccio\n"
     "take - prendere, accettare\n"
     "wheelbarrow - carriola\n"},
    {"FigurativeSensesWordStaysOnlyWhereGivenBack",
     // "luu" (a bone) and "tuuli" (the wind) translate figurative senses of
     // "water"; the Finnish-English dictionary gives "tuuli" back for it.
     // "kors" comes from a plain sense too.
     {{"water", "water <n>\n1. vesi\nclear liquid\n2. luu\nfiguratively: intuition\n3. tuuli\n"
                "figuratively: state of affairs\n"},
      {"cross", "cross <n>\n1. kors\nfiguratively: difficult situation\n2. kryss, kors\nfigure\n"}},
     {{"tuuli", "tuuli\nwind, water\n"}, {"luu", "luu\nbone\n"}},
     {},
     nullptr,
     {},
     "cross - kors, kryss\n"
     "water - tuuli, vesi\n"},
    {"FurtherEntryOfAWordCutToItsFirstLettersMakesNoItem",
     // "man /mˈan/" is "manoeuvre" cut short; "photo" is no cut
     // "photograph", as "graph" is a word of its own.
     {{"graph", "graph\ngraf\n"},
      {"man", "man /mein/\nmänniska\n"},
      {"man", "man /mˈan/\nmanöver\n"},
      {"manoeuvre", "manoeuvre\nmanöver\n"},
      {"photo", "photo\nfoto\n"},
      {"photo", "photo /fˈəʊtəʊ/\nfotografi\n"},
      {"photograph", "photograph\nfotografi\n"}},
     {{"manöver", "manöver\nmanoeuvre\n"}, {"fotografi", "fotografi\nphotograph\n"}},
     {},
     nullptr,
     {},
     "graph - graf\n"
     "man - människa\n"
     "manoeuvre - manöver\n"
     "photo - foto, fotografi\n"
     "photograph - fotografi\n"},
    {"ReverseShortWordsFurtherEntriesAreCutPhrases",
     {{"of", "of\ndi\n"},
      {"so to speak", "so to speak\nper così dire\n"},
      {"upstairs", "upstairs\ndi sopra\n"}},
     // "di sopra" (upstairs) and "per così dire" (so to speak) kept under
     // their first word only; the first entry of "di" is its own.
     {{"di", "di /dˈi/\nof\n"}, {"di", "di /dˈi/\nupstairs\n"}, {"per", "per /pˈer/\nso to speak\n"}},
     {},
     nullptr,
     {},
     "of - di\n"
     "so to speak - per così dire\n"
     "upstairs - di sopra\n"},
};

INSTANTIATE_TEST_SUITE_P(Apertium, ApertiumLines, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A hop that a second close language confirms joins a line that lacks it,
// and ranks first: the pair's own dictionary gives "open" only a wrong word.
// For a word the pair's dictionary lacks, the agreement makes the line,
// though the hop alone is not confirmed ("låg" gives two words); a hop that
// nothing confirms ("dør") makes none. The second close language, through a
// FreeDict dictionary, only decides.
TEST(CloseLanguages, AgreeingHopsJoinOrMakeTheirLine) {
    ScratchFolder dir;
    wordlist::ConversionInputs inputs =
        ListInputs(dir, {{"open", "open\nstänga\n"}, {"closed", "closed\nstängd\n"}});
    WriteWholeFile(dir / "engy.txt", "closed - lukket\ndoor - dør\nlid - låg\nopen - åbne\n");
    WriteWholeFile(dir / "y-x.att", ApertiumSection({{"åbne<vblex>", "öppna<vblex>"},
                                                     {"lukket<adj>", "stängd<adj>"},
                                                     {"låg<n>", "lock<n>"},
                                                     {"låg<n>", "låga<n>"},
                                                     {"dør<n>", "dörr<n>"},
                                                     {"dør<n>", "port<n>"}}));
    inputs.closeLanguages.push_back({dir / "engy.txt", dir / "y-x.att", true, {}, {}, {}, {}});
    WriteWholeFile(dir / "engz.txt",
                   "closed - geschlossen\ndoor - Tür\nlid - Deckel\nopen - öffnen, offen\n");
    const DictFiles zx =
        WriteDictionary(dir.Path(), "z-x", {{"öffnen", "öffnen\nöppna\n"}, {"Deckel", "Deckel\nlock\n"}});
    inputs.closeLanguages.push_back({dir / "engz.txt", zx.index, false, zx.data, {}, {}, {}});
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engx.txt"), "closed - stängd\nlid - lock\nopen - öppna, stänga\n");
}

// A FreeDict dictionary from a close language lists far more than a word's
// main senses: its hop makes the line of a word that has none when a second
// close language agrees ("kettle"), never one alone ("shelf"), and never
// joins a line of the pair's own dictionaries ("money" keeps "penger" alone,
// though both give "mynt", a coin).
TEST(CloseLanguages, AFreeDictHopOnlyMakesLinesASecondLanguageAgreesOn) {
    ScratchFolder dir;
    wordlist::ConversionInputs inputs = ListInputs(dir, {{"money", "money\npenger\n"}});
    const struct {
        const char* name;
        const char* list;
        std::vector<DictEntry> toOwn;
        bool linesToo;
    } closes[] = {{"y",
                   "kettle - vattenkokare\nmoney - pengar\nshelf - hylla\n",
                   {{"hylla", "hylla\nhylle\n"},
                    {"pengar", "pengar\nmynt\n"},
                    {"vattenkokare", "vattenkokare\nvannkoker\n"}},
                   true},
                  {"z",
                   "kettle - Wasserkocher\nmoney - Geld\nshelf - Regal\n",
                   {{"Geld", "Geld\nmynt\n"}, {"Wasserkocher", "Wasserkocher\nvannkoker\n"}},
                   false}};
    for (const auto& c : closes) {
        const auto list = dir / (std::string("eng") + c.name + ".txt");
        WriteWholeFile(list, c.list);
        const DictFiles toOwn = WriteDictionary(dir.Path(), std::string(c.name) + "-x", c.toOwn);
        inputs.closeLanguages.push_back({list, toOwn.index, c.linesToo, toOwn.data, {}, {}, {}});
    }
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engx.txt"), "kettle - vannkoker\nmoney - penger\n");
}

// Two close languages, "y" and "z", with the same list and Apertium
// dictionary to X: each hop has two votes, or two languages agreeing on it.
void AddTwoCloseLanguages(const ScratchFolder& dir, wordlist::ConversionInputs& inputs,
                          const std::string& list,
                          const std::vector<std::pair<std::string, std::string>>& toOwn, bool linesToo) {
    for (const char* close : {"y", "z"}) {
        const auto listPath = dir / (std::string("eng") + close + ".txt");
        const auto bidixPath = dir / (std::string(close) + "-x.att");
        WriteWholeFile(listPath, list);
        WriteWholeFile(bidixPath, ApertiumSection(toOwn));
        inputs.closeLanguages.push_back({listPath, bidixPath, linesToo, {}, {}, {}, {}});
    }
}

// A close language's vote counts through a hop of the English word's main
// part of speech: "pen" is mostly a noun, so Catalan "escriure<vblex>" (to
// pen, to write) does not put "écrire" before "plume". Adverbs still vote
// for an English adjective ("early": "aviat<adv>", "tôt").
TEST(CloseLanguages, AVoteCountsThroughTheWordsMainPartOfSpeech) {
    ScratchFolder dir;
    wordlist::ConversionInputs inputs =
        ListInputs(dir, {{"pen", "pen\nécrire, plume\n"}, {"early", "early\nprécoce, tôt\n"}});
    inputs.wordnetCountsPath = dir / "cntlist.rev";
    WriteWholeFile(inputs.wordnetCountsPath,
                   "pen%1:06:00:: 1 10\nearly%3:00:00:: 1 79\nearly%4:02:00:: 2 6\n");
    AddTwoCloseLanguages(
        dir, inputs, "early - aviat\npen - escriure\n",
        {{"escriure<vblex>", "écrire<vblex>"}, {"ploma<n>", "plume<n>"}, {"aviat<adv>", "tôt<adv>"}}, false);
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engx.txt"), "early - tôt, précoce\npen - plume, écrire\n");
}

// Norwegian and Swedish "vår" are spring and our: the two close languages
// agree on both Danish words for "spring", but a determiner beside a noun is
// a homograph's sense for a word WordNet knows, so "spring" gets "forår"
// only. A determiner alone still translates such a word ("every" - "hver"),
// and "our", which WordNet does not know, keeps "vores".
TEST(CloseLanguages, AHomographsPronounDoesNotTranslateANoun) {
    ScratchFolder dir;
    wordlist::ConversionInputs inputs = ListInputs(dir, {{"house", "house\nhus\n"}});
    inputs.wordnetCountsPath = dir / "cntlist.rev";
    WriteWholeFile(inputs.wordnetCountsPath,
                   "spring%1:28:00:: 1 25\nspring%1:17:00:: 3 3\nevery%5:00:00:all(a):00 2 57\n");
    AddTwoCloseLanguages(
        dir, inputs, "every - hver\nour - vår\nspring - vår\n",
        {{"vår<n>", "forår<n>"}, {"vår<det><pos>", "vores<det><pos>"}, {"hver<det><qnt>", "hver<det><qnt>"}},
        true);
    wordlist::ConvertDictionary(inputs);
    const std::string list = ReadWholeFile(dir / "engx.txt");
    EXPECT_NE(list.find("every - hver\n"), std::string::npos) << list;
    EXPECT_NE(list.find("spring - forår\n"), std::string::npos) << list;
    EXPECT_NE(list.find("our - vores"), std::string::npos) << list;
}

// Close languages share homographs, so two that spell a word alike do not
// confirm each other's hops of it apart. Danish and Norwegian "gang" is a
// time and a gang: the line has "gång", so "gäng" is the other sense.
// Spanish "cámara" and Catalan "càmera", side senses of "house", are a
// chamber and a camera: "cameraman" comes only through them, and not from
// either list's first translation; "camera" comes also through Catalan
// "cambra", which gives that word alone. "dyr" is dear and an animal: a
// noun does not translate "expensive", which WordNet knows as no noun.
TEST(CloseLanguages, HomographsSpeltAlikeConfirmNothingApart) {
    ScratchFolder dir;
    wordlist::ConversionInputs inputs = ListInputs(
        dir, {{"expensive", "expensive\ndyr\n"}, {"house", "house\ncasa\n"}, {"time", "time\ngång\n"}});
    inputs.wordnetCountsPath = dir / "cntlist.rev";
    WriteWholeFile(inputs.wordnetCountsPath,
                   "expensive%3:00:00:: 1 13\nhouse%1:06:00:: 1 157\ntime%1:11:00:: 1 219\n");
    inputs.nounIndexPath = dir / "index.noun";
    inputs.nounExceptionsPath = dir / "noun.exc";
    WriteWholeFile(inputs.nounIndexPath, "house n 1 1 @ 1 1 1\ntime n 1 1 @ 1 1 1\n");
    WriteWholeFile(inputs.nounExceptionsPath, "");
    const std::vector<std::pair<std::string, std::string>> toOwn{
        {"gang<n>", "gång<n>"},     {"gang<n>", "gäng<n>"},        {"tid<n>", "tid<n>"},
        {"dyr<adj>", "dyr<adj>"},   {"dyr<n>", "djur<n>"},         {"casa<n>", "casa<n>"},
        {"cámara<n>", "camera<n>"}, {"cámara<n>", "cameraman<n>"}, {"cambra<n>", "camera<n>"},
        {"càmera<n>", "camera<n>"}, {"càmera<n>", "cameraman<n>"}, {"càmera<n>", "telecamera<n>"}};
    const struct {
        const char* name;
        const char* list;
    } closes[] = {{"y", "expensive - dyr\nhouse - casa, cámara\ntime - tid, gang\n"},
                  {"z", "expensive - dyr\nhouse - cambra, casa, càmera\ntime - gang\n"}};
    for (const auto& c : closes) {
        const auto listPath = dir / (std::string("eng") + c.name + ".txt");
        const auto bidixPath = dir / (std::string(c.name) + "-x.att");
        WriteWholeFile(listPath, c.list);
        WriteWholeFile(bidixPath, ApertiumSection(toOwn));
        inputs.closeLanguages.push_back({listPath, bidixPath, true, {}, {}, {}, {}});
    }
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engx.txt"), "expensive - dyr\nhouse - casa, camera\ntime - gång\n");
}

// What the dictionaries' slips do not bring into a list: a reverse entry
// written with a capital as if it began a sentence ("Špinavý") joins the
// word's own spelling; a phrase run together ("alarmclock") takes the line
// WordNet spells it with ("alarm clock"); a mark no English word begins with
// ("#Suomi", where a language tag stood) is no headword; nor is the end of a
// note cut off from the entry before ("hýbe)").
TEST(ReverseLines, DictionarySlipsMakeNoLines) {
    ScratchFolder dir;
    wordlist::ConversionInputs inputs = ListInputs(dir, {{"clock", "clock\nhodiny\n"},
                                                         {"curry", "curry\nkari\n"},
                                                         {"dirty", "dirty\nšpinavý\n"},
                                                         {"hýbe)", "hýbe)\nIvČa\n"},
                                                         {"nasty", "nasty\nošklivý\n"}});
    const DictFiles reverse = WriteDictionary(dir.Path(), "x-eng",
                                              {{"Špinavý", "Špinavý\ndirty, nasty\n"},
                                               {"budík", "budík\nalarmclock\n"},
                                               {"kari", "kari\n#Suomi, curry\n"}});
    inputs.reverseIndexPath = reverse.index;
    inputs.reverseDictPath = reverse.data;
    const DictFiles other = WriteDictionary(
        dir.Path(), "eng-y", {{"alarmclock", "alarmclock\nväckarur\n"}, {"Suomi", "Suomi\nFinland\n"}});
    inputs.englishIndexPaths.push_back(other.index);
    inputs.wordnetCountsPath = dir / "cntlist.rev";
    WriteWholeFile(inputs.wordnetCountsPath, "clock%1:06:00:: 1 10\n");
    inputs.nounIndexPath = dir / "index.noun";
    inputs.nounExceptionsPath = dir / "noun.exc";
    WriteWholeFile(inputs.nounIndexPath, "alarm_clock n 1 1 @ 1 1 1\nclock n 1 1 @ 1 1 1\n");
    WriteWholeFile(inputs.nounExceptionsPath, "");
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engx.txt"), "alarm clock - budík\nclock - hodiny\ncurry - kari\n"
                                               "dirty - špinavý\nnasty - špinavý, ošklivý\n");
}

// A close language without a list (Esperanto): Apertium's English-Y
// dictionary stands for it and the X-Y one, turned around, gives X. A
// confirmed hop fills a word the pair lacks ("badger"); a feminine-tagged
// lemma that another English word has untagged is another word in Y
// ("knabo<f>", girl, of "knabo", boy) and gives nothing, while a lemma only
// ever tagged feminine is a feminine noun and gives its word (Catalan
// "engruna<f>", crumb); an unconfirmed hop ("jar": two words, nothing else)
// gives nothing, and a word with a line of its own keeps it ("house").
TEST(CloseLanguages, ALanguageWithoutAListGoesThroughTwoDictionaries) {
    ScratchFolder dir;
    wordlist::ConversionInputs inputs = ListInputs(dir, {{"house", "house\nmaison\n"}});
    WriteWholeFile(dir / "eng-y.att", ApertiumSection({{"badger<n>", "melo<n>"},
                                                       {"boy<n>", "knabo<n>"},
                                                       {"girl<n>", "knabo<n><f>"},
                                                       {"crumb<n>", "engruna<n><f>"},
                                                       {"jar<n>", "bokalo<n>"},
                                                       {"house<n>", "domo<n>"}}));
    WriteWholeFile(dir / "x-y.att", ApertiumSection({{"blaireau<n><m>", "melo<n>"},
                                                     {"garçon<n><m>", "knabo<n>"},
                                                     {"miette<n><f>", "engruna<n><f>"},
                                                     {"bocal<n><m>", "bokalo<n>"},
                                                     {"pot<n><m>", "bokalo<n>"},
                                                     {"domicile<n><m>", "domo<n>"}}));
    inputs.closeLanguages.push_back({{}, dir / "x-y.att", true, {}, dir / "eng-y.att", {}, {}});
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engx.txt"),
              "badger - blaireau {m}\nboy - garçon {m}\ncrumb - miette {f}\nhouse - maison\n");
}

// Such a language whose English dictionary's licence is not the list's only
// ranks: its hop puts "domicile" first but makes no line ("badger"), joins
// none and gives no gender.
TEST(CloseLanguages, ALanguageWithoutAListThatOnlyRanksGivesNoWord) {
    ScratchFolder dir;
    wordlist::ConversionInputs inputs = ListInputs(dir, {{"house", "house\nlogis, domicile\n"}});
    WriteWholeFile(
        dir / "eng-y.att",
        ApertiumSection({{"badger<n>", "melo<n>"}, {"house<n>", "domo<n>"}, {"home<n>", "hejmo<n>"}}));
    WriteWholeFile(dir / "x-y.att", ApertiumSection({{"blaireau<n><m>", "melo<n>"},
                                                     {"domicile<n><m>", "domo<n>"},
                                                     {"foyer<n><m>", "domo<n>"},
                                                     {"foyer<n><m>", "hejmo<n>"}}));
    inputs.closeLanguages.push_back({{}, dir / "x-y.att", false, {}, dir / "eng-y.att", {}, {}});
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engx.txt"), "house - domicile, logis\n");
}

// A bidix gives a noun of two genders once, as its masculine lemma ("rey" -
// "re"), while a close list writes the feminine ("queen - reina"): the two
// languages' generators spell the feminine pair ("reina" - "regina"). A
// feminine form that is a lemma of the bidix itself keeps only its own
// translation ("presa", a dam, beside "preso", a prisoner).
TEST(CloseLanguages, GeneratorsSpellTheFeminineNounsOfTheBidix) {
    ScratchFolder dir;
    wordlist::ConversionInputs inputs = ListInputs(dir, {{"house", "house\ncasa\n"}});
    WriteWholeFile(dir / "engy.txt", "dam - presa\nqueen - reina\n");
    WriteWholeFile(dir / "y-x.att",
                   ApertiumSection(
                       {{"rey<n>", "re<n>"}, {"preso<n>", "prigioniero<n>"}, {"presa<n><f>", "diga<n><f>"}}));
    WriteWholeFile(dir / "y.autogen.att",
                   ApertiumSection({{"rey<n><f><sg>", "reina"}, {"preso<n><f><sg>", "presa"}}));
    WriteWholeFile(dir / "x.autogen.att",
                   ApertiumSection({{"re<n><f><sg>", "regina"}, {"prigioniero<n><f><sg>", "prigioniera"}}));
    inputs.closeLanguages.push_back(
        {dir / "engy.txt", dir / "y-x.att", true, {}, {}, dir / "y.autogen.att", dir / "x.autogen.att"});
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engx.txt"), "dam - diga {f}\nhouse - casa\nqueen - regina {f}\n");
}

// Nouns get their gender from Apertium's generator of the list's language
// and from the dictionaries whose words may enter the list.
struct GenderCase {
    const char* name;
    std::vector<DictEntry> forward;
    std::vector<std::pair<std::string, std::string>> generator; // lemma with tags, form
    std::vector<std::pair<std::string, std::string>> closeToOwn;
    bool closeGivesLines = false; // else the close language only ranks
    bool commonGender = false;
    const char* list;
};

void PrintTo(const GenderCase& c, std::ostream* os) { *os << c.name; }

class NounGenders : public testing::TestWithParam<GenderCase> {};

TEST_P(NounGenders, TagTheNouns) {
    const GenderCase& c = GetParam();
    ScratchFolder dir;
    wordlist::ConversionInputs inputs = ListInputs(dir, c.forward);
    if (!c.generator.empty()) {
        WriteWholeFile(dir / "x.autogen.att", ApertiumSection(c.generator));
        inputs.genderGeneratorPaths.push_back(dir / "x.autogen.att");
    }
    if (!c.closeToOwn.empty()) {
        WriteWholeFile(dir / "engy.txt", "dog - Hund\n");
        WriteWholeFile(dir / "y-x.att", ApertiumSection(c.closeToOwn));
        inputs.closeLanguages.push_back(
            {dir / "engy.txt", dir / "y-x.att", c.closeGivesLines, {}, {}, {}, {}});
    }
    inputs.commonGender = c.commonGender;
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engx.txt"), c.list);
}

const GenderCase kGenderCases[] = {
    // One gender for the word's singular spelt as itself: "perro" (its
    // feminine is "perra"); "estudiante" is of both, "bajo" also an
    // adjective, which "low" is; the tag stands before the labels.
    {"TheGeneratorsOneGender",
     {{"dog", "dog\nperro\n"},
      {"student", "student\nestudiante\n"},
      {"low", "low\nbajo\n"},
      {"house", "house\ncasa [arq.]\n"}},
     {{"perro<n><m><sg>", "perro"},
      {"perro<n><f><sg>", "perra"},
      {"estudiante<n><mf><sg>", "estudiante"},
      {"bajo<n><m><sg>", "bajo"},
      {"bajo<adj><m><sg>", "bajo"},
      {"casa<n><f><sg>", "casa"},
      {"casa<n><f><pl>", "casas"}},
     {},
     false,
     false,
     "dog - perro {m}\nhouse - casa {f} [arq.]\nlow - bajo\nstudent - estudiante\n"},
    // Dutch de-words are of the common gender, het-words neuter.
    {"CommonGender",
     {{"dog", "dog\nhond\n"}, {"house", "house\nhuis\n"}},
     {{"hond<n><m><sg>", "hond"}, {"huis<n><nt><sg>", "huis"}},
     {},
     false,
     true,
     "dog - hond {c}\nhouse - huis {n}\n"},
    // A bidix tags the gender of its words; one whose words may not enter
    // the list (ranking only) gives none either.
    {"ABidixWhoseWordsEnterTheList",
     {{"dog", "dog\nperro\n"}},
     {},
     {{"Hund<n><m>", "perro<n><m>"}},
     true,
     false,
     "dog - perro {m}\n"},
    {"NotABidixThatOnlyRanks",
     {{"dog", "dog\nperro\n"}},
     {},
     {{"Hund<n><m>", "perro<n><m>"}},
     false,
     false,
     "dog - perro\n"},
};

INSTANTIATE_TEST_SUITE_P(Apertium, NounGenders, testing::ValuesIn(kGenderCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quorvel::test_kit
