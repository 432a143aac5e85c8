// The table pass: replace every occurrence of a table's keys, left to right.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/correction_table.h"

namespace tezora {

// The keys found by one pass, as indices in table order, in order of position,
// duplicates kept.
using FindingList = std::vector<std::uint32_t>;

struct PassResult {
  std::string text;
  FindingList found;
};

// At each position the earliest-listed key that starts there is replaced and
// recorded, and scanning resumes after it; otherwise one character is copied.
// Replacements are not examined again by the same table. Keys are literal:
// "|" and "?" match only themselves. With keys "aa"->"b", "aaa" becomes "ba".
PassResult apply_table(std::string_view text, const CorrectionTable& table);

// The same, for callers that reuse buffers: appends the corrected text to `out`
// and the findings to `found`. When no key occurs it returns false and leaves
// `out` untouched, since the text is then its own correction.
bool apply_table(std::string_view text, const CorrectionTable& table, std::string& out,
                 FindingList& found);

// The same, given where the table's filter lets a key begin in `text` (see
// find_candidates), for callers that find the places of several tables at once.
bool apply_table(std::string_view text, const CorrectionTable& table,
                 const std::vector<std::size_t>& candidates, std::string& out, FindingList& found);

// The same for a text too long to find its places all at once: they are found
// one window of `window` bytes after another, so that they take the memory of
// one window only, whatever the length of the text.
bool apply_table_by_windows(std::string_view text, const CorrectionTable& table, std::size_t window,
                            std::string& out, FindingList& found);

// The pass of each category, by name.
PassResult replace_bibhokti(std::string_view text, const CorrectionTable& table);
PassResult replace_nottobidhi(std::string_view text, const CorrectionTable& table);
PassResult replace_juktakhyor(std::string_view text, const CorrectionTable& table);
PassResult replace_chandrabindu(std::string_view text, const CorrectionTable& table);
PassResult replace_protyay(std::string_view text, const CorrectionTable& table);
PassResult replace_wrong_words(std::string_view text, const CorrectionTable& table);
PassResult replace_punctuation(std::string_view text, const CorrectionTable& table);

}  // namespace tezora
