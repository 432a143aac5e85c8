// How a check run makes its two output files.
#pragma once

#include <variant>

#include "engine/error.h"
#include "run/file_handle.h"
#include "run/file_names.h"

namespace tezora {

// Creates the corrected file and the report empty, each as a new file that
// then takes the place of whatever held its name. So neither is written
// through a link: a name that links to the other output, or to any other
// file, is replaced and what it linked to is left alone, and the two outputs
// never share a file. Nothing is replaced until both new files exist.
// Refuses, before anything is created, a name held by a folder, a named pipe
// or anything else but a regular file or a link, or by a file that may not be
// written. Returns the corrected file, open for writing.
std::variant<Descriptor, Error> create_outputs(const OutputPaths& paths);

}  // namespace tezora
