#include "engine/character_filter.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/utf8.h"

namespace tezora {

namespace {

constexpr std::size_t kSlotBits = 16;

unsigned char code_of(char32_t c) {
  if (c >= 0x980 && c < 0xA00) return static_cast<unsigned char>(0x80 + (c - 0x980));
  return static_cast<unsigned char>(c & 0x7F);
}

// Four or six codes, the first in the lowest byte.
std::size_t four_slot(std::uint64_t codes) { return static_cast<std::uint32_t>(codes * 0x9E3779B1u) >> (32 - kSlotBits); }
std::size_t six_slot(std::uint64_t codes) { return (codes * 0x9E3779B97F4A7C15ULL) >> (64 - kSlotBits); }

// The code of the character that begins at byte `i` and its length. A byte
// that begins no well-formed sequence counts as a character of its own: no
// key contains it, and every well-formed character after it is still found
// where it begins.
struct Code {
  unsigned char code;
  std::size_t length;
};
inline Code code_at(std::string_view text, std::size_t i) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  if (i + 4 <= text.size()) {
    // ASCII and the Bengali block, E0 A6 xx and E0 A7 xx, without a branch between the two.
    std::uint32_t w;
    std::memcpy(&w, s + i, 4);
    static_assert(std::endian::native == std::endian::little);
    const std::uint32_t bengali = (w & 0xC0FEFFu) == 0x80A6E0u;  // 1 or 0
    if ((bengali | (~w >> 7 & 1)) != 0) {
      const std::uint32_t letter = 0x80 | (w >> 2 & 0x40) | (w >> 16 & 0x3F);
      return {static_cast<unsigned char>((letter & -bengali) | (w & 0x7F & (bengali - 1))), 1 + 2 * bengali};
    }
  }
  const Decoded d = decode_at(text, i);
  if (d.length == 0) return {static_cast<unsigned char>(s[i] & 0x7F), 1};
  return {code_of(d.code_point), d.length};
}

// Gives the three tables their size, zero-filled, if they are still empty.
// All three have 2^16 entries.
void make_room(CharacterFilter& filter) {
  static_assert(kSlotBits == 16);
  filter.by_two.resize(65536);
  filter.by_four.resize(65536);
  filter.by_six.resize(65536);
}

}  // namespace

bool add_keys(CharacterFilter& filter, const std::vector<std::string>& keys, unsigned bit) {
  make_room(filter);
  const auto low = static_cast<std::uint16_t>(1u << bit), high = static_cast<std::uint16_t>(1u << (bit + 8));
  bool all_filed = true;
  std::vector<unsigned char> codes;
  for (const std::string& key : keys) {
    if (key.empty()) continue;
    if (first_invalid_utf8(key) != key.size()) {
      all_filed = false;
      continue;
    }
    codes.clear();
    for (std::size_t i = 0; i < key.size();) {
      const Code c = code_at(key, i);
      codes.push_back(c.code);
      i += c.length;
    }
    const std::size_t length = codes.size();
    codes.resize(length + 5);  // zeros after the last
    std::uint64_t six = 0;
    for (int i = 5; i >= 0; --i) six = six << 8 | codes[static_cast<std::size_t>(i)];
    const std::uint32_t two = six & 0xFFFF;
    if (length == 1) {
      for (std::uint32_t next = 0; next < 256; ++next) filter.by_two[codes[0] | next << 8] |= low;
    } else if (length == 2) {
      filter.by_two[two] |= low;
    } else {
      filter.by_two[two] |= high;
      if (length == 3) {
        for (std::uint64_t next = 0; next < 256; ++next) filter.by_four[four_slot((six & 0xFFFFFF) | next << 24)] |= low;
      } else if (length < 6) {
        filter.by_four[four_slot(six & 0xFFFFFFFF)] |= low;
      } else {
        filter.by_four[four_slot(six & 0xFFFFFFFF)] |= high;
        filter.by_six[six_slot(six)] |= static_cast<std::uint8_t>(low);
      }
    }
  }
  return all_filed;
}

void add_filter(CharacterFilter& into, const CharacterFilter& from, unsigned bit) {
  make_room(into);
  if (from.by_two.empty()) return;
  for (std::size_t i = 0; i < 65536; ++i) {
    into.by_two[i] |= static_cast<std::uint16_t>((from.by_two[i] & 0x0101u) << bit);
    into.by_four[i] |= static_cast<std::uint16_t>((from.by_four[i] & 0x0101u) << bit);
    into.by_six[i] |= static_cast<std::uint8_t>((from.by_six[i] & 1u) << bit);
  }
}

void add_candidates(std::string_view text, std::size_t from, std::size_t to, const CharacterFilter& filter,
                    unsigned wanted, Candidates& out) {
  if (filter.by_two.empty()) return;
  const std::uint16_t* by_two = filter.by_two.data();
  const std::uint16_t* by_four = filter.by_four.data();
  const std::uint8_t* by_six = filter.by_six.data();
  // The codes of kFilterWidth characters, the first in the lowest byte, and
  // where each begins; the first is tested once the last is read, so that
  // the decoding of one character and the test of another overlap.
  static_assert(kFilterWidth == 6);
  std::uint64_t six = 0;
  std::size_t begins[8];
  std::size_t read = 0;  // characters read
  const auto test_first = [&] {
    const unsigned two = by_two[six & 0xFFFF], four = by_four[four_slot(six & 0xFFFFFFFF)];
    const unsigned longer = four | (four >> 8 & by_six[six_slot(six)]);
    unsigned bits = (two | (two >> 8 & longer)) & 0xFF & wanted;
    for (; bits != 0; bits &= bits - 1) out[static_cast<unsigned>(__builtin_ctz(bits))].push_back(begins[(read - 6) & 7]);
  };
  std::size_t i = from;
  const auto read_next = [&] {
    const Code c = i < text.size() ? code_at(text, i) : Code{0, 0};  // zero codes after the end
    six = six >> 8 | static_cast<std::uint64_t>(c.code) << 40;
    begins[read++ & 7] = i;
    i += c.length;
  };
  const std::size_t stop = std::min(text.size(), to);
  while (i < stop) {
    read_next();
    if (read >= 6) test_first();
  }
  // The characters after the last one tested, or zero codes, for the last five.
  for (int k = 0; k < 5; ++k) {
    read_next();
    if (read >= 6) test_first();
  }
}

void find_candidates(std::string_view text, const CharacterFilter& filter, unsigned wanted,
                     Candidates& out) {
  for (unsigned bit = 0; bit < out.size(); ++bit) {
    if (wanted >> bit & 1) out[bit].clear();
  }
  add_candidates(text, 0, text.size(), filter, wanted, out);
}
}  // namespace tezora
