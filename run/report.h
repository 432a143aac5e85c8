// The correction report, in Assamese: totals, then the distinct findings.
#pragma once

#include <optional>
#include <string>

#include "engine/correction_table.h"
#include "engine/error.h"
#include "run/check_run.h"

namespace tezora {

// The whole report text for `result`.
std::string format_report(const CheckResult& result, const Tables& tables);

// Writes the report to result.report_path. On failure the writing stops, the
// file keeps what was written, and the error is returned.
std::optional<Error> write_report(const CheckResult& result, const Tables& tables);

}  // namespace tezora
