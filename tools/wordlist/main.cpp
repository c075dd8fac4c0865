// quorvel-wordlist: turns FreeDict dictionaries in dictd form into one of
// the program's word-list text files.
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "tools/wordlist/conversion_error.h"
#include "tools/wordlist/wordlist_converter.h"

namespace {

// Printed to stdout when asked for and to stderr when the arguments do not fit. The options are
// parsed by hand in main, so a change to an option's name, its number of values or their order has
// to be made in both places. The text ends in a newline of its own because fputs adds none.
constexpr const char* kUsage =
    "Usage: quorvel-wordlist INDEX DICT OUTPUT\n"
    "       quorvel-wordlist [--reverse INDEX DICT] [--evidence INDEX DICT] [--english INDEX]...\n"
    "                        [--pivot LIST BACK_INDEX BACK_DICT INDEX DICT [--pivot-confirm LIST]...]\n"
    "                        INDEX DICT OUTPUT\n"
    "Writes the word list of a dictd dictionary (INDEX, e.g. freedict-eng-deu.index, and its\n"
    "gzip or dictzip data DICT, e.g. freedict-eng-deu.dict.dz) to OUTPUT: UTF-8, one line\n"
    "\"headword - translation, translation, ...\" per headword, commonest senses first.\n"
    "OUTPUT appears only when complete.\n"
    "  --reverse INDEX DICT   the dictionary of the other direction (e.g. freedict-deu-eng):\n"
    "                         its translations join the list under their English headwords,\n"
    "                         and it helps to rank the translations\n"
    "  --evidence INDEX DICT  a dictionary of the other direction that only helps to rank\n"
    "  --pivot LIST BACK_INDEX BACK_DICT INDEX DICT\n"
    "                         for English words no other input gives: LIST, the English word\n"
    "                         list of a third language (e.g. engfin.txt), its dictionary to\n"
    "                         English (BACK_*: confirms the main sense) and to the list's\n"
    "                         language (e.g. freedict-fin-nor)\n"
    "  --pivot-confirm LIST   keeps a --pivot translation only when the word list LIST of a\n"
    "                         close language (e.g. engdan.txt) spells one nearly alike\n"
    "  --apertium PAIRS       an Apertium English-to-X dictionary as lt-print prints it: its\n"
    "                         translations rank first, join their lines, and make lines\n"
    "  --apertium-generator FILE  Apertium's generator for X as lt-print prints it: spells\n"
    "                         the feminine nouns the --apertium dictionary gives as a\n"
    "                         masculine lemma with a tag (girl: chico<f>, chica)\n"
    "  --close LIST PAIRS     a close language's word list (e.g. engspa.txt) and an Apertium\n"
    "                         dictionary from that language to X as lt-print prints it: a\n"
    "                         translation the two agree on ranks up, and a word without a\n"
    "                         line gets the confirmed translations of the second hop\n"
    "  --close-rank LIST PAIRS  the same for ranking only\n"
    "  --close-dict LIST INDEX DICT  the same as --close with a FreeDict dictionary from the\n"
    "                         close language to X (e.g. freedict-deu-nld)\n"
    "  --close-rank-dict LIST INDEX DICT  the same for ranking only\n"
    "  --close-generators Y-GEN X-GEN  Apertium's generators of the close language Y of the\n"
    "                         --close option before and of X as lt-print prints them: they\n"
    "                         spell the feminine nouns its dictionary gives as a masculine\n"
    "                         lemma (reina - regina for rey - re)\n"
    "  --close-via EN-Y X-Y   a close language Y without a list: Apertium's English-Y\n"
    "                         dictionary stands for it, and its X-Y one turned around\n"
    "                         gives X (e.g. apertium-eo-en/en-eo, apertium-eo-fr/fr-eo)\n"
    "  --close-rank-via EN-Y X-Y  the same for ranking only\n"
    "  --gender-generator FILE  an Apertium generator of X as lt-print prints it\n"
    "                         (repeatable): a noun it spells with one gender gets that\n"
    "                         gender's tag ({m}, {f}, {n}, {c}), unless a dictionary whose\n"
    "                         words enter the list tags it with another\n"
    "  --common-gender        masculine and feminine nouns are of the common gender {c}\n"
    "                         (Dutch de-words)\n"
    "  --hunspell-genders AFF DIC  Debian's Czech Hunspell dictionary (cs_CZ.aff, cs_CZ.dic):\n"
    "                         a noun whose declension flags make one gender's case endings\n"
    "                         gets that gender's tag, unless it is also an adjective or verb\n"
    "  --spaced-phrases       the language writes a preposition or determiner apart from\n"
    "                         its noun: with --gender-generator, a word that is both run\n"
    "                         together (encasa) is left out\n"
    "  --keyboard-slips       with --gender-generator, of two one-word translations of a\n"
    "                         line one letter apart the one the generator does not know is\n"
    "                         a slip and is left out (abrévation beside abréviation)\n"
    "  --capitalised-nouns    the language writes its nouns with a capital (German): a\n"
    "                         translation ending in a word in small letters is no noun\n"
    "  --written-standard OWN SISTER  compiled Apertium analysers (X.automorf.bin) of the\n"
    "                         list's written standard and of a sister one (Bokmål,\n"
    "                         Nynorsk): a one-word translation only the sister's knows\n"
    "                         is left out\n"
    "  --standard-words DIC   with it, a Hunspell dictionary of the list's standard: a word\n"
    "                         it lists stays\n"
    "  --wordnet FILE         WordNet's cntlist.rev: a translation that Apertium tags with\n"
    "                         the English word's main part of speech ranks up, one whose\n"
    "                         entries are tagged with another ranks down\n"
    "  --corpus FILE          a UTF-8 text in the list's language (repeatable): a\n"
    "                         translation that is a common word of it ranks up\n"
    "  --everyday FILE        the project's table of everyday translations (tab-separated\n"
    "                         \"english<TAB>translation, ...\"): they lead their line in the\n"
    "                         table's order, join it where it lacks them, and give their\n"
    "                         gender tags where no other input contradicts them; items\n"
    "                         after a second tab leave the line\n"
    "  --english-nouns INDEX EXC  WordNet's index.noun and noun.exc: an entry kept only in\n"
    "                         the plural (\"squirrels\") also gives its singular a line\n"
    "  --english INDEX        an English dictionary's index whose headwords count as English\n"
    "                         when the reverse dictionary's translations become headwords\n"
    "  --english-words FILE   the same, for the English of several indexes at once, as\n"
    "       quorvel-wordlist --make-english-words OUTPUT INDEX...   writes it\n";

} // namespace

