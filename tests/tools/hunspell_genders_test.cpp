// Czech nouns' gender from a Hunspell dictionary's declension flags, on a
// tiny affix file and word list of the Czech dictionary's shape.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"
#include "tests/support/whole_files.h"
#include "tests/tools/test_dictionary.h"
#include "tools/wordlist/apertium_pairs.h"
#include "tools/wordlist/conversion_error.h"
#include "tools/wordlist/hunspell_genders.h"
#include "tools/wordlist/wordlist_converter.h"

namespace quorvel::test_kit {
namespace {

// The Czech flags' rules, a few each: Z of žena, P of pán, M of město, K of
// kost and of an adjective's noun of quality, S of stavení and stroj, Y of
// adjectives.
constexpr const char* kAff = "SET UTF-8\n"
                             "\n"
                             "SFX Z Y 4\n"
                             "SFX Z   a   y    [^aeiouyžščřcjďťň]a\n"
                             "SFX Z   a   ou   a\n"
                             "SFX Z   a   ám   a\n"
                             "SFX Z   0   mi   ě\n"
                             "\n"
                             "SFX P Y 3\n"
                             "SFX P   0   ovi  [^aeokl]\n"
                             "SFX P   a   ovi  a\n"
                             "SFX P   0   ů    [^aeokl]\n"
                             "\n"
                             "SFX M Y 2\n"
                             "SFX M   o   a    [^c]o\n"
                             "SFX M   o   em   [^c]o\n"
                             "\n"
                             "SFX K Y 4\n"
                             "SFX K   0   i    [^aeěíýďňťs]\n"
                             "SFX K   ý   ost  ý\n"
                             "SFX K   ě   ata  ě\n"
                             "SFX K   0   mi   [^aeěíýďňťsmcv]\n"
                             "\n"
                             "SFX S Y 2\n"
                             "SFX S   0   e    [^eíěcňť]\n"
                             "SFX S   0   m    í\n"
                             "\n"
                             "SFX Y Y 2\n"
                             "SFX Y   ý   á    ý\n"
                             "SFX Y   0   m    í\n";

// A word listed twice with two genders (káně), one whose flag's rules fit
// none of its endings (album), one without flags (dům) and one of both
// genders in the předseda pattern (nešika, of a man or a woman) say nothing; nor do the surname Škola, a
// man's, and names alone (Praha); a name of another gender (Kuba, Cuba) makes a word two.
constexpr const char* kDic = "19\n"
                             "kočka/Z\n"
                             "pán/P\n"
                             "město/M\n"
                             "kost/K\n"
                             "stavení/S\n"
                             "stroj/S\n"
                             "rychlý/YKN\n"
                             "vrchní/S\n"
                             "vrchní/Y\n"
                             "káně/K\n"
                             "káně/Z\n"
                             "nešika/P\n"
                             "album/Z\n"
                             "škola/Z\n"
                             "Škola/P\n"
                             "kuba/P\n"
                             "Kuba/Z\n"
                             "Praha/Z\n"
                             "dům\n";

// A row pairs a word, spelled as it is looked up, with the answer expected. That spelling need not
// be in the word list: "Kočka" must be found through "kočka".
struct Expected {
    const char* word;
    // A set of bits, so a word can have two genders at once, as "káně" has. 0 means that the
    // dictionary does not settle the gender.
    std::uint8_t genders;
    // Set for a word that an adjective's flag covers too. It is independent of the genders:
    // "vrchní" is neuter by its S line and still has this set by its Y line.
    bool notOnlyNoun;
};

// A flag counts only if one of its rules fits the word's ending, and the fitting rule can decide
// which gender it means. For S, "stroj" fits the rule for endings outside [^eíěcňť]'s list and is
// masculine, while "stavení" fits the rule for "í" and is neuter. "album" has Z, whose rules want
// "a" or "ě" at the end, so it gets no gender.
TEST(HunspellGenders, FlagsWhoseRulesFitTellTheGender) {
    ScratchFolder dir;
    WriteWholeFile(dir / "cs.aff", kAff);
    WriteWholeFile(dir / "cs.dic", kDic);
    const wordlist::HunspellGenders genders(dir / "cs.aff", dir / "cs.dic");
    // "rychlost" is not in the word list: the K rule takes "ý" off "rychlý" and adds "ost", which
    // makes a feminine noun of the adjective. "nerychlost" must be found as well, although the
    // affix file has no rules for the flag N.
    const Expected expected[] = {
        {"kočka", wordlist::kFeminine, false},
        {"pán", wordlist::kMasculine, false},
        {"město", wordlist::kNeuter, false},
        {"kost", wordlist::kFeminine, false},
        {"stavení", wordlist::kNeuter, false},
        {"stroj", wordlist::kMasculine, false},
        {"rychlý", 0, true},
        {"rychlost", wordlist::kFeminine, false},
        {"nerychlost", wordlist::kFeminine, false},
        {"vrchní", wordlist::kNeuter, true},
        {"káně", wordlist::kNeuter | wordlist::kFeminine, false},
        {"nešika", 0, false},
        {"album", 0, false},
        {"dům", 0, false},
        {"Kočka", wordlist::kFeminine, false},
        {"škola", wordlist::kFeminine, false},
        {"Škola", wordlist::kFeminine, false},
        {"kuba", 0, false},
        {"Praha", 0, false},
    };
    // The checks are EXPECT, not ASSERT, so one wrong word does not hide the rest. The word is
    // added to each message because the bits alone would not tell which row failed.
    for (const Expected& e : expected) {
        const wordlist::HunspellGenders::Word word = genders.Find(e.word);
        EXPECT_EQ(word.genders, e.genders) << e.word;
        EXPECT_EQ(word.notOnlyNoun, e.notOnlyNoun) << e.word;
    }
}

// Runs the whole converter to see which answers become tags in the list. A tag needs exactly one
// gender and a word that is nothing but a noun: "káně" fails the first condition with two genders,
// "vrchní" the second although it is neuter.
TEST(HunspellGenders, TagTheListsNounsOfOneGenderOnly) {
    ScratchFolder dir;
    WriteWholeFile(dir / "cs.aff", kAff);
    WriteWholeFile(dir / "cs.dic", kDic);
    wordlist::ConversionInputs inputs;
    // The translations have no gender tags of their own, so a tag in the output can come only from
    // the Hunspell files.
    const DictFiles files = WriteDictionary(dir.Path(), "eng-ces",
                                            {{"cat", "cat\nkočka\n"},
                                             {"gentleman", "gentleman\npán\n"},
                                             {"city", "city\nměsto\n"},
                                             {"fast", "fast\nrychlý\n"},
                                             {"speed", "speed\nrychlost\n"},
                                             {"head waiter", "head waiter\nvrchní\n"},
                                             {"buzzard", "buzzard\nkáně\n"},
                                             {"klutz", "klutz\nnešika\n"},
                                             {"album", "album\nalbum\n"}});
    // Index and data must come from the same WriteDictionary call, since the index holds byte
    // positions in that data.
    inputs.indexPath = files.index;
    inputs.dictPath = files.data;
    inputs.outputPath = dir / "engczh.txt";
    // The two files belong together: the word list gives each word its flags, and the affix file
    // says what endings those flags fit.
    inputs.hunspellAffPath = dir / "cs.aff";
    inputs.hunspellDicPath = dir / "cs.dic";
    wordlist::ConvertDictionary(inputs);
    // Compares the whole file, so a line too many, a missing one or a changed order fails as well
    // as a wrong tag. "album" comes first although the table above starts with "cat".
    EXPECT_EQ(ReadWholeFile(dir / "engczh.txt"), "album - album\n"
                                                 "buzzard - káně\n"
                                                 "cat - kočka {f}\n"
                                                 "city - město {n}\n"
                                                 "fast - rychlý\n"
                                                 "gentleman - pán {m}\n"
                                                 "head waiter - vrchní\n"
                                                 "klutz - nešika\n"
                                                 "speed - rychlost {f}\n");
}

// A damaged affix file has to stop the reading with an error, not yield genders from half a
// condition.
TEST(HunspellGenders, AConditionWithoutItsBracketIsAnError) {
    ScratchFolder dir;
    // The header announces one rule and one follows, so the count is right and the open bracket is
    // what the reader has to object to.
    WriteWholeFile(dir / "cs.aff", "SFX Z Y 1\nSFX Z a y [^ab\n");
    WriteWholeFile(dir / "cs.dic", "1\nkočka/Z\n");
    try {
        wordlist::HunspellGenders genders(dir / "cs.aff", dir / "cs.dic");
        // Reached only if the constructor returns normally, which means the broken condition was
        // accepted.
        FAIL() << "read";
    } catch (const wordlist::ConversionError& e) {
        // The message has to name the affix file, so that a user who gave several files knows
        // which to look at. An exception of a type not derived from ConversionError would pass
        // this handler and fail the test.
        EXPECT_NE(std::string(e.what()).find(dir / "cs.aff"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace quorvel::test_kit
