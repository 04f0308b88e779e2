#pragma once

#include "AffixTable.h"
#include "CorpusWords.h"
#include "DictionaryEntry.h"
#include "Noun.h"
#include "NounClassifier.h"
#include "Progress.h"

#include <vector>

namespace wordtools {

// Collects the noun lemmas of the dictionary and, for each, which of its forms the
// corpus contains. A form that another entry also produces (стекла: стекло and
// стечь) proves nothing about this noun and is left out of its evidence, which is
// how homographs that are mostly verbs or adjectives get a low score.
class NounLexicon {
public:
    // Items: 0/1 the lemma seen lower-case/capitalised; 2+2r / 3+2r the form of rule r;
    // the last two a form that the dictionary files as an entry of its own.
    static int itemCount(const AffixTable& affixes) { return 4 + 2 * affixes.ruleCount(); }

    static std::vector<Noun> build(const std::vector<DictionaryEntry>& entries, const AffixTable& affixes,
                                   const NounClassifier& classifier, const CorpusWords& corpus, Progress& progress);
};

}  // namespace wordtools
