#pragma once

#include "Blocklist.h"
#include "GeneratorSettings.h"
#include "Noun.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace wordtools {

// The nouns fit to be targets and the nouns fit to be main words.
class WordPool {
public:
    // `heldOut`: folded words kept out of levels by hand (ambiguous, obscure or
    // unsuitable but not offensive enough for the blocklist). `everyday`: folded
    // nouns named by hand as common, targets whatever the corpus says of them;
    // the blocklist and `heldOut` still win over them.
    WordPool(const std::vector<Noun>& nouns, const Blocklist& blocklist, const std::unordered_set<std::string>& heldOut,
             const std::unordered_set<std::string>& everyday, const GeneratorSettings& settings);

    const std::vector<int>& targets() const { return targets_; }  // indices into nouns, in word order
    const std::vector<int>& mains() const { return mains_; }      // most common first

private:
    std::vector<int> targets_;
    std::vector<int> mains_;
};

}  // namespace wordtools
