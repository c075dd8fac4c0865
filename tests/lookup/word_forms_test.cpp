// The dictionary forms of a term as a reader meets it in a text: after the
// term's own lines, each form's under "term: form", on the real lists.
#include "tests/lookup/lookup_runs.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace quorvel::lookup_test {
namespace {

std::vector<std::string> Lines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

test_kit::ProcessResult Look(const std::string& pair, const std::string& term, bool exact = false) {
    std::vector<std::string> arguments{"--data", BuiltContainerFolder(), "--pair", pair};
    if (exact)
        arguments.push_back("--exact");
    arguments.push_back(term);
    return RunLookup(arguments);
}

// An inflected form in each language reaches a line of its dictionary form: an
// English headword, or the form among a line's translations.
TEST(LookupWordForms, InflectedFormsReachTheirDictionaryFormsLine) {
    struct Case {
        const char* pair;
        const char* term;
        const char* form;
        const char* line; // a pattern one of the lines shown must match
    };
    const Case cases[] = {
        {"Spanish", "went", "go", "^go - "},
        {"Spanish", "mice", "mouse", "^mouse - "},
        {"Spanish", "tengo", "tener", "(- |, )tener(,| \\{|$)"},
        {"French", "chevaux", "cheval", "(- |, )cheval(,| \\{|$)"},
        {"Italian", "case", "casa", "^house - .*casa"},
        {"German", "Häuser", "Haus", "^house - Haus \\{n\\}"},
        {"German", "gegangen", "gehen", "^go .*- gehen,"},
        {"Swedish", "husen", "hus", "^house - .*hus"},
        {"Swedish", "gick", "gå", "^go - .*gå"},
        {"Norwegian", "husene", "hus", "^house - .*hus"},
        {"Danish", "husene", "hus", "^house - .*hus"},
        {"Finnish", "taloja", "talo", "^house - .*talo"},
        {"Czech", "domy", "dům", "^house - .*dům"},
        {"Dutch", "huizen", "huis", "^house - .*huis"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pair) + " " + c.term);
        const auto run = Look(c.pair, c.term);
        EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
        const auto lines = Lines(run.output);
        const std::string label = std::string(c.term) + ": " + c.form;
        EXPECT_NE(std::find(lines.begin(), lines.end(), label), lines.end()) << run.output.substr(0, 400);
        const std::regex line(c.line);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::string& l) { return std::regex_search(l, line); }))
            << "no line matching " << c.line;
    }
}

// The term's own results come first and unchanged; --exact gives them alone;
// no line is shown twice.
TEST(LookupWordForms, TermsOwnLinesFirstAndEachLineOnce) {
    for (const char* term : {"went", "houses"}) {
        SCOPED_TRACE(term);
        const auto exact = Look("Spanish", term, true);
        const auto forms = Look("Spanish", term);
        EXPECT_EQ(exact.output.find(": "), std::string::npos) << "--exact shows forms";
        EXPECT_EQ(forms.output.substr(0, exact.output.size()), exact.output);
        EXPECT_GT(forms.output.size(), exact.output.size());
        const auto lines = Lines(forms.output);
        EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), lines.size());
    }
    // A term with no lines of its own is found through its form.
    const auto run = Look("Spanish", "houses", true);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(Look("Spanish", "houses").exitCode, 0);
}

} // namespace
} // namespace quorvel::lookup_test
