/*
 * Gives the tests the shipped tables and the raw bytes of table files, recording a non-fatal gtest
 * failure when a read or load fails.
 */
#include "tests/data/table_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <variant>

namespace tezora::test {

std::filesystem::path data_directory() { return TEZORA_SOURCE_DATA_DIR; }

std::string read_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << file;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // Moving the stream lets str() hand over its buffer instead of copying it.
  return std::move(bytes).str();
}

Tables shipped_tables() {
  auto loaded = load_tables(data_directory());
  if (const Error* e = std::get_if<Error>(&loaded)) {
    ADD_FAILURE() << describe(*e);
    return {};
  }
  return std::get<Tables>(std::move(loaded));
}

}  // namespace tezora::test
