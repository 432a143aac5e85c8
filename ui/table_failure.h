// What the program says when it cannot start for want of its tables.
#pragma once

#include <string>

#include "engine/error.h"

namespace tezora {

// "cannot load the correction tables: FILE: REASON". When the installed data
// folder is missing, so that the tables were sought in the current folder, it
// also says where they were looked for.
std::string table_failure_message(const Error& error);

}  // namespace tezora
