// The seven categories of mistake, each with its own correction table.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tezora {

// Declared in table order: the order in which tables are loaded and reported.
enum class Category : unsigned char {
  bibhokti,
  nottobidhi,
  juktakhyor,
  chandrabindu,
  protyay,
  punctuation,
  wrong_words,
};

inline constexpr std::size_t kCategoryCount = 7;

inline constexpr std::array<Category, kCategoryCount> kTableOrder = {
    Category::bibhokti,     Category::nottobidhi, Category::juktakhyor,  Category::chandrabindu,
    Category::protyay,      Category::punctuation, Category::wrong_words,
};

// The line corrector's order: words are corrected before punctuation.
inline constexpr std::array<Category, kCategoryCount> kPassOrder = {
    Category::bibhokti,     Category::nottobidhi, Category::juktakhyor,  Category::chandrabindu,
    Category::protyay,      Category::wrong_words, Category::punctuation,
};

// Position of a category in table order, for indexing per-category arrays.
constexpr std::size_t index_of(Category c) { return static_cast<std::size_t>(c); }

// "bibhokti", ..., "wrong_words".
std::string_view category_name(Category c);

// "bibhokti.txt", ..., "wrong_words.txt".
std::string_view table_file_name(Category c);

// The separator between key and replacement: 'x' for punctuation, ',' for the rest.
char table_separator(Category c);

}  // namespace tezora
