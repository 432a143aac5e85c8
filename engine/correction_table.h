// A correction table: an ordered map from key text to replacement text,
// and how a table file becomes one.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/category.h"
#include "engine/error.h"
#include "engine/matcher.h"

namespace tezora {

// Keys in table order: a key's position is the line where it first occurs;
// a repeated key keeps that position and takes the later replacement.
struct CorrectionTable {
  std::vector<std::string> keys;
  // The replacements, one after another in one string rather than a string
  // each: that of keys[i] is replacement_spans[i] (a repeated key's later
  // replacement is added after the others).
  struct Span {
    std::size_t offset = 0, length = 0;
  };
  std::string replacement_text;
  std::vector<Span> replacement_spans;
  // Open addressing by a hash of the key: slot -> key index + 1, 0 when free.
  // Never more than half full.
  std::vector<std::uint32_t> by_hash;
  Matcher matcher;  // prepared from keys
};

// The seven tables, indexed by index_of(Category).
using Tables = std::array<CorrectionTable, kCategoryCount>;

// Builds a table from the contents of a table file, which must be valid UTF-8.
// Lines end at LF, CR, CR LF, VT, FF, U+001C, U+001D, U+001E, U+0085, U+2028
// and U+2029. Each line is trimmed of white space, split at the first
// `separator` (none: the whole line is the key, the replacement is empty), and
// every apostrophe at both ends of the key and of the replacement is dropped;
// nothing else is trimmed, so in 'K', 'R' the replacement is " 'R".
// A blank line gives an entry with an empty key, which never matches.
CorrectionTable parse_table(std::string_view contents, char separator);

// Reads and parses one table file. Fails when the file is missing, cannot be
// read, or is not valid UTF-8 (the error names the line).
std::variant<CorrectionTable, Error> load_table(const std::filesystem::path& file, char separator);

// Loads the seven table files in table order from `directory`, stopping at the first failure.
std::variant<Tables, Error> load_tables(const std::filesystem::path& directory);

// Loads the seven table files in table order, each found through resource_path.
std::variant<Tables, Error> load_tables();

// The position of `key` in table order, if the table has it.
std::optional<std::uint32_t> position_of(const CorrectionTable& table, std::string_view key);

// The replacement of the key at `position` in table order.
inline std::string_view replacement_at(const CorrectionTable& table, std::uint32_t position) {
  const CorrectionTable::Span span = table.replacement_spans[position];
  return std::string_view(table.replacement_text).substr(span.offset, span.length);
}

// The replacement of `key`, which must be in the table.
std::string_view replacement_of(const CorrectionTable& table, std::string_view key);

}  // namespace tezora
