// A prepared matcher for one table's keys: finds, at a given position, the
// key with the lowest table position among all keys that start there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/matcher_representation.h"

namespace tezora {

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
