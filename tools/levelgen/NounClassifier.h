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

    // `listedNouns`: folded nouns whose flags do not show it: listed without flags
    // (кофе, метро, ветер: their other forms are separate entries or none) or filed
    // like plurals although they have no singular (сани, очки).
    explicit NounClassifier(std::unordered_set<std::u32string> listedNouns = {});

    Kind classify(const DictionaryEntry& entry) const;
    bool isListed(const std::u32string& folded) const { return listedNouns_.count(folded) != 0; }
    // The flags of the entry that derive noun forms (a noun+verb entry keeps only K...).
    static std::string nounFlagsOf(std::string_view flags);

private:
    std::unordered_set<std::u32string> listedNouns_;
};

}  // namespace wordtools
