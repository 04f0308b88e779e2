#pragma once

#include "AffixCondition.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace wordtools {

// The suffix rules of a hunspell .aff file, grouped by flag letter.
class AffixTable {
public:
    struct Rule {
        int id = 0;  // unique over the table; a form's rule says which case/number it is
        std::u32string strip;
        std::u32string add;
        AffixCondition condition;
    };
    struct Form {
        int ruleId = 0;
        std::u32string text;
    };

    // Throws std::runtime_error naming the file and line of a malformed rule.
    static AffixTable load(const std::string& path);
    static AffixTable parse(std::string_view text, const std::string& source);

    // Every form that the flags derive from `word`, not including the word itself.
    std::vector<Form> expand(std::u32string_view word, std::string_view flags) const;
    int ruleCount() const { return ruleCount_; }

private:
    std::array<std::vector<Rule>, 26> rulesByFlag_;
    int ruleCount_ = 0;
};

}  // namespace wordtools
