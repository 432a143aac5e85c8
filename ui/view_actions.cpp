#include "ui/view_actions.h"

namespace tezora {

void viewOutputFile(const Seams& seams, const QString& fileName) { seams.open_file(fileName); }

void viewCorrectionReport(const Seams& seams, const QString& fileName) {
  seams.open_file(fileName);
}

}  // namespace tezora
