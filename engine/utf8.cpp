#include "engine/utf8.h"

#include <cstdint>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TEZORA_VECTOR_CHECK 1
#endif

namespace tezora {

namespace {

// Decodes the code point that ends at `end` in valid UTF-8, returning its start.
std::size_t previous_code_point(std::string_view text, std::size_t end, char32_t& c) {
  std::size_t start = end - 1;
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  auto b = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  std::size_t length = end - start;
  if (length == 1) {
    c = b(start);
  } else if (length == 2) {
    c = (char32_t(b(start) & 0x1F) << 6) | (b(start + 1) & 0x3F);
  } else if (length == 3) {
    c = (char32_t(b(start) & 0x0F) << 12) | (char32_t(b(start + 1) & 0x3F) << 6) |
        (b(start + 2) & 0x3F);
  } else {
    c = (char32_t(b(start) & 0x07) << 18) | (char32_t(b(start + 1) & 0x3F) << 12) |
        (char32_t(b(start + 2) & 0x3F) << 6) | (b(start + 3) & 0x3F);
  }
  return start;
}

#ifdef TEZORA_VECTOR_CHECK
__attribute__((target("avx2"))) std::uint32_t bytes_where(__m256i mask) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(mask));
}

__attribute__((target("avx2"))) __m256i top_bits_equal(const unsigned char* p, char top, char value) {
  const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  return _mm256_cmpeq_epi8(_mm256_and_si256(v, _mm256_set1_epi8(top)), _mm256_set1_epi8(value));
}

// Where the text from `i` (a character boundary) stops being plain: ASCII
// and whole characters E0 A0..BF 80..BF. Looks at 32 bytes at a time, with
// two more readable after them, while at least 34 are left; returns the
// boundary before the first block that is not plain, or before the last
// character that the blocks could not finish, for the byte-by-byte check
// to judge. A character that crosses into the next block is carried over, so
// every step is a whole block and no step waits on the one before.
__attribute__((target("avx2"))) std::size_t skip_plain_blocks(const unsigned char* s, std::size_t i, std::size_t n) {
  std::uint32_t carried = 0;  // the continuation bytes that the last block's characters put in this one
  std::size_t started = 0;    // how many bytes before `i` a character that crosses into this block began
  for (; i + 34 <= n; i += 32) {
    const unsigned char* block = s + i;
    const std::uint32_t ascii = ~bytes_where(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(block)));
    const std::uint32_t lead = bytes_where(top_bits_equal(block, static_cast<char>(0xFF), static_cast<char>(0xE0)));
    const std::uint32_t continuation =
        bytes_where(top_bits_equal(block, static_cast<char>(0xC0), static_cast<char>(0x80)));
    const std::uint32_t second =
        bytes_where(top_bits_equal(block + 1, static_cast<char>(0xE0), static_cast<char>(0xA0)));
    const std::uint32_t third = bytes_where(top_bits_equal(block + 2, static_cast<char>(0xC0), static_cast<char>(0x80)));
    if ((ascii | lead | continuation) != UINT32_MAX || continuation != (lead << 1 | lead << 2 | carried) ||
        (lead & ~(second & third)) != 0) {
      break;
    }
    // A lead in the last byte has both its continuation bytes in the next block; one in the byte before, one.
    carried = (lead >> 31) * 3 | (lead >> 30 & 1);
    started = lead >> 31 ? 1 : (lead >> 30 & 1) ? 2 : 0;
  }
  return i - started;
}
#endif

}  // namespace

std::size_t first_invalid_utf8(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
#ifdef TEZORA_VECTOR_CHECK
  static const bool vector = __builtin_cpu_supports("avx2");
  std::size_t bytewise_until = vector ? 0 : n;  // after a block that is not plain, its bytes one by one
#endif
  while (i < n) {
#ifdef TEZORA_VECTOR_CHECK
    if (i >= bytewise_until && i + 34 <= n) {
      if (const std::size_t after = skip_plain_blocks(s, i, n); after != i) {
        i = after;
        continue;
      }
      bytewise_until = i + 32;
    }
#endif
    // The common case in Assamese text, a character of U+0800..U+0FFF such as
    // the Bengali block: E0, then A0..BF, then a continuation byte.
    if (s[i] == 0xE0 && i + 2 < n && (s[i + 1] & 0xE0) == 0xA0 && (s[i + 2] & 0xC0) == 0x80) {
      i += 3;
      continue;
    }
    const std::size_t length = decode_at(text, i).length;
    if (length == 0) return i;
    i += length;
  }
  return n;
}

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x20) || c == 0x85 || c == 0xA0 ||
         c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
         c == 0x202F || c == 0x205F || c == 0x3000;
}

std::size_t leading_white_space(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const Decoded d = decode_at(text, i);
    if (d.length == 0 || !is_white_space(d.code_point)) break;
    i += d.length;
  }
  return i;
}

std::size_t trailing_white_space(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0) {
    auto last = static_cast<unsigned char>(text[end - 1]);
    // Fast path: every ASCII byte other than white space ends the scan at once.
    if (last < 0x80 && !is_white_space(last)) break;
    char32_t c;
    std::size_t start = previous_code_point(text, end, c);
    if (!is_white_space(c)) break;
    end = start;
  }
  return text.size() - end;
}

}  // namespace tezora
