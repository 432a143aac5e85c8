// The shipped table files, read from the source tree as they are at this moment.
#pragma once

#include <filesystem>
#include <string>

#include "engine/category.h"

namespace tezora::test {

// data/ in the source tree.
std::filesystem::path data_directory();

// The bytes of one table file; fails the calling test when it cannot be read.
std::string read_file(const std::filesystem::path& file);

}  // namespace tezora::test
