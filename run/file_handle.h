// A C file that closes itself, for the files a run reads and writes.
#pragma once

#include <cstdio>
#include <memory>

namespace tezora {

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, CloseFile>;

}  // namespace tezora
