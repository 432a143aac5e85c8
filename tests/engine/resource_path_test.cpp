#include "engine/resource_path.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tezora {
namespace {

// The test program is built into bin/ beside share/tezora-spellchecker/, like the
// installed program, so it finds the data directory from any working directory.
TEST(ResourcePath, FindsTheDataDirectoryBesideBin) {
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  const auto path = resource_path("wrong_words.txt");
  std::filesystem::current_path(cwd);
  EXPECT_EQ(path.filename(), "wrong_words.txt");
  EXPECT_EQ(path.parent_path().filename(), "tezora-spellchecker");
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(path.parent_path(), installed_data_directory());
}

}  // namespace
}  // namespace tezora
