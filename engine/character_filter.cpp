#include "engine/character_filter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/utf8.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TEZORA_SSSE3 1
#endif

namespace tezora {

namespace {

unsigned char code_of(char32_t c) {
  if (c >= 0x980 && c < 0xA00) return static_cast<unsigned char>(0x80 + (c - 0x980));
  return static_cast<unsigned char>(c & 0x7F);
}

// Four or six codes, the first in the lowest byte, hashed to `bits` bits.
std::size_t four_slot(std::uint32_t codes, unsigned bits) { return (codes * 0x9E3779B1u) >> (32 - bits); }
std::size_t six_slot(std::uint64_t codes, unsigned bits) { return (codes * 0x9E3779B97F4A7C15ULL) >> (64 - bits); }
// The bits of the first sort have a fixed size, so that its shifts take no register.
constexpr unsigned kBeginBits = 16;
std::size_t three_begin(std::uint32_t codes) { return (codes * 0x27D4EB2Fu) >> (32 - kBeginBits); }

void set_bit(std::vector<std::uint64_t>& bits, std::size_t i) { bits[i / 64] |= std::uint64_t{1} << (i % 64); }
std::uint64_t bit_at(const std::uint64_t* bits, std::size_t i) { return bits[i / 64] >> (i % 64) & 1; }

// The code of the character that begins at byte `i` and its length; where
// no well-formed sequence begins there, the code of that byte alone.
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

// The characters of a stretch of text as codes, and where each begins: the
// characters of a chunk begin at `base` plus the places of the bits of
// `starts`, and the first of them is character `first` of the stretch.
struct Chunk {
  std::size_t base;
  std::uint32_t starts;
  std::size_t first;
};
struct Coded {
  std::vector<unsigned char> codes;  // the first `count` hold codes; sized ahead
  std::size_t count = 0;
  std::vector<Chunk> chunks;  // the first `chunk_count` hold chunks; sized ahead
  std::size_t chunk_count = 0;
};

// A character begins at every byte that is not a continuation byte: where
// the text is well-formed, exactly at its characters. Elsewhere a stray byte
// gets a code of its own or none; no key contains it either way.
bool begins_character(unsigned char byte) { return (byte & 0xC0) != 0x80; }

// The codes of the characters that begin in the 16 bytes at `base` (fewer
// where `end` comes first), one at a time.
void add_chunk_by_character(std::string_view text, std::size_t base, std::size_t end, Coded& coded) {
  const std::size_t first = coded.count;
  std::uint32_t starts = 0;
  for (std::size_t j = 0; j < 16 && base + j < end; ++j) {
    if (!begins_character(static_cast<unsigned char>(text[base + j]))) continue;
    starts |= 1u << j;
    coded.codes[coded.count++] = code_at(text, base + j).code;
  }
  coded.chunks[coded.chunk_count++] = {base, starts, first};
}

#ifdef TEZORA_SSSE3
// For each 8-bit mask, the shuffle that packs the bytes it marks to the
// front: the places of its bits in increasing order, then 0x80 (a zero byte).
constexpr std::array<std::array<std::uint8_t, 8>, 256> kPacks = [] {
  std::array<std::array<std::uint8_t, 8>, 256> packs{};
  for (unsigned mask = 0; mask < 256; ++mask) {
    unsigned n = 0;
    for (unsigned j = 0; j < 8; ++j) {
      if (mask >> j & 1) packs[mask][n++] = static_cast<std::uint8_t>(j);
    }
    for (; n < 8; ++n) packs[mask][n] = 0x80;
  }
  return packs;
}();

// The codes of the characters that begin in the 16 bytes at `s`, for those
// of `wanted`, all at once: false, and nothing added, when one of them is
// neither ASCII nor of three bytes. Reads 18 bytes.
__attribute__((target("ssse3,popcnt"))) bool add_chunk_at_once(const unsigned char* s, std::uint32_t wanted,
                                                               std::size_t base, Coded& coded) {
  const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 1));
  const __m128i b2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 2));
  // As signed bytes: continuation bytes are -128..-65, ASCII 0..127.
  const __m128i begins = _mm_cmpgt_epi8(b0, _mm_set1_epi8(-65));
  const __m128i ascii = _mm_cmpgt_epi8(b0, _mm_set1_epi8(-1));
  const __m128i three = _mm_cmpeq_epi8(_mm_and_si128(b0, _mm_set1_epi8(static_cast<char>(0xF0))),
                                       _mm_set1_epi8(static_cast<char>(0xE0)));
  const std::uint32_t starts = static_cast<std::uint32_t>(_mm_movemask_epi8(begins)) & wanted;
  if ((static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(ascii, three))) & starts) != starts) return false;
  // Three bytes: the low seven bits of the code point, and 0x80 in the Bengali block, E0 A6 xx and E0 A7 xx.
  const __m128i bengali = _mm_and_si128(
      _mm_cmpeq_epi8(b0, _mm_set1_epi8(static_cast<char>(0xE0))),
      _mm_cmpeq_epi8(_mm_and_si128(b1, _mm_set1_epi8(static_cast<char>(0xFE))), _mm_set1_epi8(static_cast<char>(0xA6))));
  const __m128i low = _mm_or_si128(_mm_slli_epi16(_mm_and_si128(b1, _mm_set1_epi8(1)), 6),
                                   _mm_and_si128(b2, _mm_set1_epi8(0x3F)));
  const __m128i long_code = _mm_or_si128(low, _mm_and_si128(bengali, _mm_set1_epi8(static_cast<char>(0x80))));
  const __m128i code = _mm_or_si128(_mm_and_si128(ascii, b0), _mm_andnot_si128(ascii, long_code));

  const std::size_t first = coded.count;
  const unsigned in_low = starts & 0xFF, in_high = starts >> 8;
  unsigned char* to = coded.codes.data() + first;  // room for two stores of eight
  const __m128i low_pack = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kPacks[in_low].data()));
  const __m128i high_pack = _mm_add_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(kPacks[in_high].data())),
                                         _mm_set1_epi8(8));  // 0x80 stays above 0x7F: still a zero
  _mm_storel_epi64(reinterpret_cast<__m128i*>(to), _mm_shuffle_epi8(code, low_pack));
  const auto count_low = static_cast<std::size_t>(_mm_popcnt_u32(in_low));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(to + count_low), _mm_shuffle_epi8(code, high_pack));
  coded.count = first + count_low + static_cast<std::size_t>(_mm_popcnt_u32(in_high));
  coded.chunks[coded.chunk_count++] = {base, starts, first};
  return true;
}

