#include "engine/table_pass.h"

#include <cstdint>
#include <cstring>

#include "engine/utf8.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TEZORA_VECTOR_SCAN 1
#endif

namespace tezora {

namespace {

// Replaces the match at `pos`, if any; returns where scanning resumes (`pos` when none).
std::size_t replace_at(std::string_view text, std::size_t pos, const CorrectionTable& table,
                       std::string& out, std::size_t& copied, FindingList& found) {
  std::optional<Match> match = match_at(table.matcher, text, pos);
  if (!match) return pos;
  out.append(text, copied, pos - copied);
  out += table.replacements[match->key];
  found.push_back(match->key);
  copied = pos + match->length;
  return copied;
}

// Walks at every byte that can begin a key: for keys that do not begin with a whole character.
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

// The scan with the skip filter (see Matcher): the byte at `last` is taken for
// the last byte of a key's first character, and the trie is walked from that
// character's start only when the filter lets that byte through.
struct FilteredScan {
  std::string_view text;
  const CorrectionTable& table;
  std::string& out;
  std::size_t& copied;
  FindingList& found;
  std::size_t resume = 0;  // where the last match ended

  const unsigned char* bytes() const { return reinterpret_cast<const unsigned char*>(text.data()); }

  static bool has(const std::vector<std::uint64_t>& bits, std::size_t i) { return (bits[i / 64] >> (i % 64)) & 1; }

  // How many bytes after the tail the filter reads: up to the byte nine on.
  static constexpr std::size_t kAfter = 9;

  // The exact filter for the byte at `s`, given the byte before it and the
  // kAfter after it (any value where the text has none: no key reaches there).
  bool passes(const unsigned char* s) const {
    const Matcher& m = table.matcher;
    const unsigned char tail = Matcher::fold(s[0], s[-1]), three = Matcher::fold(s[3], s[2]);
    if ((m.any_alone && m.tail_alone[tail]) || (m.any_next && has(m.next_on, tail + 256u * s[1]))) return true;
    const unsigned char six = Matcher::fold(s[6], s[5]);
    return has(m.three_on, tail + 256u * three) | has(m.triples, Matcher::triple_slot(tail, three, six)) |
           has(m.quads, Matcher::quad_slot(tail, three, six, Matcher::fold(s[9], s[8])));
  }

  // Tries the keys at the well-formed character that ends at `last`, if one does.
  void try_character_ending_at(std::size_t last) {
    const unsigned char* s = bytes();
    std::size_t start = last;
    while (start > 0 && last - start < 3 && (s[start] & 0xC0) == 0x80) --start;
    if (sequence_length(s[start]) != last - start + 1 || start < resume) return;
    std::size_t next = replace_at(text, start, table, out, copied, found);
    if (next != start) resume = next;
  }

  // One byte at a time: where there is no vector unit, and for short texts.
  void scan_bytes() {
    const unsigned char* s = bytes();
    const std::size_t size = text.size();
    unsigned char window[1 + 1 + kAfter];  // near the ends: the byte before, the byte, the kAfter after
    for (std::size_t last = 0; last < size; ++last) {
      if (last < resume) continue;
      const unsigned char* at = s + last;
      if (last == 0 || last + kAfter >= size) {
        for (std::size_t i = 0; i < sizeof window; ++i) {
          window[i] = last + i >= 1 && last + i - 1 < size ? s[last + i - 1] : 0;
        }
        at = window + 1;
      }
      if (passes(at)) try_character_ending_at(last);
    }
  }

#ifdef TEZORA_VECTOR_SCAN
  // 32 bytes at a time: a byte is let through when it is in a set, tested by
  // looking up its low nibble in the half of the set its high bit picks.
  __attribute__((target("avx2"))) static __m256i in_set(__m256i v, const Matcher::ByteSet& set) {
    const __m256i low_half = _mm256_broadcastsi128_si256(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(set.low_half.data())));
    const __m256i high_half = _mm256_broadcastsi128_si256(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(set.high_half.data())));
    const __m256i bit_of_high = _mm256_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128,
                                                 1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i low = _mm256_and_si256(v, nibble);
    const __m256i high = _mm256_and_si256(_mm256_srli_epi16(v, 4), nibble);
    const __m256i row = _mm256_blendv_epi8(_mm256_shuffle_epi8(low_half, low),
                                           _mm256_shuffle_epi8(high_half, low), v);
    const __m256i bit = _mm256_shuffle_epi8(bit_of_high, high);
    return _mm256_cmpeq_epi8(_mm256_and_si256(row, bit), bit);
  }

