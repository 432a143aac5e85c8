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

// True for the 29 white-space code points U+0009..U+000D, U+001C..U+001F,
// U+0020, U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029, U+202F,
// U+205F and U+3000. U+200B, U+200C, U+200D and U+FEFF are not white space.
bool is_white_space(char32_t c);

// Length in bytes of the white space at the start or end of valid UTF-8 text.
std::size_t leading_white_space(std::string_view text);
std::size_t trailing_white_space(std::string_view text);

}  // namespace tezora
