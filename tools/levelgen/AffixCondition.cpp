/*
 * Turns a suffix condition into a row of one-letter tests and holds the end of a word against
 * them. The parser makes one element per letter, dot or bracket class, so the number of elements
 * is also the length of the ending that gets compared.
 */
#include "AffixCondition.h"

#include <stdexcept>

namespace wordtools {

bool AffixCondition::Element::matches(char32_t c) const {
    if (letters.empty()) return true;
    const bool found = letters.find(c) != std::u32string::npos;
    // For [^жш] the letter ж is found, true != true, and is refused; т is not found, false !=
    // true, and passes.
    return found != negated;
}

AffixCondition AffixCondition::parse(std::u32string_view pattern) {
    if (pattern.empty()) throw std::invalid_argument("empty affix condition");
    AffixCondition condition;
    for (size_t i = 0; i < pattern.size(); ++i) {
        Element element;
        if (pattern[i] == U'[') {
            const size_t close = pattern.find(U']', i);
            if (close == std::u32string_view::npos) throw std::invalid_argument("unclosed '[' in affix condition");
            size_t from = i + 1;
            if (from < close && pattern[from] == U'^') {
                element.negated = true;
                ++from;
            }
            element.letters = pattern.substr(from, close - from);
            // An empty letter set means any letter to matches, so [] would otherwise act as a dot.
            if (element.letters.empty()) throw std::invalid_argument("empty class in affix condition");
            // Lands on the bracket, so the loop's ++i goes on just after it.
            i = close;
        } else if (pattern[i] != U'.') {
            element.letters = pattern.substr(i, 1);
        }
        condition.elements_.push_back(element);
    }
    return condition;
}

bool AffixCondition::matchesEnd(std::u32string_view word) const {
    if (word.size() < elements_.size()) return false;
    const size_t offset = word.size() - elements_.size();
    for (size_t i = 0; i < elements_.size(); ++i)
        if (!elements_[i].matches(word[offset + i])) return false;
    return true;
}

}  // namespace wordtools
