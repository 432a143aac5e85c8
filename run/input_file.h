// The input of a check run: only a regular file is read.
#pragma once

#include <string>
#include <variant>

#include "engine/error.h"
#include "run/file_handle.h"

namespace tezora {

// Opens the file at `path` for reading in binary mode. Fails, naming the file,
// when it cannot be opened or is not a regular file: a folder, a device such
// as /dev/zero, which never ends, or a named pipe, which is refused at once
// rather than waited on.
std::variant<FileHandle, Error> open_input(const std::string& path);

}  // namespace tezora