// Only collects paths and switches into one ConversionInputs, hands it to ConvertDictionary and
// reports the counts. The exit code is 0 for success, 1 when the work failed and 2 when the
// arguments do not fit, so scripts can tell the last two apart.
int main(int argc, char** argv) {
    // Help is given only when it is the sole argument. A "--help" among other options matches no
    // branch of the loop below and ends as a usage error.
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // A mode of its own that must come first on the command line. Four arguments, counting the
    // program's name, mean at least one INDEX; with fewer, the option loop does not know the name
    // and the usage is printed.
    if (argc >= 4 && std::string_view(argv[1]) == "--make-english-words") {
        try {
            // The output stands before the indexes on the command line but after them in the call:
            // "--make-english-words out a b" passes a and b, then out.
            quorvel::wordlist::WriteEnglishWords(std::vector<std::string>(argv + 3, argv + argc), argv[2]);
            return 0;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "quorvel-wordlist: %s\n", e.what());
            return 1;
        }
    }
    quorvel::wordlist::ConversionInputs inputs;
    int i = 1;
    // Options end at the first argument that does not start with "--". Each branch moves i to the
    // last value it used, and the loop's own step then goes to the next option.
    for (; i < argc && std::string_view(argv[i]).starts_with("--"); ++i) {
        const std::string_view option = argv[i];
        // Each option with values also checks that they exist, so one cut short falls through to
        // the usage error at the end of the chain. With "--reverse a" as the last arguments, i + 2
        // equals argc and nothing past the end is read.
        if ((option == "--reverse" || option == "--evidence") && i + 2 < argc) {
            (option == "--reverse" ? inputs.reverseIndexPath : inputs.evidenceIndexPath) = argv[i + 1];
            (option == "--reverse" ? inputs.reverseDictPath : inputs.evidenceDictPath) = argv[i + 2];
            i += 2;
        } else if (option == "--pivot" && i + 5 < argc) {
            // The order is that of the usage text: the list, then index and data of the dictionary
            // to English, then those of the dictionary to the list's language. A second --pivot
            // replaces all five paths.
            inputs.pivot.listPath = argv[i + 1];
            inputs.pivot.backIndexPath = argv[i + 2];
            inputs.pivot.backDictPath = argv[i + 3];
            inputs.pivot.indexPath = argv[i + 4];
            inputs.pivot.dictPath = argv[i + 5];
            i += 5;
        } else if (option == "--pivot-confirm" && i + 1 < argc) {
            // These lists add up, unlike the paths of --pivot itself. The increment in the
            // subscript both reads the value and steps over it.
            inputs.pivot.confirmListPaths.emplace_back(argv[++i]);
        } else if (option == "--apertium" && i + 1 < argc) {
            inputs.apertiumPath = argv[++i];
        } else if (option == "--apertium-generator" && i + 1 < argc) {
            inputs.apertiumGeneratorPath = argv[++i];
        } else if ((option == "--close" || option == "--close-rank") && i + 2 < argc) {
            // The entry is filled by position, so these braces and the two like them below must
            // follow the order of the struct's members. The third value tells --close, which may
            // also give lines, from --close-rank, which only ranks. The empty ones belong to the
            // other kinds of close language or are set later.
            inputs.closeLanguages.push_back({argv[i + 1], argv[i + 2], option == "--close", {}, {}, {}, {}});
            i += 2;
        } else if (option == "--close-generators" && i + 2 < argc && !inputs.closeLanguages.empty()) {
            // The generators go to the close language named last, so the option must follow the
            // one it belongs to. The test for an empty list in the condition keeps back() from
            // being called without an entry and makes a misplaced option a usage error.
            inputs.closeLanguages.back().closeGeneratorPath = argv[i + 1];
            inputs.closeLanguages.back().ownGeneratorPath = argv[i + 2];
            i += 2;
        } else if ((option == "--close-via" || option == "--close-rank-via") && i + 2 < argc) {
            // There is no list here, so the first value stays empty. The X-Y dictionary takes the
            // place that PAIRS has for --close, and the English-Y one goes into the fifth value.
            inputs.closeLanguages.push_back(
                {{}, argv[i + 2], option == "--close-via", {}, argv[i + 1], {}, {}});
            i += 2;
        } else if ((option == "--close-dict" || option == "--close-rank-dict") && i + 3 < argc) {
            // The index takes the place of PAIRS and the data file goes into the fourth value,
            // which the Apertium kinds leave empty.
            inputs.closeLanguages.push_back(
                {argv[i + 1], argv[i + 2], option == "--close-dict", argv[i + 3], {}, {}, {}});
            i += 3;
        } else if (option == "--gender-generator" && i + 1 < argc) {
            // Repeatable: each use adds a path, as with --corpus, --english and --english-words,
            // while an option that sets a single path keeps the last one given.
            inputs.genderGeneratorPaths.emplace_back(argv[++i]);
        } else if (option == "--common-gender") {
            // A switch takes no value, so i is left to the loop's own step.
            inputs.commonGender = true;
        } else if (option == "--hunspell-genders" && i + 2 < argc) {
            inputs.hunspellAffPath = argv[i + 1];
            inputs.hunspellDicPath = argv[i + 2];
            i += 2;
        } else if (option == "--spaced-phrases") {
            inputs.spacedPhrases = true;
        } else if (option == "--keyboard-slips") {
            inputs.keyboardSlips = true;
        } else if (option == "--capitalised-nouns") {
            inputs.capitalisedNouns = true;
        } else if (option == "--standard-words" && i + 1 < argc) {
            inputs.standardWordsPath = argv[++i];
        } else if (option == "--written-standard" && i + 2 < argc) {
            // The list's own standard comes first and the sister second. Swapped, the two would
            // reverse which standard's words are left out.
            inputs.ownStandardPath = argv[i + 1];
            inputs.sisterStandardPath = argv[i + 2];
            i += 2;
        } else if (option == "--wordnet" && i + 1 < argc) {
            inputs.wordnetCountsPath = argv[++i];
        } else if (option == "--english-nouns" && i + 2 < argc) {
            inputs.nounIndexPath = argv[i + 1];
            inputs.nounExceptionsPath = argv[i + 2];
            i += 2;
        } else if (option == "--everyday" && i + 1 < argc) {
            inputs.everydayPath = argv[++i];
        } else if (option == "--corpus" && i + 1 < argc) {
            inputs.corpusPaths.emplace_back(argv[++i]);
        } else if (option == "--english" && i + 1 < argc) {
            inputs.englishIndexPaths.emplace_back(argv[++i]);
        } else if (option == "--english-words" && i + 1 < argc) {
            inputs.englishWordsPaths.emplace_back(argv[++i]);
        } else {
            // Reached by an unknown option and also by a known one with too few values, such as
            // "--wordnet" as the last argument.
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    // Exactly INDEX, DICT and OUTPUT must remain. An option that lacks its value often shows up
    // here: in "--corpus INDEX DICT OUTPUT" the index is taken as the corpus, and only two
    // arguments are left. Options written after the three make the count too large.
    if (argc - i != 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    inputs.indexPath = argv[i];
    inputs.dictPath = argv[i + 1];
    inputs.outputPath = argv[i + 2];
    try {
        // No file has been opened before this call; the parsing above only stored paths, so a
        // wrong path shows up as an exception from here.
        const auto counts = quorvel::wordlist::ConvertDictionary(inputs);
        // The report is a single line built in pieces: each later part starts with "; " and the
        // newline comes last. A part added here should keep to that.
        std::printf("%s: %zu lines; %zu lines with %zu translations from %s", inputs.outputPath.c_str(),
                    counts.lines, counts.forwardLines, counts.forwardTranslations, inputs.indexPath.c_str());
        // This part depends on the option, not on the count, so a reverse dictionary that added
        // nothing is still reported, with zeros.
        if (!inputs.reverseIndexPath.empty())
            std::printf("; %zu new lines and %zu translations added from %s", counts.reverseLines,
                        counts.reverseTranslations, inputs.reverseIndexPath.c_str());
        // Pivot and close languages share one count, so either of them brings this part out.
        if (!inputs.pivot.listPath.empty() || !inputs.closeLanguages.empty())
            std::printf("; %zu lines through a third language", counts.pivotLines);
        // "Those lines" refers to the third-language lines printed just before, so the two parts
        // must stay in this order.
        if (counts.agreedTranslations || counts.agreedLines)
            std::printf("; %zu translations and %zu of those lines that close languages agree on",
                        counts.agreedTranslations, counts.agreedLines);
        if (!inputs.apertiumPath.empty())
            std::printf("; %zu new lines and %zu translations added from %s", counts.apertiumLines,
                        counts.apertiumTranslations, inputs.apertiumPath.c_str());
        // From here on most parts appear only when their count is not zero, which keeps the line
        // short for runs without those options.
        if (counts.singularLines)
            std::printf("; %zu lines for singulars (WordNet)", counts.singularLines);
        if (counts.everydayTranslations || counts.everydayLines)
            std::printf("; %zu everyday translations and %zu lines added from %s, %zu wrong items taken out",
                        counts.everydayTranslations, counts.everydayLines, inputs.everydayPath.c_str(),
                        counts.everydayDropped);
        if (counts.genders)
            std::printf("; %zu nouns given their gender", counts.genders);
        if (counts.sisterDropped)
            std::printf("; %zu words of a sister written standard left out", counts.sisterDropped);
        if (counts.formsToLemmas)
            std::printf("; %zu inflected forms as their dictionary form", counts.formsToLemmas);
        // The cleanup counts are printed for every successful run, even when they are all zero.
        std::printf(
            "; labels put after %zu translations, field labels taken from %zu first ones, marks taken "
            "from %zu, %zu misspelt twins and %zu phrases run together left out",
            counts.labelsMoved, counts.fieldLabelsDropped, counts.marksRemoved, counts.twinsDropped,
            counts.gluedDropped);
        std::printf("\n");
        return 0;
    } catch (const quorvel::wordlist::ConversionError& e) {
        // Printed without a path of its own, as the message is expected to name the file at fault,
        // the way the table and gzip readers build theirs.
        std::fprintf(stderr, "quorvel-wordlist: %s\n", e.what());
    } catch (const std::bad_alloc&) {
        // Must stand before the handler for std::exception, which would catch this type too. The
        // exception itself names no file, so the main index stands for the run.
        std::fprintf(stderr, "quorvel-wordlist: out of memory while converting %s\n",
                     inputs.indexPath.c_str());
    } catch (const std::exception& e) {
        // Other library exceptions do not say which conversion they broke, so the index path is
        // put before their text.
        std::fprintf(stderr, "quorvel-wordlist: %s: %s\n", inputs.indexPath.c_str(), e.what());
    }
    // All three handlers end here, so a failed conversion gives 1 whatever its cause.
    return 1;
}
