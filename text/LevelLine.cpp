/*
 * Converts between a level and its tab-separated line. Parse checks the shape of the line and
 * keeps each field as raw text; WordsOf and ExtraWordsOf split those fields later, so odd spacing
 * survives for the caller to see. Format joins words the opposite way and checks nothing: an empty
 * target list gives a line that Parse refuses.
 */
#include "text/LevelLine.h"

#include <stdexcept>

#include "text/Split.h"
#include "text/Utf8.h"

namespace text {
namespace {

constexpr char kFieldSeparator = '\t';
constexpr char kWordSeparator = ' ';

void AppendWords(std::string& out, const std::vector<std::string>& words) {
    for (size_t i = 0; i < words.size(); ++i) {
        if (i != 0) out += kWordSeparator;
        out += words[i];
    }
}

}  // namespace

LevelLine LevelLine::Parse(std::string_view line) {
    // Comes first, so whoever receives a parsed level can decode its fields without a failure.
    if (!Utf8::IsValid(line)) throw std::runtime_error("invalid UTF-8");
    const std::vector<std::string> fields = Split::KeepingEmpty(line, kFieldSeparator);
    if (fields.size() < 2) throw std::runtime_error("no tab between the main word and the target words");
    if (fields.size() > 3) throw std::runtime_error("more than three tab-separated fields");
    if (fields[0].empty()) throw std::runtime_error("no main word");
    // Catches both an empty field and one made of spaces alone.
    if (fields[1].find_first_not_of(kWordSeparator) == std::string::npos) throw std::runtime_error("no target words");
    // A line ending in a second tab has three fields, the last empty; it is refused rather than
    // read as a level without extras.
    if (fields.size() == 3 && fields[2].empty()) throw std::runtime_error("an empty extra words field");
    return {fields[0], fields[1], fields.size() == 3 ? fields[2] : std::string()};
}

std::string LevelLine::Format(std::string_view main, const std::vector<std::string>& targets,
                              const std::vector<std::string>& extras) {
    std::string out(main);
    out += kFieldSeparator;
    AppendWords(out, targets);
    if (!extras.empty()) {
        out += kFieldSeparator;
        AppendWords(out, extras);
    }
    return out;
}

std::vector<std::string> LevelLine::WordsOf(std::string_view field) {
    return Split::KeepingEmpty(field, kWordSeparator);
}

std::vector<std::string> LevelLine::ExtraWordsOf(std::string_view extras) {
    // Splitting empty text would give one empty word, not none.
    if (extras.empty()) return {};
    return WordsOf(extras);
}

}  // namespace text
