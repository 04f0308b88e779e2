#pragma once

#include <string>
#include <vector>

namespace wordtools {

// A noun lemma with the corpus evidence for it.
struct Noun {
    struct Observation {
        int item = 0;       // which form and case of sighting (see NounLexicon)
        bool seen = false;  // the corpus has it
    };

    std::u32string word;  // folded
    std::string text;     // the same, UTF-8
    bool seenLower = false;
    std::vector<Observation> observations;
    double commonness = 0;  // filled by CommonnessModel
    // On the hand list of nouns whose flags do not show them, with no other form to
    // weigh (кофе, мороженое): the list is the evidence, not the score.
    bool listedWithoutForms = false;

    // Forms of this noun (lemma included) that the corpus shows in lower case.
    int formsSeenLower() const {
        int seen = 0;
        for (const auto& observation : observations) seen += observation.seen && observation.item % 2 == 0 ? 1 : 0;
        return seen;
    }
};

}  // namespace wordtools
