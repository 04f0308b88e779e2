/*
 * Translates a single typed Latin character to the Russian letter on the same key by a linear
 * search of a fixed table.
 */
#include "game/level/RussianLayout.h"

#include <string_view>

namespace wordgame {
namespace {

// Each key's Latin characters, unshifted and shifted, and the lower-case
// letter the Russian layout puts there.
struct Key {
    char latin;
    char shifted;
    std::string_view letter;
};

// Punctuation keys are listed too, because they carry letters on the Russian layout: both ',' and
// '<' give б.
constexpr Key kKeys[] = {
    {'q', 'Q', "й"}, {'w', 'W', "ц"}, {'e', 'E', "у"}, {'r', 'R', "к"}, {'t', 'T', "е"}, {'y', 'Y', "н"},
    {'u', 'U', "г"}, {'i', 'I', "ш"}, {'o', 'O', "щ"}, {'p', 'P', "з"}, {'[', '{', "х"}, {']', '}', "ъ"},
    {'a', 'A', "ф"}, {'s', 'S', "ы"}, {'d', 'D', "в"}, {'f', 'F', "а"}, {'g', 'G', "п"}, {'h', 'H', "р"},
    {'j', 'J', "о"}, {'k', 'K', "л"}, {'l', 'L', "д"}, {';', ':', "ж"}, {'\'', '"', "э"}, {'z', 'Z', "я"},
    {'x', 'X', "ч"}, {'c', 'C', "с"}, {'v', 'V', "м"}, {'b', 'B', "и"}, {'n', 'N', "т"}, {'m', 'M', "ь"},
    {',', '<', "б"}, {'.', '>', "ю"}, {'`', '~', "ё"},
};

}  // namespace

std::string RussianLayout::Cyrillic(const std::string& typed) {
    // The size is in bytes, so a Cyrillic letter, two bytes in UTF-8, passes through unchanged, as
    // does empty text.
    if (typed.size() != 1) return typed;
    // Shift does not carry over: 'Q' and 'q' both return lower-case й.
    for (const Key& key : kKeys)
        if (typed[0] == key.latin || typed[0] == key.shifted) return std::string(key.letter);
    return typed;
}

}  // namespace wordgame
