#include "engine/table_pass.h"

#include <algorithm>
#include <cstdint>

namespace tezora {

namespace {

// Replaces the match at `pos`, if any; returns where scanning resumes (`pos` when none).
std::size_t replace_at(std::string_view text, std::size_t pos, const CorrectionTable& table,
                       std::string& out, std::size_t& copied, FindingList& found) {
  std::optional<Match> match = match_at(table.matcher, text, pos);
  if (!match) return pos;
  out.append(text, copied, pos - copied);
  out += replacement_at(table, match->key);
  found.push_back(match->key);
  copied = pos + match->length;
  return copied;
}

// Walks at every byte that can begin a key: for keys that are not well-formed UTF-8.
void scan_every_byte(std::string_view text, const CorrectionTable& table, std::string& out,
                     std::size_t& copied, FindingList& found) {
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t resume = pos;
    if (table.matcher.can_start[static_cast<unsigned char>(text[pos])]) {
      resume = replace_at(text, pos, table, out, copied, found);
    }
    pos = resume == pos ? pos + 1 : resume;
  }
}

// Walks at the places the filter lets through, in increasing order, from
// `resume` (where the last match ended) on; returns where the last match ends.
std::size_t replace_at_candidates(std::string_view text, const CorrectionTable& table,
                                  const std::vector<std::size_t>& candidates, std::size_t resume,
                                  std::string& out, std::size_t& copied, FindingList& found) {
  for (std::size_t pos : candidates) {
    if (pos < resume) continue;
    const std::size_t next = replace_at(text, pos, table, out, copied, found);
    if (next != pos) resume = next;
  }
  return resume;
}

}  // namespace

bool apply_table(std::string_view text, const CorrectionTable& table,
                 const std::vector<std::size_t>& candidates, std::string& out, FindingList& found) {
  const std::size_t before = found.size();
  std::size_t copied = 0;
  if (table.matcher.unfiltered) {
    scan_every_byte(text, table, out, copied, found);
  } else {
    replace_at_candidates(text, table, candidates, 0, out, copied, found);
  }
  if (found.size() == before) return false;
  out.append(text, copied);
  return true;
}

bool apply_table_by_windows(std::string_view text, const CorrectionTable& table, std::size_t window,
                            std::string& out, FindingList& found) {
  if (table.matcher.unfiltered) return apply_table(text, table, {}, out, found);
  const std::size_t before = found.size();
  std::size_t copied = 0, resume = 0;
  Candidates candidates;
  for (std::size_t from = 0; from < text.size(); from += window) {
    // A match that begins in one window and ends in the next is skipped over
    // there, as in one walk over the whole text.
    candidates[0].clear();
    add_candidates(text, from, std::min(text.size(), from + window), table.matcher.filter, 1, candidates);
    resume = replace_at_candidates(text, table, candidates[0], resume, out, copied, found);
  }
  if (found.size() == before) return false;
  out.append(text, copied);
  return true;
}

bool apply_table(std::string_view text, const CorrectionTable& table, std::string& out,
                 FindingList& found) {
  thread_local Candidates candidates;
  if (!table.matcher.unfiltered) find_candidates(text, table.matcher.filter, 1, candidates);
  return apply_table(text, table, candidates[0], out, found);
}

PassResult apply_table(std::string_view text, const CorrectionTable& table) {
  PassResult result;
  if (!apply_table(text, table, result.text, result.found)) result.text = text;
  return result;
}

PassResult replace_bibhokti(std::string_view text, const CorrectionTable& table) {
  return apply_table(text, table);
}
PassResult replace_nottobidhi(std::string_view text, const CorrectionTable& table) {
  return apply_table(text, table);
}
PassResult replace_juktakhyor(std::string_view text, const CorrectionTable& table) {
  return apply_table(text, table);
}
PassResult replace_chandrabindu(std::string_view text, const CorrectionTable& table) {
  return apply_table(text, table);
}
PassResult replace_protyay(std::string_view text, const CorrectionTable& table) {
  return apply_table(text, table);
}
PassResult replace_wrong_words(std::string_view text, const CorrectionTable& table) {
  return apply_table(text, table);
}
PassResult replace_punctuation(std::string_view text, const CorrectionTable& table) {
  return apply_table(text, table);
}

}  // namespace tezora
