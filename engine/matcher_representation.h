// How a prepared matcher is laid out: for the engine's own files, and for
// tests that look at which representation a table got. What a matcher finds
// is in matcher.h.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/character_filter.h"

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
  // The trie over whole characters, used when every key is well-formed
  // UTF-8: on Bengali text a walk takes a third of the steps of the byte
  // trie. Class 0: a character in no key.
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
      std::uint32_t only_class = 0;        // the class of the only child, or 0: a row
      std::uint32_t next_or_row = 0;       // that child, or the row (row 0: no children)
    };
    std::vector<State> states;        // the root first
    std::vector<std::uint32_t> rows;  // row * class_count + class -> state, 0 = none
  };
  bool by_character = false;
  CharacterTrie characters;

  // The skip filter: a pass walks the trie only where it lets a key begin.
  CharacterFilter filter;  // the keys on bit 0
  // Where a key is not well-formed UTF-8, the filter cannot see it: walk at every byte instead.
  bool unfiltered = false;
  // A number of its own for each prepared matcher (copies share it), so that
  // a filter combined from several matchers can tell when one is replaced.
  std::uint64_t serial = 0;
};

}  // namespace tezora
