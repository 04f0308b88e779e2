#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace backend {

using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string>;

// One result row; every column arrives as text (or null) from both databases.
class SqlRow {
public:
    explicit SqlRow(std::vector<std::optional<std::string>> columns) : columns_(std::move(columns)) {}

    bool IsNull(size_t column) const { return !columns_.at(column); }
    const std::string& Text(size_t column) const;
    std::int64_t Int(size_t column) const;
    std::optional<std::int64_t> OptionalInt(size_t column) const;
    std::optional<std::string> OptionalText(size_t column) const { return columns_.at(column); }

private:
    std::vector<std::optional<std::string>> columns_;
};

// A unique key was taken by a concurrent transaction, or the database asks
// for the transaction to be repeated: the storage runs it again.
class StorageConflict : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Statements with `?` placeholders, bound to values; the text of a statement
// never carries outside input, so nothing a client sends changes what SQL does.
// The SQL is written once in the dialect both databases share.
class SqlSession {
public:
    virtual ~SqlSession() = default;

    virtual std::vector<SqlRow> Query(const std::string& sql, const std::vector<SqlValue>& parameters = {}) = 0;
    // Returns the number of rows changed.
    virtual std::int64_t Execute(const std::string& sql, const std::vector<SqlValue>& parameters = {}) = 0;
};

}  // namespace backend
