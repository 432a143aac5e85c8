// The result screen's view actions: hand a produced file to the desktop.
#pragma once

#include <QString>

#include "ui/seams.h"

namespace tezora {

// Opens the corrected file in the user's default text editor; does not wait or report.
void viewOutputFile(const Seams& seams, const QString& fileName);

// Opens the correction report in the user's default text editor; does not wait or report.
void viewCorrectionReport(const Seams& seams, const QString& fileName);

}  // namespace tezora
