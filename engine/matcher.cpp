#include "engine/matcher.h"

#include <algorithm>
#include <atomic>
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
  // First each state with a list of its children, then packed: a dense row
  // for every state would take over a megabyte for a table of a few thousand
  // words. A state with many children (the root, the first letters) gets a
  // row while it is built as well, so that adding a key never scans a long list.
  struct Built {
    std::uint32_t key_ending = Matcher::kNone;
    std::uint32_t lowest_below = Matcher::kNone;
    std::uint32_t first_child = 0;   // 0: none
    std::uint32_t next_sibling = 0;  // 0: the last child
    std::uint32_t parent = 0;
    std::uint32_t children = 0;      // more than kListed: it has a row
    std::uint32_t row = 0;           // offset in `built_rows` when it has one
    std::uint16_t cls = 0;
  };
  constexpr std::uint32_t kListed = 4;
  const std::size_t classes = t.class_count;
  std::vector<Built> built(1);  // the root
  built.reserve(classes_of_keys.size() + 1);  // at most a state a character
  std::vector<std::uint32_t> built_rows;
  // Keys next to each other often begin alike (twins, a stem with each of its
  // endings): each key starts from the state where it leaves the key before,
  // whose states after each of its characters are in `path`. A character has
  // one class, so the characters they share are the classes they share.
  // States are only ever made by lower indices, so lowest_below needs no update there.
  std::size_t previous = 0, previous_end = 0;  // the classes of the key before
  std::vector<std::uint32_t> path(1, 0);
  for (std::uint32_t index = 0; index < keys.size(); ++index) {
    if (keys[index].empty()) continue;
    std::size_t character = ends[index];
    while (character < ends[index + 1] && previous < previous_end &&
           classes_of_keys[previous] == classes_of_keys[character]) {
      ++previous;
      ++character;
    }
    const std::size_t first = character - ends[index];  // characters shared with the key before
    std::uint32_t state = path[first];
    if (path.size() < ends[index + 1] - ends[index] + 1) path.resize(ends[index + 1] - ends[index] + 1);
    for (; character < ends[index + 1]; ++character) {
      const std::uint16_t cls = classes_of_keys[character];
      std::uint32_t child;
      if (built[state].children > kListed) {
        child = built_rows[built[state].row + cls];
      } else {
        child = built[state].first_child;
        while (child != 0 && built[child].cls != cls) child = built[child].next_sibling;
      }
      if (child == 0) {
        child = static_cast<std::uint32_t>(built.size());
        built.push_back({Matcher::kNone, index, 0, built[state].first_child, state, 0, 0, cls});
        Built& parent = built[state];
        parent.first_child = child;
        if (++parent.children == kListed + 1) {
          parent.row = static_cast<std::uint32_t>(built_rows.size());
          built_rows.resize(built_rows.size() + classes, 0);
          for (std::uint32_t sibling = child; sibling != 0; sibling = built[sibling].next_sibling) {
            built_rows[parent.row + built[sibling].cls] = sibling;
          }
        } else if (parent.children > kListed + 1) {
          built_rows[parent.row + cls] = child;
        }
      }
      state = child;
      path[character - ends[index] + 1] = state;
    }
    if (built[state].key_ending == Matcher::kNone) built[state].key_ending = index;
    previous = ends[index];
    previous_end = ends[index + 1];
  }

  // Packed in the order of the states, each child filed with its parent, so
  // that no list of children is walked through memory.
  t.states.resize(built.size());
  std::size_t rows = 1;  // row 0: no children
  for (std::size_t state = 0; state < built.size(); ++state) {
    Matcher::CharacterTrie::State& packed = t.states[state];
    packed.key_ending = built[state].key_ending;
    packed.lowest_below = built[state].lowest_below;
    if (built[state].children > 1) packed.next_or_row = static_cast<std::uint32_t>(rows++);
  }
  t.rows.assign(rows * classes, 0);
  for (std::uint32_t child = 1; child < built.size(); ++child) {
    const std::uint32_t parent = built[child].parent;
    Matcher::CharacterTrie::State& packed = t.states[parent];
    if (built[parent].children == 1) {
      packed.only_class = built[child].cls;
      packed.next_or_row = child;
    } else {
      t.rows[packed.next_or_row * classes + built[child].cls] = child;
    }
  }
  m.by_character = true;
  return true;
}

std::optional<Match> match_by_character(const Matcher& m, std::string_view text, std::size_t pos) {
  const Matcher::CharacterTrie& t = m.characters;
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  const Matcher::CharacterTrie::State* states = t.states.data();
  const std::uint32_t* rows = t.rows.data();
  const std::size_t class_count = t.class_count;
  std::uint32_t state = 0, best = Matcher::kNone;
  std::size_t best_length = 0;
  for (std::size_t i = pos; i < size;) {
    std::uint16_t cls;
    // The Bengali block, E0 A6 xx and E0 A7 xx, without the general decoding.
    if (s[i] == 0xE0 && i + 2 < size && (s[i + 1] & 0xFE) == 0xA6 && (s[i + 2] & 0xC0) == 0x80) {
      cls = t.bengali[(s[i + 1] & 1u) << 6 | (s[i + 2] & 0x3Fu)];
      i += 3;
    } else {
      const auto [c, length] = decode_at(text, i);
      if (length == 0) break;
      cls = character_class(t, c);
      i += length;
    }
    if (cls == 0) break;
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
