/*
 * Both actions share one helper, which asks the desktop to open the file and falls back to a
 * warning when it refuses.
 */
#include "ui/view_actions.h"

#include <QDir>
#include <QFileInfo>

namespace tezora {

namespace {

void open_in_editor(const Seams& seams, QWidget* parent, const QString& fileName) {
  if (seams.open_file(fileName)) return;
  // Splits the path for the warning, making a relative one absolute: with /work as the current
  // folder, out/a.txt gives the name a.txt and the folder /work/out.
  const QFileInfo file(fileName);
  // One pass of arg(), so that a % in a name stays as it is.
  seams.show_warning(parent,
                     QStringLiteral("The desktop could not open this file in a text editor:"
                                    "\n\n%1\n\nIt is in the folder %2, where you can "
                                    "open it by hand.")
                         .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath())));
}

}  // namespace

void viewOutputFile(const Seams& seams, QWidget* parent, const QString& fileName) {
  open_in_editor(seams, parent, fileName);
}

void viewCorrectionReport(const Seams& seams, QWidget* parent, const QString& fileName) {
  open_in_editor(seams, parent, fileName);
}

}  // namespace tezora
