#pragma once
// Apertium's bilingual dictionaries give a noun of two genders once, as its
// masculine lemma, the feminine one only tagged <f> ("girl" is "chico<n><f>",
// which reads "boy"). These steps spell such nouns with a generator, or keep
// the pairs whose tag would make another word of the lemma out.
#include <vector>

#include "tools/wordlist/apertium_pairs.h"

namespace quorvel::wordlist {

// The pairs with each feminine-tagged noun on the right spelt by `generator`
// ("girl" - "chica"). Where it makes no feminine form the lemma stays as it
// is: the tag is not always the noun's gender ("board" gives "consejo<n><f>").
std::vector<LemmaPair> SpellFeminineNouns(std::vector<LemmaPair> pairs, const ApertiumGenerator& generator);

// The pairs without those whose feminine tag sits on a lemma that other
// English words take untagged: it makes another word of it (Esperanto
// "knabo<n><f>", girl, of "knabo", boy), and the X-Y dictionary reads the
// lemma as the untagged word. A lemma only ever tagged feminine is simply a
// feminine noun (Catalan "engruna<n><f>", crumb), and stays.
std::vector<LemmaPair> WithoutDerivedFeminines(std::vector<LemmaPair> pairs);

// The pairs of a close-to-X bidix, with the feminine pair of each noun pair
// added ("rey" - "re" gives "reina" - "regina"), as the two generators spell
// them: a close list writes the feminine form ("queen - reina"). Not when the
// close language's feminine form is a lemma of the bidix itself ("presa", a
// dam, beside "preso", a prisoner) or X has no feminine of the word.
std::vector<LemmaPair> AddFeminineNouns(std::vector<LemmaPair> pairs, const ApertiumGenerator& close,
                                        const ApertiumGenerator& own);

} // namespace quorvel::wordlist
