/*
 * Converts between UTF-8 bytes and code points. IsValid, Decode and the case mapping share
 * DecodeAt, which reports a bad sequence as length 0; the first two then give up, while case
 * mapping copies the byte and moves on. Length and Characters look at byte patterns only and
 * accept malformed text without an error.
 */
#include "text/Utf8.h"

namespace text {
namespace {

// Length of the sequence starting with this byte, 0 if it cannot start one.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only begin overlong forms of ASCII, and leads above 0xF4 would pass
    // U+10FFFF, so neither starts a sequence.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The lowest code point that needs this many bytes; anything below it was written in an overlong
// form.
char32_t SmallestFor(size_t length) {
    switch (length) {
        case 2: return 0x80;
        case 3: return 0x800;
        case 4: return 0x10000;
        default: return 0;
    }
}

// Decodes the character at `at`; returns its length, or 0 when it is not UTF-8.
size_t DecodeAt(std::string_view text, size_t at, char32_t& code) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = SequenceLength(lead);
    // The length is compared with what remains before any continuation byte is read, so a
    // truncated sequence never reads past the end.
    if (length == 0 || at + length > text.size()) return 0;
    // The shift leaves just the payload bits of the lead: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. For я, D1 8F, the lead gives 0x11, and adding the six bits 0x0F makes 0x44F.
    code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if (!IsContinuation(next)) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // Well-formed bytes can still spell a forbidden value: E0 80 80 decodes to 0, below the 0x800
    // that three bytes require.
    if (code < SmallestFor(length) || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

void Append(char32_t c, std::string& out) {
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
    // This row lies 80 apart from its capitals, not 32: ё (U+0451) goes to Ё (U+0401).
    if (c >= U'ѐ' && c <= U'џ') return c - 80;  // ё and the other letters of that row
    return c;
}

char32_t LowerOf(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= U'А' && c <= U'Я') return c + 32;
    if (c >= U'Ѐ' && c <= U'Џ') return c + 80;
    return c;
}

// Applies map to each decoded character and encodes the result again, so a character may change
// its byte length without disturbing its neighbours.
template <class Map>
std::string MapCharacters(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t code = 0;
        const size_t length = DecodeAt(text, i, code);
        if (length == 0) {
            out += text[i++];  // not a character: kept byte by byte
            continue;
        }
        Append(map(code), out);
        i += length;
    }
    return out;
}

}  // namespace

bool Utf8::IsValid(std::string_view text) {
    char32_t code = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t length = DecodeAt(text, i, code);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::optional<std::u32string> Utf8::Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t code = 0;
        const size_t length = DecodeAt(text, i, code);
        if (length == 0) return std::nullopt;
        out.push_back(code);
        i += length;
    }
    return out;
}

std::string Utf8::Encode(std::u32string_view text) {
    std::string out;
    // Two bytes per character fits Cyrillic exactly; longer characters just make the string grow.
    out.reserve(text.size() * 2);
    for (char32_t c : text) Append(c, out);
    return out;
}

size_t Utf8::Length(std::string_view text) {
    size_t count = 0;
    // Each character has exactly one byte that is not a continuation, so counting those gives code
    // points without decoding.
    for (unsigned char byte : text) count += !IsContinuation(byte);
    return count;
}

std::vector<std::string> Utf8::Characters(std::string_view text) {
    std::vector<std::string> characters;
    for (size_t i = 0; i < text.size();) {
        size_t length = SequenceLength(static_cast<unsigned char>(text[i]));
        // Falling back to one byte also keeps the loop advancing.
        if (length == 0 || i + length > text.size()) length = 1;
        characters.emplace_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

void Utf8::DropLast(std::string& text) {
    if (text.empty()) return;
    // The early return above guarantees at least one piece, so back() has something to refer to.
    text.resize(text.size() - Characters(text).back().size());
}

std::string Utf8::ToUpper(std::string_view text) { return MapCharacters(text, UpperOf); }
std::string Utf8::ToLower(std::string_view text) { return MapCharacters(text, LowerOf); }

}  // namespace text
