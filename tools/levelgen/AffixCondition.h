#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wordtools {

// The condition column of a hunspell SFX rule: a pattern the word must end with,
// made of letters, '.' and bracket classes ([лнр], [^жшщ]).
class AffixCondition {
public:
    // Throws std::invalid_argument on an unclosed bracket or an empty pattern.
    static AffixCondition parse(std::u32string_view pattern);

    bool matchesEnd(std::u32string_view word) const;

private:
    struct Element {
        std::u32string letters;  // empty: any letter
        bool negated = false;
        bool matches(char32_t c) const;
    };
    std::vector<Element> elements_;
};

}  // namespace wordtools