// The chunks from `base` on that add_chunk_at_once can read; returns where they end.
__attribute__((target("ssse3,popcnt"))) std::size_t add_chunks_at_once(std::string_view text, std::size_t base,
                                                                       std::size_t end, Coded& coded) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  for (; base + 16 <= end && base + 18 <= text.size(); base += 16) {
    if (!add_chunk_at_once(s + base, 0xFFFF, base, coded)) add_chunk_by_character(text, base, end, coded);
  }
  if (base < end && base + 18 <= text.size()) {
    if (!add_chunk_at_once(s + base, (1u << (end - base)) - 1, base, coded)) add_chunk_by_character(text, base, end, coded);
    base += 16;
  }
  return base;
}
#endif

// Appends the codes of the characters that begin in [from, end) of `text`.
void add_codes(std::string_view text, std::size_t from, std::size_t end, bool by_vectors, Coded& coded) {
  std::size_t base = from;
#ifdef TEZORA_SSSE3
  static const bool at_once = __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt");
  if (at_once && by_vectors) base = add_chunks_at_once(text, base, end, coded);
#endif
  for (; base < end; base += 16) add_chunk_by_character(text, base, end, coded);
}


}  // namespace

CharacterFilter make_filter(std::size_t keys) {
  // Some sixteen entries a key: few places pass for a key they do not begin.
  unsigned bits = 16;
  while (bits < 20 && (std::size_t{1} << bits) < 16 * keys) ++bits;
  CharacterFilter filter;
  filter.by_two.resize(65536);
  filter.slot_bits = bits;
  filter.short_begins.resize(65536 / 64);
  filter.longer_begins.resize((std::size_t{1} << kBeginBits) / 64);
  filter.by_four.resize(std::size_t{1} << bits);
  filter.by_six.resize(std::size_t{1} << bits);
  return filter;
}

bool add_keys(CharacterFilter& filter, const std::vector<std::string>& keys, unsigned bit) {
  const auto low = static_cast<std::uint16_t>(1u << bit), high = static_cast<std::uint16_t>(1u << (bit + 8));
  const unsigned bits = filter.slot_bits;
  bool all_filed = true;
  std::vector<unsigned char> codes;
  for (const std::string& key : keys) {
    if (key.empty()) continue;
    codes.clear();
    bool well_formed = true;
    for (std::size_t i = 0; i < key.size();) {
      const Code c = code_at(key, i);
      // A byte of its own that is not ASCII: no well-formed sequence begins there.
      well_formed = well_formed && (c.length > 1 || static_cast<unsigned char>(key[i]) < 0x80);
      codes.push_back(c.code);
      i += c.length;
    }
    if (!well_formed) {
      all_filed = false;
      continue;
    }
    filter.filed = static_cast<std::uint8_t>(filter.filed | low);
    const std::size_t length = codes.size();
    codes.resize(length + 5);  // zeros after the last
    std::uint64_t six = 0;
    for (int i = 5; i >= 0; --i) six = six << 8 | codes[static_cast<std::size_t>(i)];
    const std::uint32_t two = six & 0xFFFF;
    if (length == 1) {
      for (std::uint32_t next = 0; next < 256; ++next) {
        filter.by_two[codes[0] | next << 8] |= low;
        set_bit(filter.short_begins, codes[0] | next << 8);
      }
    } else if (length == 2) {
      filter.by_two[two] |= low;
      set_bit(filter.short_begins, two);
    } else {
      filter.by_two[two] |= high;
      set_bit(filter.longer_begins, three_begin(six & 0xFFFFFF));
      if (length == 3) {
        for (std::uint32_t next = 0; next < 256; ++next) {
          filter.by_four[four_slot((six & 0xFFFFFF) | next << 24, bits)] |= low;
        }
      } else if (length < 6) {
        filter.by_four[four_slot(six & 0xFFFFFFFF, bits)] |= low;
      } else {
        filter.by_four[four_slot(six & 0xFFFFFFFF, bits)] |= high;
        filter.by_six[six_slot(six, bits)] |= static_cast<std::uint8_t>(low);
      }
    }
  }
  return all_filed;
}

