// Assamese text as the table tests compare it: words, and the one form of
// ড় ঢ় য় and ৰ that the program writes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tezora::test {

// ড় ঢ় য় written as the letter and the nukta U+09BC, turned into U+09DC, U+09DD, U+09DF.
std::string precomposed(std::string_view text);

// U+09DC, U+09DD, U+09DF turned into the letter followed by the nukta.
std::string decomposed(std::string_view text);

// True when the text holds ড় ঢ় or য় in either form.
bool has_nukta_letter(std::string_view text);

// The text with every Assamese ৰ (U+09F0) typed as Bengali র (U+09B0), as on a
// Bengali keyboard layout, and the other way round.
std::string with_bengali_ra(std::string_view text);
std::string with_assamese_ra(std::string_view text);

// The precomposed form with Bengali র (U+09B0) written as Assamese ৰ (U+09F0):
// two spellings that differ only there are the same word.
std::string normal_form(std::string_view text);

// The words of valid UTF-8 text, in normal form: runs of Bengali-script letters
// and signs, ৰ, ৱ, ZWNJ and ZWJ. Dandas, digits, spaces and all else split them.
std::vector<std::string> words_of(std::string_view text);

}  // namespace tezora::test
