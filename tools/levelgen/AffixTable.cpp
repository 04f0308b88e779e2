/*
 * Reads the suffix rules of an affix file into 26 lists, one per capital letter, and applies them
 * to a word to derive its forms. Loading only fetches the text and hands it to the parser, which
 * stops at the first malformed rule. Expansion then picks the lists by the word's flags and tries
 * their rules in file order.
 */
#include "AffixTable.h"

#include "text/Utf8.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace wordtools {

namespace {

std::vector<std::string> fields(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string field; in >> field;) out.push_back(field);
    return out;
}

std::u32string affixPart(const std::string& field) {
    // A lone 0 stands for nothing to strip or nothing to add.
    if (field == "0") return {};
    auto decoded = text::Utf8::Decode(field);
    if (!decoded) throw std::invalid_argument("not valid UTF-8");
    return *decoded;
}

int flagIndex(const std::string& field) {
    // The range test keeps the result within 0..25, the bounds of rulesByFlag_.
    if (field.size() != 1 || field[0] < 'A' || field[0] > 'Z')
        throw std::invalid_argument("flag is not one capital Latin letter: " + field);
    return field[0] - 'A';
}

}  // namespace

AffixTable AffixTable::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot read the affix file");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

AffixTable AffixTable::parse(std::string_view text, const std::string& source) {
    AffixTable table;
    std::istringstream in{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const auto parts = fields(line);
        // Header lines ("SFX K Y 55") have four fields; rules have five or more.
        if (parts.size() < 5 || parts[0] != "SFX") continue;
        try {
            // Ids run from 0 in file order across all flags. A condition that is not UTF-8 becomes
            // an empty pattern, which AffixCondition::parse rejects, so it is reported like other
            // bad rules.
            Rule rule{table.ruleCount_, affixPart(parts[2]), affixPart(parts[3]),
                      AffixCondition::parse(text::Utf8::Decode(parts[4]).value_or(U""))};
            table.rulesByFlag_[flagIndex(parts[1])].push_back(std::move(rule));
            ++table.ruleCount_;
        } catch (const std::exception& error) {
            throw std::runtime_error(source + ":" + std::to_string(number) + ": bad suffix rule: " + error.what());
        }
    }
    if (table.ruleCount_ == 0) throw std::runtime_error(source + ": no suffix rules");
    return table;
}

std::vector<AffixTable::Form> AffixTable::expand(std::u32string_view word, std::string_view flags) const {
    std::vector<Form> forms;
    for (char flag : flags) {
        // Other characters would index outside the array.
        if (flag < 'A' || flag > 'Z') continue;
        for (const Rule& rule : rulesByFlag_[flag - 'A']) {
            if (word.size() < rule.strip.size() || !rule.condition.matchesEnd(word)) continue;
            // The condition may say less than the strip text: a '.' passes with any last letter,
            // yet stripping "а" needs a word that ends in it. With strip "а" and add "ы", "лампа"
            // gives "лампы".
            if (word.substr(word.size() - rule.strip.size()) != rule.strip) continue;
            std::u32string form(word.substr(0, word.size() - rule.strip.size()));
            form += rule.add;
            forms.push_back({rule.id, std::move(form)});
        }
    }
    return forms;
}

}  // namespace wordtools
