// Strict UTF-8 checks and the white space of the program's trimming rules.
#pragma once

#include <cstddef>
#include <string_view>

namespace tezora {

// Offset of the first byte that does not begin a well-formed UTF-8 sequence
// (overlong forms, surrogates, code points above U+10FFFF and truncated
// sequences are all ill-formed), or text.size() when the whole text is valid.
std::size_t first_invalid_utf8(std::string_view text);

// The length of the sequence that `lead` begins (1 to 4), or 0 when no
// well-formed sequence begins with it (a continuation byte, C0, C1, F5..FF).
constexpr std::size_t sequence_length(unsigned char lead) {
  return lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
}

// The code point of the sequence that begins at byte `pos` of `text`, and its
// length in bytes; length 0 when no well-formed sequence begins there.
struct Decoded {
  char32_t code_point;
  std::size_t length;
};
inline Decoded decode_at(std::string_view text, std::size_t pos) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char lead = s[pos];
  if (lead < 0x80) return {lead, 1};
  const std::size_t length = sequence_length(lead);
  if (length == 0 || pos + length > text.size()) return {0, 0};
  // The ranges of the second byte exclude overlong forms, surrogates and code points above U+10FFFF.
  const unsigned char second = s[pos + 1];
  const unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  const unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  if (second < low || second > high) return {0, 0};
  char32_t c = lead & (0x7F >> length);
  for (std::size_t i = pos + 1; i < pos + length; ++i) {
    if ((s[i] & 0xC0) != 0x80) return {0, 0};
    c = c << 6 | (s[i] & 0x3F);
  }
  return {c, length};
}

// True for the 29 white-space code points U+0009..U+000D, U+001C..U+001F,
// U+0020, U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029, U+202F,
// U+205F and U+3000. U+200B, U+200C, U+200D and U+FEFF are not white space.
bool is_white_space(char32_t c);

// Length in bytes of the white space at the start or end of valid UTF-8 text.
std::size_t leading_white_space(std::string_view text);
std::size_t trailing_white_space(std::string_view text);

}  // namespace tezora
