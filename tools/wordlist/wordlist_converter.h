#pragma once
#include <string>
#include <vector>

#include "tools/wordlist/pivot_pairs.h"
#include "tools/wordlist/word_list.h"

namespace quorvel::wordlist {

struct ConversionInputs {
    std::string indexPath; // the English-to-X dictionary
    std::string dictPath;
    std::string outputPath;
    // Optional X-to-English dictionary, turned around and merged in, and used
    // for ranking.
    std::string reverseIndexPath;
    std::string reverseDictPath;
    // Optional X-to-English dictionary used for ranking only.
    std::string evidenceIndexPath;
    std::string evidenceDictPath;
    // Indexes of English dictionaries whose headwords tell English from the
    // rest in the reverse dictionary (the forward index always counts).
    std::vector<std::string> englishIndexPaths;
    // Files that WriteEnglishWords() made, for the same purpose.
    std::vector<std::string> englishWordsPaths;
    // Optional: lines through a third language for English words that the
    // pair's dictionaries leave out (see pivot_pairs.h); empty listPath: none.
    PivotInputs pivot;
    // Optional: an Apertium English-to-X dictionary as lt-print prints it.
    std::string apertiumPath;
    // Optional, with it: Apertium's generator for X, as lt-print prints it,
    // which spells the feminine nouns that the dictionary gives as the
    // masculine lemma ("girl": "chico<n><f>", chica).
    std::string apertiumGeneratorPath;
    // Close languages: their word list and an Apertium dictionary from their
    // language to X (see close_language.h). Those with `linesToo` also give
    // confirmed translations for words no other input has; the others only rank.
    struct Close {
        std::string listPath;
        std::string lemmaPairsPath;
        bool linesToo = false;
        // With a FreeDict dictionary from the close language to X instead
        // (lemmaPairsPath its index). Such a dictionary lists far more than a
        // word's main senses, so with `linesToo` it gives only the lines of
        // words that have none and that a second close language agrees on.
        std::string dictPath;
        // A language with no list of its own: an Apertium English-to-close
        // dictionary stands for it (listPath empty), and lemmaPairsPath is
        // Apertium's dictionary from X to the close language, read turned
        // around (English -> Esperanto -> French).
        std::string englishPairsPath;
        // Apertium's generators of the close language and of X: the bidix
        // gives a noun of two genders as its masculine lemma ("rey" - "re"),
        // and they spell the feminine pair the close list writes ("reina" -
        // "regina").
        std::string closeGeneratorPath;
        std::string ownGeneratorPath;
    };
    std::vector<Close> closeLanguages;
    // Optional: Apertium generators of X, as lt-print prints them, that tell
    // each noun's gender (see ApertiumGenerator::NounGenders); with
    // `commonGender`, masculine and feminine are one common gender (Dutch
    // de-words).
    std::vector<std::string> genderGeneratorPaths;
    bool commonGender = false;
    // Optional: Debian's Czech Hunspell dictionary (.aff, .dic), whose
    // declension flags give the gender of nouns no generator spells (see
    // HunspellGenders).
    std::string hunspellAffPath;
    std::string hunspellDicPath;
    // The language writes a preposition or determiner apart from its noun:
    // a word that is both run together is a slip (see WordList::Tidy()).
    bool spacedPhrases = false;
    // The generators know the language's words well enough to tell a slip
    // of the keyboard from a word: of two one-word translations of a line
    // one letter apart, the one they do not know is left out (see
    // WordList::Tidy()).
    bool keyboardSlips = false;
    // The language writes every noun with a capital (German): a translation
    // whose last word is in small letters is no noun ("heruntermachen" for
    // the noun "carpet"), one whose last word has a capital is one.
    bool capitalisedNouns = false;
    // Optional: compiled Apertium analysers (X.automorf.bin) of the list's
    // written standard and of a sister standard of the same
    // language: a one-word translation in small letters that only the
    // sister's knows is of that standard and left out (Nynorsk "eg", "berre"
    // in the Bokmål list).
    std::string ownStandardPath;
    std::string sisterStandardPath;
    // Optional, with them: a Hunspell dictionary (.dic) of the list's
    // standard, whose words are the standard's whatever the analysers say.
    std::string standardWordsPath;
    // Optional: WordNet's cntlist.rev; with Apertium's tags, a translation of
    // the English word's main part of speech ranks up.
    std::string wordnetCountsPath;
    // Optional: WordNet's index.noun and noun.exc; an entry kept only in the
    // plural also gives a line to its singular, if no input gives that one.
    std::string nounIndexPath;
    std::string nounExceptionsPath;
    // Optional: the project's table of the everyday translations of common
    // English words (see everyday_words.h); they lead their lines.
    std::string everydayPath;
    // Optional: UTF-8 texts in the list's language; a translation that is a
    // common word of them ranks up (see WordCounts).
    std::vector<std::string> corpusPaths;
};

// Writes the English of the indexes at `indexPaths` to `outputPath`, for
// ConversionInputs::englishWordsPaths.
void WriteEnglishWords(const std::vector<std::string>& indexPaths, const std::string& outputPath);

// Writes the word list of dictd dictionaries (.index files and gzip/dictzip
// .dict.dz data) to `outputPath`: one line "headword - translation, ..." per
// headword, in search order. Throws ConversionError naming the file and the
// problem; the output then stays as it was.
ListCounts ConvertDictionary(const ConversionInputs& inputs);

} // namespace quorvel::wordlist
