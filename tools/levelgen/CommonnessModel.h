#pragma once

#include "Noun.h"
#include "Progress.h"

#include <vector>

namespace wordtools {

// How common each noun is, from which of its forms the corpus contains. The word
// list has no counts, but a common word shows up in most of its forms and a rare one
// in few; and forms differ too (a genitive singular is seen far more often than a
// dative plural). A one-parameter logistic model (Rasch) learns both at once:
// P(form i of noun n is seen) = 1 / (1 + exp(b_i - c_n)), and c_n is the commonness.
// Priors keep nouns with every form seen (or none) at finite values.
class CommonnessModel {
public:
    struct Settings {
        int rounds = 15;
        double nounPriorVariance = 4.0;
        double itemPriorVariance = 100.0;
        double maxStep = 2.0;
    };

    static void fit(std::vector<Noun>& nouns, int itemCount, Progress& progress);
    static void fit(std::vector<Noun>& nouns, int itemCount, Progress& progress, const Settings& settings);
};

}  // namespace wordtools
