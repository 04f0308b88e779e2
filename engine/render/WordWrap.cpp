/*
 * Splits text into paragraphs at '\n', then fills lines word by word, measuring the whole
 * candidate line each time so that widthOf accounts for the spaces too.
 */
#include "engine/render/WordWrap.h"

#include "text/Split.h"

namespace engine {
namespace {

void WrapParagraph(std::string_view paragraph, int maxWidth, const std::function<int(std::string_view)>& widthOf,
                   std::vector<std::string>& lines) {
    std::string line;
    for (const std::string& word : text::Split::KeepingEmpty(paragraph, ' ')) {
        if (word.empty()) continue;
        std::string longer = line.empty() ? word : line + ' ' + word;
        // An empty line accepts a word of whatever width, so an overlong word never leaves a blank
        // line before it.
        if (!line.empty() && widthOf(longer) > maxWidth) {
            lines.push_back(std::move(line));
            line = word;
        } else {
            line = std::move(longer);
        }
    }
    // Runs for an empty paragraph too, which keeps blank lines.
    lines.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> WrapWords(std::string_view text, int maxWidth,
                                   const std::function<int(std::string_view)>& widthOf) {
    std::vector<std::string> lines;
    for (const std::string& paragraph : ::text::Split::KeepingEmpty(text, '\n'))
        WrapParagraph(paragraph, maxWidth, widthOf, lines);
    return lines;
}

}  // namespace engine
