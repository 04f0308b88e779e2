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
};

}  // namespace wordtools
