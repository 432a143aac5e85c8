#include "engine/character_filter.h"

#include <bit>
#include <cstring>

#include "engine/utf8.h"

namespace tezora {

namespace {

constexpr std::size_t kFourBits = 16;

unsigned char code_of(char32_t c) {
  if (c >= 0x980 && c < 0xA00) return static_cast<unsigned char>(0x80 + (c - 0x980));
  return static_cast<unsigned char>(c & 0x7F);
}

// Four codes, the first in the lowest byte.
std::size_t four_slot(std::uint32_t codes) { return (codes * 0x9E3779B1u) >> (32 - kFourBits); }

// The codes of a text's characters and where each begins; returns how many
// there are. A byte that begins no well-formed sequence counts as a
// character of its own: no key contains it, and every well-formed character
// after it is still found where it begins. Three zero codes follow the last,
// so that four can always be read.
std::size_t decode(std::string_view text, std::vector<unsigned char>& codes, std::vector<std::size_t>& starts) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  if (codes.size() < n + 3) codes.resize(n + 3);
  if (starts.size() < n) starts.resize(n);
  unsigned char* code = codes.data();
  std::size_t* start = starts.data();
  std::size_t count = 0;
  for (std::size_t i = 0; i < n;) {
    start[count] = i;
    // ASCII and the Bengali block, E0 A6 xx and E0 A7 xx, without a branch between the two.
    if (i + 4 <= n) {
      std::uint32_t w;
      std::memcpy(&w, s + i, 4);
      static_assert(std::endian::native == std::endian::little);
      const std::uint32_t bengali = (w & 0xC0FEFFu) == 0x80A6E0u;  // 1 or 0
      if ((bengali | (~w >> 7 & 1)) != 0) {
        const std::uint32_t letter = 0x80 | (w >> 2 & 0x40) | (w >> 16 & 0x3F);
        code[count++] = static_cast<unsigned char>((letter & -bengali) | (w & 0x7F & (bengali - 1)));
        i += 1 + 2 * bengali;
        continue;
      }
    }
    const Decoded d = decode_at(text, i);
    code[count++] = d.length == 0 ? static_cast<unsigned char>(s[i] & 0x7F) : code_of(d.code_point);
    i += d.length == 0 ? 1 : d.length;
  }
  std::memset(code + count, 0, 3);
  return count;
}

}  // namespace

bool add_keys(CharacterFilter& filter, const std::vector<std::string>& keys, unsigned bit) {
  filter.by_two.resize(65536);
  filter.by_four.resize(std::size_t{1} << kFourBits);
  const auto low = static_cast<std::uint16_t>(1u << bit), high = static_cast<std::uint16_t>(1u << (bit + 8));
  bool all_filed = true;
  std::vector<unsigned char> codes;
  std::vector<std::size_t> starts;
  for (const std::string& key : keys) {
    if (key.empty()) continue;
    if (first_invalid_utf8(key) != key.size()) {
      all_filed = false;
      continue;
    }
    const std::size_t length = decode(key, codes, starts);
    const std::uint32_t two = codes[0] | codes[1] << 8, three = two | codes[2] << 16;
    if (length == 1) {
      for (std::uint32_t next = 0; next < 256; ++next) filter.by_two[codes[0] | next << 8] |= low;
    } else if (length == 2) {
      filter.by_two[two] |= low;
    } else {
      filter.by_two[two] |= high;
      if (length == 3) {
        for (std::uint32_t next = 0; next < 256; ++next) filter.by_four[four_slot(three | next << 24)] |= 1u << bit;
      } else {
        filter.by_four[four_slot(three | static_cast<std::uint32_t>(codes[3]) << 24)] |= 1u << bit;
      }
    }
  }
  return all_filed;
}

void add_filter(CharacterFilter& into, const CharacterFilter& from, unsigned bit) {
  into.by_two.resize(65536);
  into.by_four.resize(std::size_t{1} << kFourBits);
  if (from.by_two.empty()) return;
  for (std::size_t i = 0; i < into.by_two.size(); ++i) {
    into.by_two[i] |= static_cast<std::uint16_t>((from.by_two[i] & 0x0101u) << bit);
  }
  for (std::size_t i = 0; i < into.by_four.size(); ++i) {
    into.by_four[i] |= static_cast<std::uint8_t>((from.by_four[i] & 1u) << bit);
  }
}

void find_candidates(std::string_view text, const CharacterFilter& filter, unsigned wanted,
                     Candidates& out) {
  for (unsigned bit = 0; bit < out.size(); ++bit) {
    if (wanted >> bit & 1) out[bit].clear();
  }
  if (filter.by_two.empty()) return;
  thread_local std::vector<unsigned char> codes;
  thread_local std::vector<std::size_t> starts;
  const std::size_t count = decode(text, codes, starts);
  const std::uint16_t* by_two = filter.by_two.data();
  const std::uint8_t* by_four = filter.by_four.data();
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char* c = codes.data() + i;
    const std::uint32_t four = c[0] | c[1] << 8 | c[2] << 16 | static_cast<std::uint32_t>(c[3]) << 24;
    const unsigned two = by_two[four & 0xFFFF];
    unsigned bits = (two | (two >> 8 & by_four[four_slot(four)])) & 0xFF & wanted;
    for (; bits != 0; bits &= bits - 1) out[static_cast<unsigned>(__builtin_ctz(bits))].push_back(starts[i]);
  }
}

}  // namespace tezora
