/*
 * Sorts dictionary entries into kinds by a chain of tests in which the first match wins. Spelling
 * is judged before flags, and the rules on endings come last, for entries whose flags already look
 * like a noun's.
 */
#include "NounClassifier.h"

#include "text/RussianLetters.h"

namespace wordtools {

namespace {

bool hasAny(std::string_view flags, std::string_view set) { return flags.find_first_of(set) != std::string_view::npos; }

bool endsWith(std::u32string_view word, std::u32string_view tail) {
    return word.size() >= tail.size() && word.substr(word.size() - tail.size()) == tail;
}

bool endsWithAnyOf(std::u32string_view word, std::u32string_view letters) {
    return !word.empty() && letters.find(word.back()) != std::u32string_view::npos;
}

}  // namespace

NounClassifier::NounClassifier(std::unordered_set<std::u32string> listedNouns) : listedNouns_(std::move(listedNouns)) {}

// Keeps the order of the flags: FBLMP gives F.
std::string NounClassifier::nounFlagsOf(std::string_view flags) {
    std::string out;
    for (char flag : flags)
        if (nounFlags.find(flag) != std::string_view::npos) out += flag;
    return out;
}

NounClassifier::Kind NounClassifier::classify(const DictionaryEntry& entry) const {
    const std::u32string& word = entry.word;
    if (word.empty()) return Kind::NotRussian;
    // Looks at the word as filed, so it runs before folding.
    if (text::RussianLetters::IsUpper(word.front())) return Kind::ProperOrAbbreviation;
    const std::u32string folded = text::RussianLetters::Fold(word);
    if (!text::RussianLetters::IsFoldedWord(folded)) return Kind::NotRussian;
    const bool listed = listedNouns_.count(folded) != 0;
    // Being listed rescues an entry without flags or one that looks plural; it does not override
    // adjective flags below.
    if (entry.flags.empty()) return listed ? Kind::NounLemma : Kind::NotNoun;
    if (!hasAny(entry.flags, nounFlags) || hasAny(entry.flags, adjectiveFlags)) return Kind::NotNoun;
    // The rules below compare the whole string, so they apply when that letter is the sole noun
    // flag; an entry with O and G passes them all and is a lemma.
    const std::string noun = nounFlagsOf(entry.flags);
    // O also files plural entries (сани, люди, края): those end in the plural endings.
    if (noun == "O" && endsWithAnyOf(folded, U"ыиая")) return listed ? Kind::NounLemma : Kind::PluralOnly;
    // O also files possessive adjectives (третий, волчий).
    if (noun == "O" && endsWith(folded, U"ий")) return Kind::NotNoun;
    // H also tags instrumentals in -ой/-ей, E comparatives in -ее.
    if (noun == "H" && endsWith(folded, U"й")) return Kind::GrammaticalForm;
    if (noun == "E" && endsWith(folded, U"ее")) return Kind::GrammaticalForm;
    return Kind::NounLemma;
}

}  // namespace wordtools
