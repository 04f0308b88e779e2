#pragma once

#include "Blocklist.h"
#include "GeneratorSettings.h"
#include "Noun.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace wordtools {

// Which nouns may be targets, extra words and main words.
class WordPool {
public:
    // What the hand lists say. `heldOut` keeps words out of every level (ambiguous,
    // unsuitable, names of peoples) by word or root, like the blocklist. `everyday`:
    // nouns named as common, targets whatever the corpus says of them. `notRequired`:
    // jargon, slang and words with a crude second reading: a player is credited for
    // them as extra words but never asked for them.
    struct Lists {
        const Blocklist& blocklist;
        const Blocklist& heldOut;
        const std::unordered_set<std::string>& everyday;
        const std::unordered_set<std::string>& notRequired;
    };

    WordPool(const std::vector<Noun>& nouns, const Lists& lists, const GeneratorSettings& settings);

    const std::vector<int>& targets() const { return targets_; }  // indices into nouns, in word order
    const std::vector<int>& extras() const { return extras_; }    // every noun a player may be credited for
    const std::vector<int>& mains() const { return mains_; }      // most common first
    // A noun everyone knows: on the everyday list, or well attested in the corpus.
    bool isEveryday(int noun) const { return everyday_[static_cast<size_t>(noun)]; }
    bool isTarget(int noun) const { return target_[static_cast<size_t>(noun)]; }
    // Named everyday by hand: the only main words of the first levels.
    bool isNamed(int noun) const { return named_[static_cast<size_t>(noun)]; }

private:
    std::vector<int> targets_;
    std::vector<int> extras_;
    std::vector<int> mains_;
    std::vector<bool> everyday_;
    std::vector<bool> target_;
    std::vector<bool> named_;
};

}  // namespace wordtools
