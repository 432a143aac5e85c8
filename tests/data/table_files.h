// The shipped table files, read from the source tree as they are at this moment.
#pragma once

#include <filesystem>
#include <string>

#include "engine/correction_table.h"

namespace tezora::test {

// data/ in the source tree.
std::filesystem::path data_directory();

// The bytes of one table file; fails the calling test when it cannot be read.
std::string read_file(const std::filesystem::path& file);

// The seven tables as the program loads them; fails the calling test (and
// gives empty tables) when one cannot be loaded.
Tables shipped_tables();

}  // namespace tezora::test