void add_candidates(std::string_view text, std::size_t from, std::size_t to, const CharacterFilter& filter,
                    unsigned wanted, Candidates& out) {
  wanted &= filter.filed;
  if (wanted == 0) return;
  const std::size_t stop = std::min(text.size(), to);
  thread_local Coded coded;
  // At most one code a byte, for the range and the characters after it, and
  // the eight bytes that a chunk stores at once or that the last test reads.
  const std::size_t after = std::min(text.size(), stop + 4 * (kFilterWidth - 1));
  const std::size_t most = after - std::min(stop, from) + 16;
  if (coded.codes.size() < most) coded.codes.resize(most);
  coded.count = 0;
  // A chunk for every sixteen bytes of each of the two stretches, begun or whole, and one to end them.
  const std::size_t most_chunks = most / 16 + 3;
  if (coded.chunks.size() < most_chunks) coded.chunks.resize(most_chunks);
  coded.chunk_count = 0;
  // The characters to test, then enough after them to fill their windows:
  // the five after the last begin less than 20 bytes after `stop`.
  static_assert(kFilterWidth == 6);
  add_codes(text, from, stop, filter.by_vectors, coded);
  const std::size_t tested = coded.count;
  add_codes(text, stop, after, filter.by_vectors, coded);
  std::memset(coded.codes.data() + coded.count, 0, 8);  // zero codes after the end
  coded.chunks[coded.chunk_count++] = {text.size(), 0, SIZE_MAX};

  // First the places whose first characters may begin some key, by the bits
  // and without a branch; then the tables at those only.
  const unsigned char* const codes = coded.codes.data();
  const std::uint64_t* const short_begins = filter.short_begins.data();
  const std::uint64_t* const longer_begins = filter.longer_begins.data();
  thread_local std::vector<std::size_t> places;
  if (places.size() < tested) places.resize(tested);
  std::size_t kept = 0;
  for (std::size_t k = 0; k < tested; ++k) {
    std::uint32_t four;
    std::memcpy(&four, codes + k, 4);
    places[kept] = k;
    kept += bit_at(short_begins, four & 0xFFFF) | bit_at(longer_begins, three_begin(four & 0xFFFFFF));
  }

  const std::uint16_t* const by_two = filter.by_two.data();
  const std::uint16_t* const by_four = filter.by_four.data();
  const std::uint8_t* const by_six = filter.by_six.data();
  const unsigned bits_of_slot = filter.slot_bits;
  // The entries of a place in the two largest tables are asked for sixteen
  // places ahead: they are seldom in the first-level cache, and a
  // mispredicted test of a place before would drop the loads under way.
  constexpr std::size_t kAhead = 16;
  std::size_t chunk = 0;
  for (std::size_t p = 0; p < kept; ++p) {
    if (p + kAhead < kept) {
      std::uint64_t later;
      std::memcpy(&later, codes + places[p + kAhead], 8);
      later &= 0xFFFFFFFFFFFFULL;
      __builtin_prefetch(by_four + four_slot(later & 0xFFFFFFFF, bits_of_slot));
      __builtin_prefetch(by_six + six_slot(later, bits_of_slot));
    }
    const std::size_t k = places[p];
    std::uint64_t six;
    std::memcpy(&six, codes + k, 8);
    six &= 0xFFFFFFFFFFFFULL;
    const unsigned two = by_two[six & 0xFFFF], four = by_four[four_slot(six & 0xFFFFFFFF, bits_of_slot)];
    const unsigned longer = four | (four >> 8 & by_six[six_slot(six, bits_of_slot)]);
    unsigned bits = (two | (two >> 8 & longer)) & 0xFF & wanted;
    if (bits == 0) continue;
    while (coded.chunks[chunk + 1].first <= k) ++chunk;
    std::uint32_t starts = coded.chunks[chunk].starts;
    for (std::size_t j = k - coded.chunks[chunk].first; j > 0; --j) starts &= starts - 1;
    const std::size_t at = coded.chunks[chunk].base + static_cast<std::size_t>(std::countr_zero(starts));
    for (; bits != 0; bits &= bits - 1) out[static_cast<unsigned>(std::countr_zero(bits))].push_back(at);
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
