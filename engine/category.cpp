/*
 * Looks up a category's name and table file name by its enum value, unchecked, and picks its
 * separator by comparison.
 */
#include "engine/category.h"

namespace tezora {

namespace {
// Must follow the enum's order, not kPassOrder: punctuation is entry 5, wrong_words entry 6. A
// missing entry would still compile, leaving an empty name.
constexpr std::array<std::string_view, kCategoryCount> kNames = {
    "bibhokti", "nottobidhi", "juktakhyor", "chandrabindu", "protyay", "punctuation", "wrong_words",
};
constexpr std::array<std::string_view, kCategoryCount> kFiles = {
    "bibhokti.txt", "nottobidhi.txt",  "juktakhyor.txt",  "chandrabindu.txt",
    "protyay.txt",  "punctuation.txt", "wrong_words.txt",
};
}  // namespace

std::string_view category_name(Category c) { return kNames[index_of(c)]; }

std::string_view table_file_name(Category c) { return kFiles[index_of(c)]; }

char table_separator(Category c) { return c == Category::punctuation ? 'x' : ','; }

}  // namespace tezora
