/*
 * Reads UTF-8 by its lead bytes: the sequence length they give is the base for validating text and
 * for cutting it into characters. Case mapping cuts the text up, decodes each valid character,
 * maps its code point and encodes it again, while malformed pieces pass through unchanged.
 * Counting looks only at continuation bytes, so on malformed text it can differ from the number of
 * pieces.
 */
#include "engine/core/Utf8.h"

namespace engine {
namespace {

// Length of the sequence starting with this byte, 0 if it cannot start one.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // C0 and C1 could only start overlong forms of ASCII, so the range begins at C2.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Expects one whole valid character, as its size alone picks the branch. D1 91 gives (0x11 << 6) |
// 0x11 = 0x451, which is ё.
char32_t Decode(std::string_view character) {
    auto byte = [&](size_t i) { return char32_t(static_cast<unsigned char>(character[i])); };
    switch (character.size()) {
        case 1: return byte(0);
        case 2: return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
        case 3: return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
        default: return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
    }
}

void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

char32_t UpperOf(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    if (c >= U'а' && c <= U'я') return c - 32;
    if (c >= U'ѐ' && c <= U'џ') return c - 80;  // ё and the other letters of that row
    return c;
}

char32_t LowerOf(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= U'А' && c <= U'Я') return c + 32;
    if (c >= U'Ѐ' && c <= U'Џ') return c + 80;
    return c;
}

template <class Map>
std::string MapCharacters(std::string_view text, Map map) {
    std::string out;
    // Each mapped letter keeps its byte length (one for Latin, two for Cyrillic), so the result is
    // exactly as long as the text.
    out.reserve(text.size());
    for (const std::string& character : Utf8Characters(text)) {
        // Decoding a malformed piece would yield some unrelated character, so its bytes are copied
        // as they are.
        if (!IsValidUtf8(character)) {
            out += character;
            continue;
        }
        Encode(map(Decode(character)), out);
    }
    return out;
}

}  // namespace

std::string Utf8ToUpper(std::string_view text) { return MapCharacters(text, UpperOf); }
std::string Utf8ToLower(std::string_view text) { return MapCharacters(text, LowerOf); }

size_t Utf8Length(std::string_view text) {
    size_t count = 0;
    for (unsigned char byte : text) count += !IsContinuation(byte);
    return count;
}

bool IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        size_t length = SequenceLength(lead);
        // Checked before the continuation bytes are read, so a sequence cut off at the end of the
        // text is refused, not read past.
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if (!IsContinuation(static_cast<unsigned char>(text[i + k]))) return false;
        auto second = static_cast<unsigned char>(length > 1 ? text[i + 1] : 0);
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
            (lead == 0xF4 && second > 0x8F))
            return false;  // overlong forms, surrogates, beyond U+10FFFF
        i += length;
    }
    return true;
}

std::vector<std::string> Utf8Characters(std::string_view text) {
    std::vector<std::string> characters;
    for (size_t i = 0; i < text.size();) {
        // Continuation bytes are not checked here: C3 41 comes out as one two-byte piece, which
        // IsValidUtf8 refuses.
        size_t length = SequenceLength(static_cast<unsigned char>(text[i]));
        if (length == 0 || i + length > text.size()) length = 1;  // a stray byte stands alone
        characters.emplace_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

std::vector<std::string> SplitKeepingEmpty(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        // "a,,b" gives "a", "" and "b"; an empty text gives one empty piece, and a separator at
        // the end adds one.
        pieces.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

}  // namespace engine
