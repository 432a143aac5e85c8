#include "engine/matcher.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <utility>

#include "engine/utf8.h"

namespace tezora {

namespace {

// An earlier key that is a prefix of `key` always wins where `key` would match.
bool is_shadowed(const Matcher& m, std::string_view key) {
  std::uint32_t state = 0;
  for (unsigned char byte : key) {
    std::uint8_t cls = m.byte_class[byte];
    state = cls == 0 ? 0 : m.next[state * m.class_count + cls];
    if (state == 0) return false;
    if (m.key_ending[state] != Matcher::kNone) return true;
  }
  return false;
}

std::uint32_t add_state(Matcher& m, std::uint32_t key) {
  m.next.resize(m.next.size() + m.class_count, 0);
  m.key_ending.push_back(Matcher::kNone);
  m.lowest_below.push_back(key);
  return static_cast<std::uint32_t>(m.key_ending.size() - 1);
}

std::uint16_t character_class(const Matcher::CharacterTrie& t, char32_t c) {
  if (c < 0x80) return t.ascii[c];
  if (c >= 0x980 && c < 0xA00) return t.bengali[c - 0x980];
  const auto it = std::lower_bound(t.others.begin(), t.others.end(), std::pair<char32_t, std::uint16_t>{c, 0});
  return it != t.others.end() && it->first == c ? it->second : 0;
}

void give_class(Matcher::CharacterTrie& t, char32_t c) {
  if (character_class(t, c) != 0) return;
  const auto cls = static_cast<std::uint16_t>(t.class_count++);
  if (c < 0x80) {
    t.ascii[c] = cls;
  } else if (c >= 0x980 && c < 0xA00) {
    t.bengali[c - 0x980] = cls;
  } else {
    t.others.insert(std::lower_bound(t.others.begin(), t.others.end(), std::pair<char32_t, std::uint16_t>{c, 0}),
                    {c, cls});
  }
}

// The character at `pos` as decode_at gives it, the Bengali block and ASCII
// without the general decoding.
Decoded next_character(std::string_view key, std::size_t pos) {
  const auto* s = reinterpret_cast<const unsigned char*>(key.data());
  if (s[pos] < 0x80) return {s[pos], 1};
  if (s[pos] == 0xE0 && pos + 2 < key.size() && (s[pos + 1] & 0xFE) == 0xA6 && (s[pos + 2] & 0xC0) == 0x80) {
    return {static_cast<char32_t>(0x980 + ((s[pos + 1] & 1u) << 6 | (s[pos + 2] & 0x3Fu))), 3};
  }
  return decode_at(key, pos);
}

// Builds the character trie, when every key is well-formed UTF-8 and they
// hold fewer than 65536 different characters; false otherwise. A key shadowed by an earlier prefix is a dead branch here: the
// walk stops at the prefix, whose index is lower.
bool prepare_by_character(Matcher& m, const std::vector<std::string>& keys) {
  Matcher::CharacterTrie& t = m.characters;
  // Each key decoded once, into the classes of its characters and where each
  // ends: classes[ends[k]..ends[k + 1]) are those of key k.
  // Sized at once, at most a character a byte, so that they are never copied as they grow.
  std::size_t bytes = 0;
  for (const std::string& key : keys) bytes += key.size();
  std::vector<std::uint16_t> classes_of_keys;
  classes_of_keys.reserve(bytes);
  std::vector<std::size_t> ends(1, 0);
  ends.reserve(keys.size() + 1);
  for (const std::string& key : keys) {
    for (std::size_t pos = 0; pos < key.size();) {
      const auto [c, length] = next_character(key, pos);
      // Classes are numbered in 16 bits.
      if (length == 0 || (character_class(t, c) == 0 && t.class_count > UINT16_MAX)) {
        t = {};
        return false;
      }
      give_class(t, c);
      pos += length;
      classes_of_keys.push_back(character_class(t, c));
    }
    ends.push_back(classes_of_keys.size());
  }
  // The trie is made a state at a time from the keys that pass through it,
  // sorted by their next class: each state's children are made together, in
  // class order, so nothing is looked up and no state is visited twice. A
  // stable sort keeps each group in table order, so the first key of a group
  // is the lowest below its state, and a key that ends at the state sorts
  // first (class 0). Dense rows go only to states of two children or more:
  // one for every state would take megabytes for a large table.
  const std::size_t classes = t.class_count;
  // The class of the character of `key` at `depth`, 0 past its end.
  auto key_class_at = [&](std::uint32_t key, std::size_t depth) -> std::uint16_t {
    return ends[key] + depth < ends[key + 1] ? classes_of_keys[ends[key] + depth] : 0;
  };
  std::vector<std::uint32_t> order;  // the non-empty keys, grouped as the trie is made
  order.reserve(keys.size());
  for (std::uint32_t key = 0; key < keys.size(); ++key) {
    if (!keys[key].empty()) order.push_back(key);
  }
  struct Group {
    std::uint32_t state;
    std::uint32_t depth;  // in characters: the keys in order[begin, end) share that many
    std::size_t begin, end;
  };
  struct Branching {
    std::uint32_t state, first_child, children;  // its children are numbered first_child on
  };
  std::vector<Group> groups;
  std::vector<Branching> branching;
  std::vector<std::uint32_t> sorted, counts;
  std::vector<std::uint16_t> next;  // the classes after the shared characters, of the keys of a group
  std::vector<std::uint16_t> class_of;  // per state: the class that leads to it
  t.states.assign(1, {});  // the root
  class_of.assign(1, 0);
  // At most a state a character.
  t.states.reserve(classes_of_keys.size() + 1);
  class_of.reserve(classes_of_keys.size() + 1);
  if (!order.empty()) groups.push_back({0, 0, 0, order.size()});
  while (!groups.empty()) {
    const Group g = groups.back();
    groups.pop_back();
    std::uint32_t* const first = order.data() + g.begin;
    const std::size_t size = g.end - g.begin;
    if (size == 1) {
      // One key from here on, as in most of a table's states: a chain.
      std::uint32_t state = g.state;
      for (std::size_t at = ends[first[0]] + g.depth; at < ends[first[0] + 1]; ++at) {
        const auto child = static_cast<std::uint32_t>(t.states.size());
        t.states[state].only_class = classes_of_keys[at];
        t.states[state].next_or_row = child;
        t.states.push_back({Matcher::kNone, first[0], 0, 0});
        class_of.push_back(classes_of_keys[at]);
        state = child;
      }
      t.states[state].key_ending = first[0];
      continue;
    }
    // Stable, by the class after the shared characters, unless in order
    // already: insertion for small groups, counting for large ones.
    next.resize(size);
    bool in_order = true;
    for (std::size_t i = 0; i < size; ++i) {
      next[i] = key_class_at(first[i], g.depth);
      in_order = in_order && (i == 0 || next[i - 1] <= next[i]);
    }
    if (!in_order && size <= 32) {
      for (std::size_t i = 1; i < size; ++i) {
        const std::uint32_t key = first[i];
        const std::uint16_t cls = next[i];
        std::size_t j = i;
        for (; j > 0 && next[j - 1] > cls; --j) {
          first[j] = first[j - 1];
          next[j] = next[j - 1];
        }
        first[j] = key;
        next[j] = cls;
      }
    } else if (!in_order) {
      counts.assign(classes + 1, 0);
      for (std::size_t i = 0; i < size; ++i) ++counts[next[i] + 1];
      for (std::size_t c = 1; c <= classes; ++c) counts[c] += counts[c - 1];
      sorted.resize(size);
      for (std::size_t i = 0; i < size; ++i) sorted[counts[next[i]]++] = first[i];
      std::copy(sorted.begin(), sorted.end(), first);
      for (std::size_t i = 0; i < size; ++i) next[i] = key_class_at(first[i], g.depth);
    }
    std::size_t i = 0;
    if (next[0] == 0) {
      t.states[g.state].key_ending = first[0];
      while (i < size && next[i] == 0) ++i;
    }
    const auto first_child = static_cast<std::uint32_t>(t.states.size());
    const std::size_t groups_before = groups.size();
    while (i < size) {
      const std::uint16_t cls = next[i];
      const std::size_t run = i;
      while (i < size && next[i] == cls) ++i;
      const auto child = static_cast<std::uint32_t>(t.states.size());
      t.states.push_back({Matcher::kNone, first[run], 0, 0});
      class_of.push_back(cls);
      groups.push_back({child, g.depth + 1, g.begin + run, g.begin + i});
    }
    // The first child made first, so that a key's states follow one another.
    std::reverse(groups.begin() + static_cast<std::ptrdiff_t>(groups_before), groups.end());
    const auto children = static_cast<std::uint32_t>(t.states.size()) - first_child;
    Matcher::CharacterTrie::State& here = t.states[g.state];
    if (children == 1) {
      here.only_class = class_of[first_child];
      here.next_or_row = first_child;
    } else if (children > 1) {
      branching.push_back({g.state, first_child, children});
    }
  }
  // Row 0: no children.
  t.rows.assign((branching.size() + 1) * classes, 0);
  for (std::size_t row = 1; row <= branching.size(); ++row) {
    const Branching& b = branching[row - 1];
    t.states[b.state].next_or_row = static_cast<std::uint32_t>(row);
    for (std::uint32_t child = b.first_child; child < b.first_child + b.children; ++child) {
      t.rows[row * classes + class_of[child]] = child;
    }
  }
  m.by_character = true;
  return true;
}

// The class of the character that begins at byte `i` and its length, 0
// where no well-formed sequence begins there. ASCII and the Bengali block,
// E0 A6 xx and E0 A7 xx, from one load of four bytes where the text has them.
struct ClassAt {
  std::uint16_t cls;
  std::size_t length;
};
inline ClassAt class_at(const Matcher::CharacterTrie& t, std::string_view text, std::size_t i) {
  if (i + 4 <= text.size()) {
    std::uint32_t w;
    std::memcpy(&w, text.data() + i, 4);
    static_assert(std::endian::native == std::endian::little);
    if ((w & 0xC0FEFFu) == 0x80A6E0u) return {t.bengali[(w >> 2 & 0x40) | (w >> 16 & 0x3F)], 3};
    if ((w & 0x80) == 0) return {t.ascii[w & 0x7F], 1};
  }
  const auto [c, length] = decode_at(text, i);
  return {length == 0 ? std::uint16_t{0} : character_class(t, c), length};
}

std::optional<Match> match_by_character(const Matcher& m, std::string_view text, std::size_t pos) {
  const Matcher::CharacterTrie& t = m.characters;
  const std::size_t size = text.size();
  const Matcher::CharacterTrie::State* states = t.states.data();
  const std::uint32_t* rows = t.rows.data();
  const std::size_t class_count = t.class_count;
  std::uint32_t state = 0, best = Matcher::kNone;
  std::size_t best_length = 0;
  for (std::size_t i = pos; i < size;) {
    const auto [cls, length] = class_at(t, text, i);
    if (cls == 0) break;
    i += length;
    const Matcher::CharacterTrie::State& here = states[state];
    state = here.only_class != 0 ? (here.only_class == cls ? here.next_or_row : 0)
                                 : rows[here.next_or_row * class_count + cls];
    if (state == 0) break;
    const Matcher::CharacterTrie::State& reached = states[state];
    if (reached.key_ending < best) {
      best = reached.key_ending;
      best_length = i - pos;
    }
    // Every key further down has a higher index than `best`: none can win.
    if (reached.lowest_below >= best) break;
  }
  if (best == Matcher::kNone) return std::nullopt;
  return Match{best, best_length};
}

}  // namespace

Matcher prepare_matcher(const std::vector<std::string>& keys) {
  static std::atomic<std::uint64_t> prepared{0};
  Matcher m;
  m.serial = ++prepared;
  m.filter = make_filter(keys.size());
  m.unfiltered = !add_keys(m.filter, keys, 0);
  if (prepare_by_character(m, keys)) return m;

  for (const std::string& key : keys) {
    for (unsigned char byte : key) m.byte_class[byte] = 1;
  }
  for (int byte = 0; byte < 256; ++byte) {
    if (m.byte_class[byte] != 0) m.byte_class[byte] = static_cast<std::uint8_t>(m.class_count++);
  }
  add_state(m, Matcher::kNone);  // the root

  for (std::uint32_t index = 0; index < keys.size(); ++index) {
    const std::string& key = keys[index];
    if (key.empty() || is_shadowed(m, key)) continue;
    m.can_start[static_cast<unsigned char>(key[0])] = true;
    std::uint32_t state = 0;
    for (unsigned char byte : key) {
      std::size_t slot = state * m.class_count + m.byte_class[byte];
      if (m.next[slot] == 0) {
        std::uint32_t created = add_state(m, index);
        m.next[slot] = created;  // add_state may have moved `next`; index it afresh
      }
      state = m.next[slot];
    }
    m.key_ending[state] = index;
  }
  return m;
}

std::optional<Match> match_at(const Matcher& m, std::string_view text, std::size_t pos) {
  if (m.by_character) return match_by_character(m, text, pos);
  // Locals, so that the walk keeps them in registers rather than reloading them each step.
  const std::uint32_t* next = m.next.data();
  const std::uint32_t* key_ending = m.key_ending.data();
  const std::uint32_t* lowest_below = m.lowest_below.data();
  const std::uint8_t* byte_class = m.byte_class.data();
  const std::size_t class_count = m.class_count;
  std::uint32_t state = 0, best = Matcher::kNone;
  std::size_t best_length = 0;
  for (std::size_t i = pos; i < text.size(); ++i) {
    std::uint8_t cls = byte_class[static_cast<unsigned char>(text[i])];
    if (cls == 0) break;
    state = next[state * class_count + cls];
    if (state == 0) break;
    if (key_ending[state] < best) {
      best = key_ending[state];
      best_length = i - pos + 1;
    }
    // Every key further down has a higher index than `best`: none can win.
    if (lowest_below[state] >= best) break;
  }
  if (best == Matcher::kNone) return std::nullopt;
  return Match{best, best_length};
}

}  // namespace tezora
