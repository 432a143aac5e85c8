#include "engine/correction_table.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/pass_filter.h"
#include "engine/resource_path.h"
#include "engine/utf8.h"

namespace tezora {

namespace {

// Length of the line boundary at `i`, or 0 if none starts there. CR LF is one boundary.
std::size_t boundary_at(std::string_view s, std::size_t i) {
  switch (static_cast<unsigned char>(s[i])) {
    case 0x0D:
      return i + 1 < s.size() && s[i + 1] == '\n' ? 2 : 1;
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x1C:
    case 0x1D:
    case 0x1E:
      return 1;
    case 0xC2:  // U+0085
      return i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x85 ? 2 : 0;
    case 0xE2:  // U+2028, U+2029
      return i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
                     (static_cast<unsigned char>(s[i + 2]) == 0xA8 ||
                      static_cast<unsigned char>(s[i + 2]) == 0xA9)
                 ? 3
                 : 0;
    default:
      return 0;
  }
}

// How many of the eight bytes of `w` come before the first that may begin a
// boundary (8: none may): those up to U+001E and the first bytes of U+0085,
// U+2028 and U+2029. Most words of a table hold none, Bengali letters
// (E0 A6 xx, E0 A7 xx) among them. Each test may mark bytes after the first
// one it finds, never before.
static_assert(std::endian::native == std::endian::little);
std::size_t before_boundary(std::uint64_t w) {
  constexpr std::uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080;
  const auto zero_bytes = [&](std::uint64_t v) { return (v - ones) & ~v & highs; };
  const std::uint64_t marked =
      ((w - 0x1F * ones) & ~w & highs) | zero_bytes(w ^ (0xC2 * ones)) | zero_bytes(w ^ (0xE2 * ones));
  return static_cast<std::size_t>(std::countr_zero(marked)) / 8;
}

// Calls `visit` with each line of `contents`, without its terminator; a terminator
// at the very end starts no further line.
template <typename Visit>
void for_each_line(std::string_view contents, Visit visit) {
  std::size_t start = 0, i = 0;
  while (i < contents.size()) {
    if (i + 8 <= contents.size()) {
      std::uint64_t w;
      std::memcpy(&w, contents.data() + i, 8);
      const std::size_t skipped = before_boundary(w);
      i += skipped;
      if (skipped == 8) continue;
    } else if (const auto byte = static_cast<unsigned char>(contents[i]); byte > 0x1E && byte != 0xC2 && byte != 0xE2) {
      // The last few bytes, one at a time, by the same test as before_boundary's.
      ++i;
      continue;
    }
    std::size_t length = boundary_at(contents, i);
    if (length == 0) {
      ++i;
      continue;
    }
    visit(contents.substr(start, i - start));
    i += length;
    start = i;
  }
  if (start < contents.size()) visit(contents.substr(start));
}

std::string_view strip_apostrophes(std::string_view s) {
  while (!s.empty() && s.front() == '\'') s.remove_prefix(1);
  while (!s.empty() && s.back() == '\'') s.remove_suffix(1);
  return s;
}

// The slot that holds `key`, or the free slot where it goes.
std::size_t slot_of(const CorrectionTable& table, std::string_view key) {
  const std::size_t mask = table.by_hash.size() - 1;
  for (std::size_t i = std::hash<std::string_view>{}(key) & mask;; i = (i + 1) & mask) {
    const std::uint32_t held = table.by_hash[i];
    if (held == 0 || table.keys[held - 1] == key) return i;
  }
}

// `count` slots (a power of two), the keys already there filed anew.
void resize_slots(CorrectionTable& table, std::size_t count) {
  table.by_hash.assign(count, 0);
  for (std::uint32_t k = 0; k < table.keys.size(); ++k) table.by_hash[slot_of(table, table.keys[k])] = k + 1;
}

void add_entry(CorrectionTable& table, std::string_view key, std::string_view replacement) {
  if (2 * (table.keys.size() + 1) > table.by_hash.size()) resize_slots(table, 2 * table.by_hash.size());
  const std::size_t slot = slot_of(table, key);
  if (table.by_hash[slot] != 0) {
    table.replacement_spans[table.by_hash[slot] - 1] = {table.replacement_text.size(), replacement.size()};
    table.replacement_text.append(replacement);
    return;
  }
  table.keys.emplace_back(key);
  table.replacement_spans.push_back({table.replacement_text.size(), replacement.size()});
  table.replacement_text.append(replacement);
  table.by_hash[slot] = static_cast<std::uint32_t>(table.keys.size());
}

}  // namespace

namespace {

// The table's entries, without its matcher.
CorrectionTable parse_entries(std::string_view contents, char separator) {
  CorrectionTable table;
  // About one entry a line: room for them at once, rather than filing a
  // large table's keys anew as it grows.
  std::size_t lines = 1;
  for (const char* at = contents.data(), *end = at + contents.size();
       (at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)))) != nullptr; ++at) {
    ++lines;
  }
  std::size_t size = 16;
  while (size < 2 * lines) size *= 2;
  table.by_hash.assign(size, 0);
  table.keys.reserve(lines);
  table.replacement_spans.reserve(lines);
  table.replacement_text.reserve(contents.size());  // the replacements are some of the contents
  for_each_line(contents, [&](std::string_view line) {
    line.remove_prefix(leading_white_space(line));
    line.remove_suffix(trailing_white_space(line));
    std::string_view key = line, replacement;
    if (auto at = line.find(separator); at != std::string_view::npos) {
      key = line.substr(0, at);
      replacement = line.substr(at + 1);
    }
    add_entry(table, strip_apostrophes(key), strip_apostrophes(replacement));
  });
  return table;
}