  __attribute__((target("avx2"))) static __m256i load(const unsigned char* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  }

  // Tests the 32 bytes at `p`, which are those of the text from `block` on,
  // with at least kAfter readable bytes after them; `valid` masks off padding.
  __attribute__((target("avx2"), always_inline)) void scan_block(const unsigned char* p, std::size_t block, std::uint32_t valid) {
    const Matcher& m = table.matcher;
    // The tail and the byte three on, folded (see Matcher::fold).
    const __m256i bit_six = _mm256_set1_epi8(0x40);
    const __m256i tail = _mm256_xor_si256(load(p), _mm256_and_si256(_mm256_slli_epi16(load(p - 1), 6), bit_six));
    const __m256i three_on = _mm256_xor_si256(load(p + 3), _mm256_and_si256(_mm256_slli_epi16(load(p + 2), 6), bit_six));
    const __m256i next = load(p + 1);
    // A key of more than one character needs its tail to end a character.
    const __m256i ends = _mm256_cmpeq_epi8(_mm256_and_si256(next, _mm256_set1_epi8(static_cast<char>(0xC0))),
                                           _mm256_set1_epi8(static_cast<char>(0x80)));
    // Most tables file keys in one or two of the three groups only: the sets of the others are skipped.
    // Matcher::pair_hash: the tail xor the byte three on rotated left by 3.
    const __m256i rotated = _mm256_or_si256(
        _mm256_and_si256(_mm256_slli_epi16(three_on, 3), _mm256_set1_epi8(static_cast<char>(0xF8))),
        _mm256_and_si256(_mm256_srli_epi16(three_on, 5), _mm256_set1_epi8(0x07)));
    __m256i longer = _mm256_and_si256(_mm256_and_si256(in_set(tail, m.three_tails), in_set(three_on, m.three_bytes)),
                                      in_set(_mm256_xor_si256(tail, rotated), m.three_pairs));
    if (m.any_next) longer = _mm256_or_si256(longer, _mm256_and_si256(in_set(tail, m.next_tails), in_set(next, m.next_bytes)));
    __m256i through = _mm256_andnot_si256(ends, longer);
    if (m.any_alone) through = _mm256_or_si256(through, in_set(tail, m.alone_tails));
    // The exact test first, without a branch per byte let through, then the walks.
    std::uint32_t exact = 0;
    for (auto mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(through)) & valid; mask != 0; mask &= mask - 1) {
      const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
      exact |= static_cast<std::uint32_t>(passes(p + bit)) << bit;
    }
    for (; exact != 0; exact &= exact - 1) {
      const std::size_t last = block + static_cast<std::size_t>(__builtin_ctz(exact));
      if (last >= resume) try_character_ending_at(last);
    }
  }

  // A text of more than 32 + kAfter bytes in blocks of 32; the first and the
  // last ones are copied into a zero-padded buffer, so that the byte before
  // and the kAfter after can be read. A key lies wholly inside the text: padding only lets
  // more through.
  __attribute__((target("avx2"))) void scan_blocks() {
    const unsigned char* s = bytes();
    const std::size_t size = text.size();
    unsigned char first[1 + 32 + kAfter] = {};
    std::memcpy(first + 1, s, 32 + kAfter);
    scan_block(first + 1, 0, UINT32_MAX);
    std::size_t block = 32;
    for (; block + 32 + kAfter < size; block += 32) scan_block(s + block, block, UINT32_MAX);
    unsigned char last[1 + 2 * 32 + kAfter] = {};
    last[0] = s[block - 1];
    std::memcpy(last + 1, s + block, size - block);
    for (std::size_t i = 0; block + i < size; i += 32) {
      const std::size_t left = size - block - i;
      scan_block(last + 1 + i, block + i, left >= 32 ? UINT32_MAX : (std::uint32_t{1} << left) - 1);
    }
  }
#endif

  void run() {
#ifdef TEZORA_VECTOR_SCAN
    static const bool vector = __builtin_cpu_supports("avx2");
    if (vector && text.size() > 32 + kAfter) {
      scan_blocks();
      return;
    }
#endif
    scan_bytes();
  }
};

}  // namespace

bool apply_table(std::string_view text, const CorrectionTable& table, std::string& out,
                 FindingList& found) {
  const std::size_t before = found.size();
  std::size_t copied = 0;
  if (table.matcher.unfiltered) {
    scan_every_byte(text, table, out, copied, found);
  } else {
    FilteredScan{text, table, out, copied, found}.run();
  }
  if (found.size() == before) return false;
  out.append(text, copied);
  return true;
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
