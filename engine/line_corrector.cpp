#include "engine/line_corrector.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/pass_filter.h"
#include "engine/utf8.h"

namespace tezora {

namespace {

constexpr std::string_view kLeftQuote = "\u201C";
constexpr std::string_view kRightQuote = "\u201D";
constexpr std::string_view kDanda = "\u09F7";

// The mark after an opening quotation mark that turns it into a closing one, if any.
std::size_t sentence_mark_at(std::string_view text, std::size_t i) {
  if (i >= text.size()) return 0;
  if (text[i] == '?' || text[i] == '!') return 1;
  return text.substr(i, kDanda.size()) == kDanda ? kDanda.size() : 0;
}

// Whether a clean-up begins at byte `i`: a pair of spaces, or E2, the first byte of “.
bool begins_clean_up(std::string_view text, std::size_t i) {
  return (text[i] == ' ' && i + 1 < text.size() && text[i + 1] == ' ') || text[i] == '\xE2';
}

// The first place from `i` on where a clean-up begins, or the end of the
// text: sixteen bytes at a time (with the byte after them), compiled to the
// target's vector instructions, then the last few one at a time.
static_assert(std::endian::native == std::endian::little);
std::size_t next_clean_up(std::string_view text, std::size_t i) {
  using Bytes = unsigned char __attribute__((vector_size(16)));
  for (; i + 17 <= text.size(); i += 16) {
    Bytes here, next;
    std::memcpy(&here, text.data() + i, 16);
    std::memcpy(&next, text.data() + i + 1, 16);
    const Bytes hits = reinterpret_cast<Bytes>(((here == ' ') & (next == ' ')) | (here == 0xE2));
    std::uint64_t halves[2];
    std::memcpy(halves, &hits, 16);
    // The first byte of the text is the lowest byte of each half.
    if (halves[0] != 0) return i + static_cast<std::size_t>(std::countr_zero(halves[0])) / 8;
    if (halves[1] != 0) return i + 8 + static_cast<std::size_t>(std::countr_zero(halves[1])) / 8;
  }
  while (i < text.size() && !begins_clean_up(text, i)) ++i;
  return i;
}

// Collapses each pair of spaces once and moves “ after a following ৷, ? or !.
// One scan does both: the characters involved never overlap. What lies
// between the places where they begin is copied in one append.
void clean_up(std::string_view text, std::string& out) {
  out.reserve(out.size() + text.size() + 1);
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t at = next_clean_up(text, i);
    out.append(text.data() + i, at - i);
    i = at;
    if (i == text.size()) break;
    if (text[i] == ' ') {  // the first of a pair
      out += ' ';
      i += 2;
    } else if (text.substr(i, kLeftQuote.size()) == kLeftQuote) {
      std::size_t mark = sentence_mark_at(text, i + kLeftQuote.size());
      if (mark != 0) {
        out.append(text.substr(i + kLeftQuote.size(), mark));
        out += kRightQuote;
      } else {
        out += kLeftQuote;
      }
      i += kLeftQuote.size() + mark;
    } else {
      out += text[i++];
    }
  }
  out += '\n';
}

// The length of the common start of two texts, eight bytes at a time.
static_assert(std::endian::native == std::endian::little);
std::size_t common_prefix(std::string_view a, std::string_view b) {
  const std::size_t shorter = std::min(a.size(), b.size());
  std::size_t i = 0;
  for (; i + 8 <= shorter; i += 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    // The first byte of the text is the lowest byte of the word.
    if (x != y) return i + static_cast<std::size_t>(std::countr_zero(x ^ y)) / 8;
  }
  while (i < shorter && a[i] == b[i]) ++i;
  return i;
}

// The length of the common end of two texts, eight bytes at a time.
std::size_t common_suffix(std::string_view a, std::string_view b) {
  const std::size_t shorter = std::min(a.size(), b.size());
  std::size_t n = 0;
  for (; n + 8 <= shorter; n += 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a.data() + a.size() - n - 8, 8);
    std::memcpy(&y, b.data() + b.size() - n - 8, 8);
    if (x != y) return n + static_cast<std::size_t>(std::countl_zero(x ^ y)) / 8;
  }
  while (n < shorter && a[a.size() - 1 - n] == b[b.size() - 1 - n]) ++n;
  return n;
}