// The file's entries, or why it cannot be loaded.
std::variant<CorrectionTable, Error> read_entries(const std::filesystem::path& file, char separator) {
  const std::string name = file.string();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return Error{name, "the file is missing", {}};
  std::FILE* in = std::fopen(name.c_str(), "rb");
  if (in == nullptr) return Error{name, "the file cannot be opened", {}};
  // The whole file in one read where its size is known, rather than block
  // by block into a string that is copied as it grows; then whatever is left.
  const auto size = std::filesystem::file_size(file, ec);
  std::string contents(ec ? 0 : size, '\0');
  contents.resize(std::fread(contents.data(), 1, contents.size(), in));
  char block[1 << 16];
  while (std::size_t n = std::fread(block, 1, sizeof block, in)) contents.append(block, n);
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) return Error{name, "the file cannot be read", {}};

  if (std::size_t bad = first_invalid_utf8(contents); bad != contents.size()) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < bad;) {
      std::size_t length = boundary_at(contents, i);
      line += length != 0;
      i += length != 0 ? length : 1;
    }
    return Error{name, "not valid UTF-8", line};
  }
  return parse_entries(contents, separator);
}

// Runs `work` on a thread of its own, kept in `threads`, or here when no
// thread can be started (a process limit).
template <typename Work>
void start(std::vector<std::jthread>& threads, Work work) {
  try {
    threads.emplace_back(work);
  } catch (const std::system_error&) {
    work();
  }
}

// The files are read one after another, in table order, each closed before
// the next is opened; each table's matcher is prepared on a thread of its
// own meanwhile, and the line corrector's combined filter once all the keys
// are read, so that the tables are ready about when the largest is.
template <typename PathOf>
std::variant<Tables, Error> load_each(PathOf path_of) {
  Tables tables;
  CharacterFilter combined;
  std::vector<std::jthread> preparing;  // joined, whatever is returned, before `tables` goes
  for (Category c : kTableOrder) {
    auto loaded = read_entries(path_of(table_file_name(c)), table_separator(c));
    if (auto* error = std::get_if<Error>(&loaded)) return std::move(*error);
    CorrectionTable& table = tables[index_of(c)] = std::move(std::get<CorrectionTable>(loaded));
    start(preparing, [&table] { table.matcher = prepare_matcher(table.keys); });
  }
  // The keys only: the matchers are being prepared.
  start(preparing, [&] { combined = combine_keys(tables); });
  preparing.clear();
  adopt_pass_filter(tables, std::move(combined));
  return tables;
}

}  // namespace

CorrectionTable parse_table(std::string_view contents, char separator) {
  CorrectionTable table = parse_entries(contents, separator);
  table.matcher = prepare_matcher(table.keys);
  return table;
}

std::variant<CorrectionTable, Error> load_table(const std::filesystem::path& file, char separator) {
  auto loaded = read_entries(file, separator);
  if (auto* table = std::get_if<CorrectionTable>(&loaded)) table->matcher = prepare_matcher(table->keys);
  return loaded;
}

std::variant<Tables, Error> load_tables(const std::filesystem::path& directory) {
  return load_each([&](std::string_view file) { return directory / file; });
}

std::variant<Tables, Error> load_tables() {
  return load_each([](std::string_view file) { return resource_path(file); });
}

std::optional<std::uint32_t> position_of(const CorrectionTable& table, std::string_view key) {
  if (table.by_hash.empty()) return std::nullopt;
  const std::uint32_t held = table.by_hash[slot_of(table, key)];
  if (held == 0) return std::nullopt;
  return held - 1;
}

std::string_view replacement_of(const CorrectionTable& table, std::string_view key) {
  return replacement_at(table, position_of(table, key).value());
}

}  // namespace tezora
