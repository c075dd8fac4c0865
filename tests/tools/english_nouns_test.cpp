// The singular a plural-only entry gives a line to: only one WordNet knows
// as a noun, and none for a plural with a sense of its own.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/scratch_folder.h"
#include "tests/support/whole_files.h"
#include "tests/tools/test_dictionary.h"
#include "tools/wordlist/english_nouns.h"
#include "tools/wordlist/wordlist_converter.h"

namespace quorvel::test_kit {
namespace {

TEST(EnglishNouns, SingularOnlyWhenWordNetKnowsIt) {
    ScratchFolder dir;
    // As WordNet writes them: a licence text indented, then one lemma a line.
    WriteWholeFile(dir / "index.noun", "  1 This software and database is being provided\n"
                                       "berry n 2 3 @ ~ 2 1 1 2\n"
                                       "box n 1 1 @ 1 1 3\n"
                                       "glass n 1 1 @ 1 1 4\n"
                                       "glasses n 1 1 @ 1 1 5\n"
                                       "goose n 1 1 @ 1 1 6\n"
                                       "horse n 1 1 @ 1 1 7\n"
                                       "pie n 1 1 @ 1 1 8\n"
                                       "pi n 1 1 @ 1 1 9\n"
                                       "squirrel n 1 1 @ 1 1 10\n"
                                       "wild_strawberry n 1 1 @ 1 1 11\n"
                                       "bus n 1 1 @ 1 1 12\n");
    WriteWholeFile(dir / "noun.exc", "geese goose\nmice mouse\n");
    wordlist::EnglishNouns nouns;
    nouns.Load(dir / "index.noun", dir / "noun.exc");
    const struct {
        const char* plural;
        const char* singular;
    } kCases[] = {
        {"squirrels", "squirrel"},
        {"berries", "berry"},
        {"pies", "pie"}, // not "py", nor "pi"
        {"boxes", "box"},
        {"horses", "horse"}, // not "hors"
        {"buses", "bus"},
        {"wild strawberries", "wild strawberry"},
        {"geese", "goose"},
        {"mice", ""},    // WordNet's exception, but "mouse" is no noun here
        {"glasses", ""}, // a noun of its own
        {"bus", ""},     // no plural
        {"grass", ""},
        {"chess", ""},
        {"ants", ""}, // no such singular noun
        {"is", ""},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(nouns.Singular(c.plural), c.singular) << c.plural;

    // A headword in the singular puts a translation in the singular before
    // one in the plural; a phrase WordNet does not know counts by its last
    // word, one it knows by itself.
    const struct {
        const char* headword;
        bool singular;
    } kSingulars[] = {
        {"squirrel", true},  {"glasses", false},     {"geese", false},       {"pie", true},
        {"horse box", true}, {"red squirrel", true}, {"horse boxes", false}, {"wild strawberry", true},
        {"glass box", true}, {"ants", false},        {"sleep", false},
    };
    for (const auto& c : kSingulars)
        EXPECT_EQ(nouns.IsSingular(c.headword), c.singular) << c.headword;
}

// In a list: the singular gets the plural's translations, marked plural,
// only where no entry gives it a line of its own, and only from an entry
// whose every translation is plural.
TEST(EnglishNouns, PluralOnlyEntryGivesTheSingularALine) {
    ScratchFolder dir;
    WriteWholeFile(dir / "index.noun", "squirrel n 1 1 @ 1 1 1\n"
                                       "strawberry n 1 1 @ 1 1 2\n"
                                       "leaf n 1 1 @ 1 1 3\n"
                                       "cherry n 1 1 @ 1 1 4\n");
    WriteWholeFile(dir / "noun.exc", "leaves leaf leave\n");
    const DictFiles forward =
        WriteDictionary(dir.Path(), "eng-deu",
                        {{"cherries", "cherries /tʃˈɛɹiz/\nKirschen <pl>, Kirschbaum <masc>\n"},
                         {"leaves", "leaves /liːvz/\nBlätter <pl>, Laub <neut>\n"},
                         {"squirrels", "squirrels /skwˈɪɹəlz/\nHörnchen <pl> [zool.]\n"},
                         {"strawberries", "strawberries /stɹˈɔːbəɹiz/\nErdbeeren <pl> [bot.]\n"},
                         {"strawberry", "strawberry /stɹˈɔːbəɹi/\nErdbeere <fem>\n"}});
    wordlist::ConversionInputs inputs;
    inputs.indexPath = forward.index;
    inputs.dictPath = forward.data;
    inputs.outputPath = dir / "engger.txt";
    inputs.nounIndexPath = dir / "index.noun";
    inputs.nounExceptionsPath = dir / "noun.exc";
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engger.txt"), "cherries - Kirschen {pl}, Kirschbaum {m}\n"
                                                 "leaves - Blätter {pl}, Laub {n}\n"
                                                 "squirrel - Hörnchen {pl}\n"
                                                 "squirrels - Hörnchen {pl}\n"
                                                 "strawberries - Erdbeeren {pl}\n"
                                                 "strawberry - Erdbeere {f}\n");
}

// A noun in the singular has its translations in the singular first, those
// in the plural after the best of them; a plural and an irregular plural
// keep their order ("data": "Daten").
TEST(EnglishNouns, SingularTranslationFirstForASingularNoun) {
    ScratchFolder dir;
    WriteWholeFile(dir / "index.noun",
                   "toothache n 1 1 @ 1 1 1\ndata n 1 1 @ 1 1 2\nglasses n 1 1 @ 1 1 3\n");
    WriteWholeFile(dir / "noun.exc", "data datum\n");
    const DictFiles forward =
        WriteDictionary(dir.Path(), "eng-deu",
                        {{"toothache", "toothache\nZahnschmerzen <pl>, Zahnschmerz <masc>\n"},
                         {"data", "data\nDaten <pl>, Datum <neut>\n"},
                         {"glasses", "glasses\nGläser <pl>, Glas <neut>\n"}});
    wordlist::ConversionInputs inputs;
    inputs.indexPath = forward.index;
    inputs.dictPath = forward.data;
    inputs.outputPath = dir / "engger.txt";
    inputs.nounIndexPath = dir / "index.noun";
    inputs.nounExceptionsPath = dir / "noun.exc";
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engger.txt"), "data - Daten {pl}, Datum {n}\n"
                                                 "glasses - Gläser {pl}, Glas {n}\n"
                                                 "toothache - Zahnschmerz {m}, Zahnschmerzen {pl}\n");
}

TEST(EnglishNouns, UnreadableFilesAreNamed) {
    wordlist::EnglishNouns nouns;
    try {
        nouns.Load("/nonexistent/index.noun", "/nonexistent/noun.exc");
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/index.noun"), std::string::npos);
    }
}

} // namespace
} // namespace quorvel::test_kit
