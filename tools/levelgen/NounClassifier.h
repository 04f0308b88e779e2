#pragma once

#include "DictionaryEntry.h"

#include <string>
#include <string_view>
#include <unordered_set>

namespace wordtools {

// Decides from its flags whether a hunspell-ru entry is a noun lemma in the
// nominative singular. The flag letters carry no part-of-speech tag, so the rules
// below encode what the flags mean in this dictionary and the traps found in it.
class NounClassifier {
public:
    enum class Kind {
        NounLemma,
        ProperOrAbbreviation,  // starts with a capital
        NotRussian,            // hyphen, digit, Latin letter...
        NotNoun,               // adjective, verb, or no flags and not a listed noun
        PluralOnly,            // ножницы, деньги
        GrammaticalForm,       // an oblique form filed as its own entry
    };

    static constexpr std::string_view nounFlags = "KJIHFNOGE";
    static constexpr std::string_view adjectiveFlags = "ASZX";

    // `unflaggedNouns`: folded words that the dictionary lists without flags but that
    // are nouns (кофе, метро, ветер: their other forms are separate entries or none).
    explicit NounClassifier(std::unordered_set<std::u32string> unflaggedNouns = {});

    Kind classify(const DictionaryEntry& entry) const;
    // The flags of the entry that derive noun forms (a noun+verb entry keeps only K...).
    static std::string nounFlagsOf(std::string_view flags);

private:
    std::unordered_set<std::u32string> unflaggedNouns_;
};

}  // namespace wordtools
