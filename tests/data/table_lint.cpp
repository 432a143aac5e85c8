/*
 * Lints the text of one correction table and collects each broken rule with its line number.
 * lint_table splits the text at LF, checks each raw line, then parses that line alone and keeps
 * the result as an Entry, indexed by key. The nukta and ra checks run after that loop because they
 * compare entries with one another. Every check appends to the same list of breaches, which is put
 * in line order at the end.
 */
#include "tests/data/table_lint.h"

#include <algorithm>
#include <unordered_map>

#include "engine/correction_table.h"
#include "engine/utf8.h"
#include "tests/data/assamese_text.h"

namespace tezora::test {

namespace {

struct Entry {
  std::size_t line;
  std::string key;
  std::string replacement;
};

// The boundaries the loader splits lines at, besides LF and CR.
constexpr std::string_view kOtherBoundaries[] = {"\v",   "\f",     "\x1C",   "\x1D",
                                                 "\x1E", "\u0085", "\u2028", "\u2029"};

// The views point into `contents`, which must outlive them. A final LF adds no empty line:
// "a\nb\n" gives two lines, while the gap in "a\n\nb" is kept as an empty one.
std::vector<std::string_view> lines_of(std::string_view contents) {
  std::vector<std::string_view> lines;
  while (!contents.empty()) {
    const std::size_t end = contents.find('\n');
    lines.push_back(contents.substr(0, end));
    if (end == std::string_view::npos) break;
    contents.remove_prefix(end + 1);
  }
  return lines;
}

void check_line(std::string_view line, std::size_t number, char separator,
                std::vector<Breach>& breaches) {
  // A breach does not end the check, so one line can be reported for several reasons.
  auto breach = [&](std::string reason) { breaches.push_back({number, std::move(reason)}); };
  if (number == 1 && line.starts_with("\xEF\xBB\xBF")) breach("byte-order mark");
  if (line.find('\r') != std::string_view::npos) breach("CR in the line");
  for (std::string_view b : kOtherBoundaries)
    if (line.find(b) != std::string_view::npos) breach("a line boundary other than LF");
  if (leading_white_space(line) > 0) breach("white space at the start of the line");
  if (trailing_white_space(line) > 0) breach("white space at the end of the line");
  if (line.find(separator) == std::string_view::npos)
    breach(std::string("no separator '") + separator + "': the key would be deleted");
}

// Twins are found through `index`, so they may stand anywhere in the table, in either order. The
// index must therefore be complete before this runs.
void check_nukta_forms(const std::vector<Entry>& entries,
                       const std::unordered_map<std::string, std::size_t>& index,
                       std::vector<Breach>& breaches) {
  for (const Entry& e : entries) {
    if (e.replacement != precomposed(e.replacement))
      breaches.push_back({e.line, "the replacement writes ড় ঢ় য় with the nukta"});
    if (!has_nukta_letter(e.key)) continue;
    // A key wholly in one form equals that form and skips it, so only the other is looked up; a
    // key mixing both forms needs two twins.
    for (const std::string& form : {precomposed(e.key), decomposed(e.key)}) {
      // The entries that turn the nukta form into the single code point need no twin.
      if (form == e.key || form == e.replacement) continue;
      const auto twin = index.find(form);
      if (twin == index.end())
        breaches.push_back(
            {e.line, "ড় ঢ় য়: the other form of the key, '" + form + "', is missing"});
      else if (entries[twin->second].replacement != precomposed(e.replacement))
        breaches.push_back({e.line, "ড় ঢ় য়: the other form of the key, on line " +
                                        std::to_string(entries[twin->second].line) +
                                        ", has another replacement"});
    }
  }
}

// A key typed with Bengali র meets the word tables before punctuation makes it
// ৰ, so each key holding ৰ is followed by its all-র twin with the same replacement.
void check_ra_forms(const std::vector<Entry>& entries, std::vector<Breach>& breaches) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    if (e.replacement.find("\u09B0") != std::string::npos)
      breaches.push_back({e.line, "the replacement writes Bengali র"});
    // An all-র twin holds no ৰ, so it stops here and asks for no twin of its own.
    if (e.key.find("\u09F0") == std::string::npos) continue;
    const std::string twin = with_bengali_ra(e.key);
    // The size test must come first: the last entry has no successor to read.
    if (i + 1 == entries.size() || entries[i + 1].key != twin)
      breaches.push_back(
          {e.line, "ৰ: the র form of the key, '" + twin + "', is not on the next line"});
    else if (entries[i + 1].replacement != e.replacement)
      breaches.push_back(
          {e.line, "ৰ: the র form of the key, on the next line, has another replacement"});
  }
}

}  // namespace

std::vector<Breach> lint_table(std::string_view contents, char separator) {
  std::vector<Breach> breaches;
  // A result equal to the size means that no bad byte was found. Otherwise nothing else is
  // checked, and the byte offset, not the line, locates the fault.
  if (const std::size_t bad = first_invalid_utf8(contents); bad != contents.size()) {
    breaches.push_back({1, "not valid UTF-8 at byte " + std::to_string(bad)});
    return breaches;
  }
  std::vector<Entry> entries;
  std::unordered_map<std::string, std::size_t> index;  // key -> its first entry
  const std::vector<std::string_view> lines = lines_of(contents);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t number = i + 1;
    check_line(lines[i], number, separator, breaches);
    // Parsing one line at a time ties each entry to its line number; a line may yield no entry, or
    // several.
    const CorrectionTable one = parse_table(lines[i], separator);
    if (one.keys.empty()) {
      breaches.push_back({number, "empty key: a blank line"});
      continue;
    }
    if (one.keys.size() > 1) continue;  // reported above as another line boundary
    Entry e{number, one.keys[0], std::string(replacement_at(one, 0))};
    auto breach = [&](std::string reason) { breaches.push_back({number, std::move(reason)}); };
    if (e.key.empty()) {
      breach("empty key");
      continue;
    }
    // A repeat is not stored, so further copies are also reported against the first line.
    if (const auto first = index.find(e.key); first != index.end()) {
      breach("duplicate key, first on line " + std::to_string(entries[first->second].line));
      continue;
    }
    // Lengths count bytes. With 'কা' (6 bytes) stored, 'কাম' (9 bytes) tries lengths 1 to 8 and is
    // caught at 6.
    for (std::size_t length = 1; length < e.key.size(); ++length)
      if (const auto p = index.find(e.key.substr(0, length)); p != index.end()) {
        breach("shadowed by the key on line " + std::to_string(entries[p->second].line) +
               ", a prefix of it");
        // Leaves only the prefix loop: one shadowing key is enough to report, and the entry is
        // still stored for the twin checks.
        break;
      }
    // Equality is tested first because find would also match two equal strings and give the less
    // exact reason.
    if (e.key == e.replacement)
      breach("key equal to its replacement");
    else if (e.replacement.find(e.key) != std::string::npos)
      breach("key is part of its own replacement");
    // The size before push_back is the position this entry is about to take. The key is copied
    // here before `e` is moved from.
    index.emplace(e.key, entries.size());
    entries.push_back(std::move(e));
  }
  check_nukta_forms(entries, index, breaches);
  check_ra_forms(entries, breaches);
  // The twin checks append after the line loop, so their breaches are out of line order; a stable
  // sort keeps the order of checks within one line.
  std::stable_sort(breaches.begin(), breaches.end(),
                   [](const Breach& a, const Breach& b) { return a.line < b.line; });
  return breaches;
}

}  // namespace tezora::test
