// A prepared matcher for one table's keys: finds, at a given position, the
// key with the lowest table position among all keys that start there.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tezora {

// A trie over the classes of the characters that occur in the keys (over the
// classes of their bytes when some key is not well-formed UTF-8), with a
// skip filter in front. Each state keeps the lowest key index ending there
// and the lowest key index anywhere below it, so a walk stops as soon as no
// deeper key could beat the best match found so far. Keys shadowed by an
// earlier key that is their prefix can never win.
struct Matcher {
  static constexpr std::uint32_t kNone = UINT32_MAX;

  // The byte trie, used only when some key is not well-formed UTF-8.
  std::array<std::uint8_t, 256> byte_class{};  // 0: the byte occurs in no key
  std::array<bool, 256> can_start{};           // some key begins with this byte
  std::uint32_t class_count = 1;
  std::vector<std::uint32_t> next;        // state * class_count + class -> state, 0 = none
  std::vector<std::uint32_t> key_ending;  // per state: lowest key index ending here, or kNone
  std::vector<std::uint32_t> lowest_below;  // per state: lowest key index in its subtree
  // The trie over whole characters, used when every key is well-formed UTF-8
  // and the trie needs fewer than 65536 states: on Bengali text a walk takes
  // a third of the steps of the byte trie. Class 0: a character in no key.
  struct CharacterTrie {
    std::array<std::uint16_t, 128> ascii{};    // by code point
    std::array<std::uint16_t, 128> bengali{};  // by code point - U+0980
    std::vector<std::pair<char32_t, std::uint16_t>> others;  // sorted by code point
    std::uint32_t class_count = 1;
    // Most states have one child: they keep it in the state itself, and
    // only the others have a dense row, so that the trie fits the cache.
    struct State {
      std::uint32_t key_ending = kNone;    // as above
      std::uint32_t lowest_below = kNone;  // as above
      std::uint16_t only_class = 0;        // the class of the only child, or 0: a row
      std::uint16_t next_or_row = 0;       // that child, or the row (row 0: no children)
    };
    std::vector<State> states;        // the root first
    std::vector<std::uint16_t> rows;  // row * class_count + class -> state, 0 = none
  };
  bool by_character = false;
  CharacterTrie characters;

  // A skip filter, so that a pass walks the trie only where a key may start.
  // A key is filed under the last byte of its first character (its tail) and
  // the bytes three and six places on, as far as the key is that long: in
  // Bengali script, the bytes that tell one letter from another. A key too
  // short for the byte three on is filed under its tail and the next byte,
  // and one of a single byte-sequence under its tail alone.
  std::array<bool, 256> tail_alone{};   // tails of keys of a single character
  std::vector<std::uint64_t> next_on;   // 65536 bits: tail + 256 * next byte, of short keys
  std::vector<std::uint64_t> three_on;  // 65536 bits: tail + 256 * byte three on, of keys too short for six on
  std::vector<std::uint64_t> triples;   // by triple_slot(tail, three on, six on), of keys too short for nine on
  std::vector<std::uint64_t> quads;     // by quad_slot(tail, three on, six on, nine on), of the rest
  // A byte with the low bit of the byte before it folded into bit 6: for the
  // last byte of a Bengali letter, which half of the block (E0 A6 or E0 A7)
  // it belongs to. Tails and bytes three and six on are filed folded.
  static constexpr unsigned char fold(unsigned char byte, unsigned char before) {
    return static_cast<unsigned char>(byte ^ ((before & 1u) << 6));
  }
  static constexpr std::size_t kTripleBits = 16;
  static constexpr std::size_t triple_slot(unsigned char tail, unsigned char three, unsigned char six) {
    return ((tail | three << 8 | six << 16) * 0x9E3779B1u) >> (32 - kTripleBits);
  }
  static constexpr std::size_t kQuadBits = 18;
  static constexpr std::size_t quad_slot(unsigned char tail, unsigned char three, unsigned char six, unsigned char nine) {
    return ((tail | three << 8 | six << 16 | static_cast<std::uint32_t>(nine) << 24) * 0x9E3779B1u) >> (32 - kQuadBits);
  }
  // Byte sets for a vector scan that tests 32 bytes at once: bit (high
  // nibble % 8) of [low nibble], in the half that the high bit picks. Keys
  // filed under three bytes are in the sets of the first two as well.
  struct ByteSet {
    std::array<std::uint8_t, 16> low_half{};   // bytes 0x00..0x7F
    std::array<std::uint8_t, 16> high_half{};  // bytes 0x80..0xFF
  };
  ByteSet alone_tails, next_tails, next_bytes, three_tails, three_bytes;
  ByteSet three_pairs;  // pair_hash of the tail and the byte three on, which ties the two together
  static constexpr unsigned char pair_hash(unsigned char tail, unsigned char three) {
    return static_cast<unsigned char>(tail ^ (three << 3 | three >> 5));
  }
  bool any_alone = false, any_next = false;  // some key is filed under its tail alone, or with the next byte
  // Some key does not begin with a whole character followed by a character
  // boundary: walk at every byte instead.
  bool unfiltered = false;
};

struct Match {
  std::uint32_t key;     // index in table order
  std::size_t length;    // in bytes
};

// Prepares the matcher for `keys`, given in table order. Empty keys never match:
// an empty match would never advance.
Matcher prepare_matcher(const std::vector<std::string>& keys);

// The earliest-listed key that occurs in `text` starting exactly at `pos`,
// whatever its length: keys "ab" then "abc" on "abcd" give "ab".
std::optional<Match> match_at(const Matcher& matcher, std::string_view text, std::size_t pos);

}  // namespace tezora
