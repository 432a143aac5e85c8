// The skip filter in front of the matchers: from the first characters at each
// place in a text, which of up to eight tables may have a key beginning there.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tezora {

// A filter for up to eight tables, the table filed under `bit` on that bit.
// It looks at characters through one-byte codes: ASCII as itself, the Bengali
// block U+0980..U+09FF as 0x80..0xFF, any other code point as its low seven
// bits. Different characters may share a code, which only lets more through.
struct CharacterFilter {
  // By the codes of the first two characters, c0 + 256 * c1. Low byte: the
  // table has a key of one character, c0, or of two, c0 c1. High byte: it
  // has a longer key that begins with c0 c1.
  std::vector<std::uint16_t> by_two;
  // The hashed tables below have 2^slot_bits entries, more for more keys, so
  // that they stay sparse however large the tables grow.
  unsigned slot_bits = 0;
  // Bits that sort most places out before the tables are looked at, in a few
  // kilobytes for the first-level cache: some table has a key of one or two
  // characters that begins with c0 c1 (bit c0 + 256 * c1), or a longer one
  // that begins with c0 c1 c2 (by a hash, other than the tables'), each of
  // 2^16 bits. Two looks a place: a third, on four characters, saved less
  // in the tables than it cost.
  std::vector<std::uint64_t> short_begins;
  std::vector<std::uint64_t> longer_begins;
  // By a hash of the first four codes. Low byte: the table has a key of
  // four or five characters that begins with them, or one of three that is
  // the first three (filed under every fourth code: there are few). High
  // byte: it has a key of six or more that begins with them.
  std::vector<std::uint16_t> by_four;
  // By a hash of the first six codes: the table has a key that begins with them.
  std::vector<std::uint8_t> by_six;
  // The bits under which some key is filed: the others let nothing through,
  // so that a text is not looked at for tables without keys.
  std::uint8_t filed = 0;
  // Whether the filter may use the machine's vector instructions where it
  // has them; a test clears it to check the plain path as well.
  bool by_vectors = true;
};

// How many characters, from a place on, decide whether the filter lets a key begin there.
inline constexpr std::size_t kFilterWidth = 6;

// A filter that lets nothing through, sized for about `keys` keys in all.
CharacterFilter make_filter(std::size_t keys);

// Files `keys` under `bit`. False when some key is not well-formed UTF-8: the
// filter would miss it, so the table cannot use the filter.
bool add_keys(CharacterFilter& filter, const std::vector<std::string>& keys, unsigned bit);

// Per bit, the byte offsets of the characters of `text` at which the filter
// lets a key begin, in increasing order. Every place where a key of that
// table occurs is among them. Only the bits in `wanted` are filled.
using Candidates = std::array<std::vector<std::size_t>, 8>;
void find_candidates(std::string_view text, const CharacterFilter& filter, unsigned wanted,
                     Candidates& out);

// The same for the characters that begin in [from, to) only, appended to
// `out`, reading the text from `from`. Wherever that is, every character of
// a key that occurs from there on is found where it begins: a well-formed
// sequence is never part of one that begins earlier.
void add_candidates(std::string_view text, std::size_t from, std::size_t to, const CharacterFilter& filter,
                    unsigned wanted, Candidates& out);

}  // namespace tezora
