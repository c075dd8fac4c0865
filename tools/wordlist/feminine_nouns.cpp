/*
 * Replaces masculine lemmas that carry a feminine tag with the feminine word a generator spells,
 * or drops or adds pairs where the feminine form makes a different word. The three steps take the
 * pair list by value and return it, so they can be chained. The two that spell words share a cache
 * type, in which an empty string stands for a lemma without a feminine form. Only single-word
 * nouns are sent to a generator.
 */
#include "tools/wordlist/feminine_nouns.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace quorvel::wordlist {

namespace {

// A generator's feminine singular of noun lemmas, each spelt once: many
// pairs share a lemma, and a generator walks its transducer for each.
class FeminineNouns {
public:
    explicit FeminineNouns(const ApertiumGenerator& generator) : FGenerator(generator) {}

    // Empty when the generator makes no feminine form of `lemma`.
    const std::string& Of(const std::string& lemma) {
        // An empty result is kept too, so a lemma without a feminine form is not tried again. The
        // returned reference stays valid while later lemmas are added, since an unordered_map does
        // not move its elements when it grows.
        auto [it, added] = FSpelt.try_emplace(lemma);
        if (added)
            it->second = FGenerator.Generate(lemma, "<n><f><sg>");
        return it->second;
    }

private:
    const ApertiumGenerator& FGenerator;
    std::unordered_map<std::string, std::string> FSpelt;
};

} // namespace

std::vector<LemmaPair> SpellFeminineNouns(std::vector<LemmaPair> pairs, const ApertiumGenerator& generator) {
    FeminineNouns feminine(generator);
    for (LemmaPair& pair : pairs) {
        if (!pair.rightFeminine || pair.rightPos != "n" || pair.right.find(' ') != std::string::npos)
            continue;
        // Unspelt, the tag says nothing of the lemma's own gender.
        const std::string& spelt = feminine.Of(pair.right);
        pair.right = spelt.empty() ? pair.right : spelt;
        pair.rightGenders = spelt.empty() ? 0 : kFeminine;
    }
    return pairs;
}

std::vector<LemmaPair> WithoutDerivedFeminines(std::vector<LemmaPair> pairs) {
    std::unordered_set<std::string> untagged; // lemma and part of speech
    for (const LemmaPair& pair : pairs)
        if (!pair.rightFeminine)
            untagged.insert(pair.right + '<' + pair.rightPos);
    // Needs the complete set, as the untagged pair may stand after the tagged one. A tagged knabo
    // goes when "knabo<n" is in the set; a verb spelt alike would not remove it.
    std::erase_if(pairs, [&](const LemmaPair& pair) {
        return pair.rightFeminine && untagged.contains(pair.right + '<' + pair.rightPos);
    });
    return pairs;
}

std::vector<LemmaPair> AddFeminineNouns(std::vector<LemmaPair> pairs, const ApertiumGenerator& close,
                                        const ApertiumGenerator& own) {
    std::unordered_set<std::string> lemmas;
    for (const LemmaPair& pair : pairs)
        lemmas.insert(pair.left);
    FeminineNouns closeFeminine(close), ownFeminine(own);
    std::vector<LemmaPair> added;
    for (const LemmaPair& pair : pairs) {
        if (pair.leftPos != "n" || pair.rightPos != "n" || pair.left.find(' ') != std::string::npos ||
            pair.right.find(' ') != std::string::npos)
            continue;
        const std::string& left = closeFeminine.Of(pair.left);
        if (left.empty() || left == pair.left || lemmas.contains(left))
            continue;
        const std::string& right = ownFeminine.Of(pair.right);
        if (right.empty() || right == pair.right)
            continue;
        added.push_back(LemmaPair{left, pair.leftPos, right, pair.rightPos, true, kFeminine, kFeminine});
    }
    // Appended only after the loop, since growing `pairs` inside it would invalidate the loop's
    // iterators.
    pairs.insert(pairs.end(), added.begin(), added.end());
    return pairs;
}

} // namespace quorvel::wordlist
