// A prepared matcher for one table's keys: finds, at a given position, the
// key with the lowest table position among all keys that start there.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tezora {

// A byte trie whose transitions are dense rows over the byte classes that
// occur in the keys. Each state keeps the lowest key index ending there and
// the lowest key index anywhere below it, so a walk stops as soon as no
// deeper key could beat the best match found so far. Keys shadowed by an
// earlier key that is their prefix are left out: they can never win.
struct Matcher {
  static constexpr std::uint32_t kNone = UINT32_MAX;

  std::array<std::uint8_t, 256> byte_class{};  // 0: the byte occurs in no key
  std::array<bool, 256> can_start{};           // some key begins with this byte
  std::uint32_t class_count = 1;
  std::vector<std::uint32_t> next;        // state * class_count + class -> state, 0 = none
  std::vector<std::uint32_t> key_ending;  // per state: lowest key index ending here, or kNone
  std::vector<std::uint32_t> lowest_below;  // per state: lowest key index in its subtree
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
