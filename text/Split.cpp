/*
 * Cuts text into owned strings at one separator; n separators give n + 1 pieces, so empty text
 * gives one empty piece.
 */
#include "text/Split.h"

namespace text {

std::vector<std::string> Split::KeepingEmpty(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        pieces.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

}  // namespace text
