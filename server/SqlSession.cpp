/*
 * Turns the text columns of a result row into typed values. A column index out of range, an
 * unexpected null or malformed text throws instead of yielding a default.
 */
#include "server/SqlSession.h"

#include <charconv>

namespace backend {

const std::string& SqlRow::Text(size_t column) const {
    const auto& value = columns_.at(column);
    if (!value) throw std::runtime_error("unexpected null in column " + std::to_string(column));
    return *value;
}

std::int64_t SqlRow::Int(size_t column) const {
    const std::string& text = Text(column);
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Without the end check "12abc" would read as 12; empty text and numbers beyond 64 bits set
    // error.
    if (error != std::errc() || end != text.data() + text.size())
        throw std::runtime_error("column " + std::to_string(column) + " is not an integer: " + text);
    return value;
}

std::optional<std::int64_t> SqlRow::OptionalInt(size_t column) const {
    if (IsNull(column)) return std::nullopt;
    return Int(column);
}

}  // namespace backend
