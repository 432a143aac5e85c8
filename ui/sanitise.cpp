/*
 * Carries one check through from file choice to report, all within the call. The outer function
 * does the talking through the seams, while the helper does the work and returns any warning as
 * text, so that no box opens while the busy window exists.
 */
#include "ui/sanitise.h"

#include <optional>
#include <string>
#include <variant>

#include <QFile>
#include <QString>

#include "engine/error.h"
#include "run/check_run.h"
#include "run/file_names.h"
#include "run/report.h"
#include "ui/busy_window.h"
#include "ui/main_window.h"
#include "ui/result_screen.h"

namespace tezora {

namespace {

QString failure_text(const char* what, const Error& error) {
  return QString::fromLatin1(what) + QStringLiteral("\n\n") +
         QString::fromStdString(describe(error));
}

// The run, the result screen and the report; the warning to show afterwards, if any.
std::optional<QString> check_and_show(MainWindow& root, const std::string& path) {
  // `run` holds either the error or the result. `result` below refers into it, so `run` has to
  // live until the report is written.
  auto run = check_file(path, root.tables());
  if (const Error* error = std::get_if<Error>(&run)) {
    return failure_text("The file could not be checked.", *error);
  }
  const CheckResult& result = std::get<CheckResult>(run);

  // Shown before the report is written, so a failed report still leaves the user with the
  // corrected file's button.
  root.show_screen(make_result_screen(root, result));

  if (const std::optional<Error> error = write_report(result, root.tables())) {
    return failure_text("The correction report could not be written.", *error);
  }
  return std::nullopt;
}

}  // namespace

void sanitise(MainWindow& root) {
  const Seams& seams = root.seams();

  const QString chosen = seams.choose_file(&root);
  if (chosen.isEmpty()) return;

  // The run takes file names as bytes in the system's file name encoding, not as a QString.
  const std::string path = QFile::encodeName(chosen).toStdString();
  if (!is_accepted_name(path)) {
    seams.show_alert(&root, QStringLiteral("Alert"),
                     QStringLiteral("Only .txt files are accepted"));
    return;
  }

  // Declared outside the block so that it outlives `busy`.
  std::optional<QString> failure;
  {
    const BusyWindow busy(root);
    failure = check_and_show(root, path);
  }
  // Only now: the user has to answer the box, under the usual cursor.
  if (failure) seams.show_warning(&root, *failure);
}

}  // namespace tezora
