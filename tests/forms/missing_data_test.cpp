// Missing or damaged data: the finder says once, in one line the lookup can
// print, which Debian package to install, finds no forms, and throws nothing.
#include "tests/support/scratch_folder.h"
#include "tests/support/whole_files.h"
#include "tools/forms/form_finder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace quorvel::forms {
namespace {

using test_kit::ScratchFolder;

struct MissingCase {
    FormLanguage language;
    const char* message;
};

TEST(MissingDataTest, NamesThePackageToInstall) {
    ScratchFolder empty;
    // All three folders are the same empty one, so data installed on the machine cannot slip in
    // and make the lookups succeed.
    const FormDataFolders nowhere{empty.Path(), empty.Path(), empty.Path()};
    const std::vector<MissingCase> cases = {
        {FormLanguage::English, "no word forms for English: install the Debian package apertium-eng-cat"},
        {FormLanguage::German, "no word forms for German: install the Debian package hunspell-de-de"},
        {FormLanguage::Finnish, "no word forms for Finnish: install the Debian package voikko-fi"},
        {FormLanguage::Dutch,
         "no word forms for Dutch: install the Debian packages apertium-afr-nld hunspell-nl"},
    };
    for (const MissingCase& c : cases) {
        FormFinder finder(c.language, nowhere);
        // The order of these four checks matters. There is no message until a load has been tried,
        // and DictionaryForms tries it by itself on first use. Calling Load afterwards still
        // reports the failure.
        EXPECT_TRUE(finder.MissingData().empty()) << "before loading";
        EXPECT_TRUE(finder.DictionaryForms("went").empty());
        EXPECT_EQ(finder.MissingData(), c.message);
        EXPECT_FALSE(finder.Load());
    }
}

// Dutch has two sources: without the second, the first still finds forms.
TEST(MissingDataTest, FindsFormsWithPartOfTheData) {
    // This test needs the first source as it is really installed, so it looks in the default
    // folders and skips if the file is absent.
    const FormDataFolders defaults;
    if (!test_kit::Exists(defaults.apertium + "/apertium-afr-nld/nld-afr.automorf.bin")) {
        GTEST_SKIP() << "install the Debian package apertium-afr-nld";
    }
    ScratchFolder empty;
    // Only the apertium folder is real. The other two are empty, which takes away the second
    // source even where it is installed.
    FormFinder finder(FormLanguage::Dutch, {defaults.apertium, empty.Path(), empty.Path()});
    EXPECT_EQ(finder.DictionaryForms("huizen"), std::vector<std::string>{"huis"});
    // The message begins with "fewer" instead of "no", because forms are still found.
    EXPECT_EQ(finder.MissingData(), "fewer word forms for Dutch: install the Debian package hunspell-nl");
}

TEST(MissingDataTest, NamesADamagedFile) {
    ScratchFolder data;
    // The package's folder must exist before the file can be written into it.
    ASSERT_EQ(::mkdir((data / "apertium-eng-cat").c_str(), 0700), 0);
    const std::string file = data / "apertium-eng-cat/eng-cat.automorf.bin";
    // The right opening mark, but cut off before the eight feature bytes that belong behind it are
    // complete.
    test_kit::WriteWholeFile(file, "LTTB\0\0\0");
    FormFinder finder(FormLanguage::English, {data.Path(), data.Path(), data.Path()});
    EXPECT_TRUE(finder.DictionaryForms("went").empty());
    const std::string message = finder.MissingData();
    // rfind with position 0 tests only the beginning. The wording after it is left open, but it
    // must name the file.
    EXPECT_EQ(message.rfind("no word forms for English: ", 0), 0u) << message;
    EXPECT_NE(message.find(file), std::string::npos) << message;
}

} // namespace
} // namespace quorvel::forms
