// The result screen's view actions: hand a produced file to the desktop.
#pragma once

#include <QString>

#include "ui/seams.h"

class QWidget;

namespace tezora {

// Opens the corrected file in the user's default text editor, without waiting.
// Where the desktop says it could not, a warning over `parent` names the file
// and its folder, so that the user can open it by hand.
void viewOutputFile(const Seams& seams, QWidget* parent, const QString& fileName);

// The same for the correction report.
void viewCorrectionReport(const Seams& seams, QWidget* parent, const QString& fileName);

}  // namespace tezora
