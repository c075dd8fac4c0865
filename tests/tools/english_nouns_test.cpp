// The singular a plural-only entry gives a line to: only one WordNet knows
// as a noun, and none for a plural with a sense of its own.
#include <gtest/gtest.h>

#include <string>

#include "english_nouns.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/whole_files.h"

namespace quorvel::testkit {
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
} // namespace quorvel::testkit
