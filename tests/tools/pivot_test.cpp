// Lines through a third language: only for English words the pair's own
// dictionaries leave out, only the word's main sense, and, with lists of
// close languages, only translations one of them spells nearly alike.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/whole_files.h"
#include "tests/tools/test_dictionary.h"
#include "tools/wordlist/wordlist_converter.h"

namespace quorvel::test_kit {
namespace {

struct PivotCase {
    const char* name;
    const char* thirdList;            // the English-to-third-language word list
    std::vector<DictEntry> back;      // third language to English
    std::vector<DictEntry> onward;    // third language to the pair's
    std::vector<const char*> confirm; // word lists of close languages
    const char* list;
};

void PrintTo(const PivotCase& c, std::ostream* os) { *os << c.name; }

class PivotLines : public testing::TestWithParam<PivotCase> {};

TEST_P(PivotLines, GiveTheList) {
    const PivotCase& c = GetParam();
    ScratchFolder dir;
    wordlist::ConversionInputs inputs;
    // The pair's own dictionary knows "house" and nothing else.
    const DictFiles forward = WriteDictionary(dir.Path(), "eng-no", {{"house", "house /haʊs/\nhus\n"}});
    inputs.indexPath = forward.index;
    inputs.dictPath = forward.data;
    inputs.outputPath = dir / "engno.txt";
    inputs.pivot.listPath = dir / "engfi.txt";
    WriteWholeFile(inputs.pivot.listPath, c.thirdList);
    const DictFiles back = WriteDictionary(dir.Path(), "fi-eng", c.back);
    inputs.pivot.backIndexPath = back.index;
    inputs.pivot.backDictPath = back.data;
    const DictFiles onward = WriteDictionary(dir.Path(), "fi-no", c.onward);
    inputs.pivot.indexPath = onward.index;
    inputs.pivot.dictPath = onward.data;
    for (size_t i = 0; i < c.confirm.size(); ++i) {
        inputs.pivot.confirmListPaths.push_back(dir / ("close" + std::to_string(i) + ".txt"));
        WriteWholeFile(inputs.pivot.confirmListPaths.back(), c.confirm[i]);
    }
    wordlist::ConvertDictionary(inputs);
    EXPECT_EQ(ReadWholeFile(dir / "engno.txt"), c.list);
}

const PivotCase kCases[] = {
    {"OnlyForWordsThePairLacks",
     "house - talo\nwait (waited) - odottaa, vartoa\n",
     {{"talo", "talo\nhouse\n"}, {"odottaa", "odottaa\nto wait, to expect\n"}},
     {{"talo", "talo\nhjem\n"}, {"odottaa", "odottaa\nvente, forvente\n"}},
     {},
     // "house" keeps its own line untouched; "wait" keeps its forms.
     "house - hus\n"
     "wait (waited) - vente, forvente\n"},
    {"OnlyThroughTheWordsMainSense",
     // "joka" means "every" only fourth: its translations are other senses'.
     "every - joka\nnear - lähellä\n",
     {{"joka", "joka\nwhich, who, that, every\n"}, {"lähellä", "lähellä\nclose, near\n"}},
     {{"joka", "joka\nsom\n"}, {"lähellä", "lähellä\nnær\n"}},
     {},
     "house - hus\n"
     "near - nær\n"},
    {"CloseLanguagesConfirmEachTranslation",
     "any - kukaan\nnear - lähellä\nstrong - vahva\n",
     {{"kukaan", "kukaan\nany, nobody\n"}, {"lähellä", "lähellä\nnear\n"}, {"vahva", "vahva\nstrong\n"}},
     {{"kukaan", "kukaan\ningen\n"}, {"lähellä", "lähellä\nnær, avslutte\n"}, {"vahva", "vahva\nsterk\n"}},
     // Danish and Swedish spell "nær" and "sterk" alike; none says "ingen"
     // for "any", nor "avslutte" for "near".
     {"any - nogen\nnear - nær [dial.], tæt på\n", "strong - stark\n"},
     "house - hus\n"
     "near - nær\n"
     "strong - sterk\n"},
};

INSTANTIATE_TEST_SUITE_P(Pivot, PivotLines, testing::ValuesIn(kCases), CaseName());

} // namespace
} // namespace quorvel::test_kit
