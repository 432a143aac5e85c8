/*
 * Brings words to one spelling so that tests can compare them however the nukta letters and ra
 * were typed. The conversions go through replace_all on whole UTF-8 sequences, and normal_form
 * chains two of them. words_of decodes the text one code point at a time, cuts it into runs of
 * word characters and normalises each run.
 */
#include "tests/data/assamese_text.h"

#include <array>
#include <utility>

namespace tezora::test {

namespace {

struct NuktaLetter {
  std::string_view single;  // U+09DC, U+09DD, U+09DF
  std::string_view pair;    // the letter, then U+09BC
};

constexpr std::array<NuktaLetter, 3> kNuktaLetters = {{
    {"\u09DC", "\u09A1\u09BC"},
    {"\u09DD", "\u09A2\u09BC"},
    {"\u09DF", "\u09AF\u09BC"},
}};

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a replacement is not scanned again; `from` must
  // not be empty, or the loop could go on for good.
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Decodes the code point at `at` in valid UTF-8 and moves `at` past it.
char32_t next_code_point(std::string_view text, std::size_t& at) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // The mask keeps the lead byte's payload bits. For E0 A7 B0 the length is 3 and the mask 0x0F,
  // so c goes from 0 to 0x27 to 0x9F0.
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (byte(at + i) & 0x3F);
  at += length;
  return c;
}

bool in_word(char32_t c) {
  // The range stops short of the digits, which start at U+09E6; ৰ and ৱ lie beyond them and are
  // named singly.
  return (c >= 0x0981 && c <= 0x09E3) || c == 0x09F0 || c == 0x09F1 || c == 0x09FC || c == 0x09FE ||
         c == 0x200C || c == 0x200D;
}

}  // namespace

std::string precomposed(std::string_view text) {
  std::string out(text);
  for (const NuktaLetter& l : kNuktaLetters) out = replace_all(std::move(out), l.pair, l.single);
  return out;
}

std::string decomposed(std::string_view text) {
  std::string out(text);
  for (const NuktaLetter& l : kNuktaLetters) out = replace_all(std::move(out), l.single, l.pair);
  return out;
}

bool has_nukta_letter(std::string_view text) {
  for (const NuktaLetter& l : kNuktaLetters)
    if (text.find(l.single) != std::string_view::npos ||
        text.find(l.pair) != std::string_view::npos)
      return true;
  return false;
}

std::string with_bengali_ra(std::string_view text) {
  return replace_all(std::string(text), "\u09F0", "\u09B0");
}

std::string with_assamese_ra(std::string_view text) {
  return replace_all(std::string(text), "\u09B0", "\u09F0");
}

std::string normal_form(std::string_view text) { return with_assamese_ra(precomposed(text)); }

std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::size_t start = std::string_view::npos;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t here = at;
    const bool letter = in_word(next_code_point(text, at));
    if (letter && start == std::string_view::npos) start = here;
    // `here` is where the splitting character begins, so the run ends just before it.
    if (!letter && start != std::string_view::npos) {
      words.push_back(normal_form(text.substr(start, here - start)));
      start = std::string_view::npos;
    }
  }
  // A run that reaches the end of the text has no splitting character to close it.
  if (start != std::string_view::npos) words.push_back(normal_form(text.substr(start)));
  return words;
}

}  // namespace tezora::test
