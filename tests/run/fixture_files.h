// Small fixture files in a temporary folder of their own, and tables built in place.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "engine/category.h"
#include "engine/correction_table.h"

namespace tezora::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    do {
      path_ = std::filesystem::temp_directory_path() /
              ("tezora-run-" + std::to_string(random()) + "-" + std::to_string(counter++));
    } while (!std::filesystem::create_directory(path_));
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // `name` inside the folder, as the string a caller hands to the run.
  std::string operator/(std::string_view name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline void write_file(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Seven tables, each parsed from the given contents or empty.
inline Tables make_tables(std::initializer_list<std::pair<Category, std::string_view>> contents) {
  Tables tables;
  for (Category c : kTableOrder) tables[index_of(c)] = parse_table("", table_separator(c));
  for (const auto& [c, text] : contents) {
    tables[index_of(c)] = parse_table(text, table_separator(c));
  }
  return tables;
}

}  // namespace tezora::testing