// After a pass has turned `before` into `after`, brings the candidates of the
// passes from `next` on up to date: those before the first change and after
// the last one stay, shifted, and only the characters between are looked at
// again.
void update_candidates(std::string_view before, std::string_view after, const CharacterFilter& filter,
                       std::size_t next, Candidates& candidates) {
  const std::size_t prefix = common_prefix(before, after);
  const std::size_t suffix = common_suffix(before.substr(prefix), after.substr(prefix));
  // The characters that the filter reads from a place (of four bytes at most)
  // end before the change when that place is this far before it; in the
  // common end, each character and those after it are the same in both texts.
  constexpr std::size_t kReach = 4 * kFilterWidth - 1;
  const std::size_t from = prefix > kReach ? prefix - kReach : 0;
  const std::size_t end = before.size() - suffix, end_after = after.size() - suffix;

  thread_local Candidates kept;
  for (std::size_t pass = next; pass < kPassOrder.size(); ++pass) {
    std::vector<std::size_t>& places = candidates[pass];
    const auto changed = std::lower_bound(places.begin(), places.end(), from);
    const auto unchanged = std::lower_bound(changed, places.end(), end);
    kept[pass].assign(unchanged, places.end());
    places.erase(changed, places.end());
  }
  add_candidates(after, from, end_after, filter, 0xFFu << next, candidates);
  for (std::size_t pass = next; pass < kPassOrder.size(); ++pass) {
    for (std::size_t place : kept[pass]) candidates[pass].push_back(place + after.size() - before.size());
  }
}

// Lines longer than this are corrected a window at a time (see
// correct_long_line); the places of shorter ones are found all at once.
constexpr std::size_t kWindowBytes = 256 * 1024;

// Empties `buffer` and gives it room for `bytes` exactly: growing a string by
// its own means would double it, or copy what it holds.
void make_room(std::string& buffer, std::size_t bytes) {
  buffer.clear();
  if (buffer.capacity() >= bytes) return;
  std::string().swap(buffer);
  buffer.reserve(bytes);
}

// Each pass finds its places one window after another, so that besides the
// line and two texts of its length (room for an eighth more is kept, for
// replacements longer than their keys) it needs memory for one window only,
// and it keeps none for the next line.
void correct_long_line(std::string_view line, const Tables& tables, CorrectedLine& out) {
  std::string spare;
  std::string* buffers[2] = {&out.text, &spare};
  int current = -1;  // which buffer holds the text so far; -1: still `line`
  std::string_view text = line;
  for (Category c : kPassOrder) {
    const std::size_t t = index_of(c);
    out.found[t].clear();
    std::string& target = *buffers[current == 0 ? 1 : 0];
    make_room(target, text.size() + text.size() / 8);
    if (apply_table_by_windows(text, tables[t], kWindowBytes, target, out.found[t])) {
      current = current == 0 ? 1 : 0;
      text = target;
    }
  }
  text.remove_suffix(trailing_white_space(text));
  std::string& target = *buffers[current == 0 ? 1 : 0];
  make_room(target, text.size() + 1);
  clean_up(text, target);
  if (&target != &out.text) std::swap(out.text, spare);
}

}  // namespace

void correct_line(std::string_view line, const Tables& tables, CorrectedLine& out) {
  if (line.size() > kWindowBytes) return correct_long_line(line, tables, out);
  // Buffers kept between calls, so that the passes allocate nothing once warm.
  thread_local std::string spare;
  thread_local Candidates candidates;
  const CharacterFilter& filter = pass_filter(tables);
  std::string* buffers[2] = {&out.text, &spare};
  int current = -1;  // which buffer holds the text so far; -1: still `line`
  std::string_view text = line;
  find_candidates(text, filter, 0xFFu, candidates);

  for (std::size_t pass = 0; pass < kPassOrder.size(); ++pass) {
    const std::size_t t = index_of(kPassOrder[pass]);
    FindingList& found = out.found[t];
    found.clear();
    std::string& target = *buffers[current == 0 ? 1 : 0];
    target.clear();
    if (apply_table(text, tables[t], candidates[pass], target, found)) {
      if (pass + 1 < kPassOrder.size()) update_candidates(text, target, filter, pass + 1, candidates);
      current = current == 0 ? 1 : 0;
      text = target;
    }
  }

  text.remove_suffix(trailing_white_space(text));
  std::string& target = *buffers[current == 0 ? 1 : 0];
  target.clear();
  clean_up(text, target);
  if (&target != &out.text) std::swap(out.text, spare);
}

CorrectedLine correct_line(std::string_view line, const Tables& tables) {
  CorrectedLine out;
  correct_line(line, tables, out);
  return out;
}

}  // namespace tezora
