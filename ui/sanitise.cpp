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
#include "ui/main_window.h"
#include "ui/result_screen.h"

namespace tezora {

namespace {

QString failure_text(const char* what, const Error& error) {
  return QString::fromLatin1(what) + QStringLiteral("\n\n") +
         QString::fromStdString(describe(error));
}

}  // namespace

void sanitise(MainWindow& root) {
  const Seams& seams = root.seams();

  const QString chosen = seams.choose_file(&root);
  if (chosen.isEmpty()) return;

  const std::string path = QFile::encodeName(chosen).toStdString();
  if (!is_accepted_name(path)) {
    seams.show_alert(&root, QStringLiteral("Alert"),
                     QStringLiteral("Only .txt files are accepted"));
    return;
  }

  auto run = check_file(path, root.tables());
  if (const Error* error = std::get_if<Error>(&run)) {
    seams.show_warning(&root, failure_text("The file could not be checked.", *error));
    return;
  }
  const CheckResult& result = std::get<CheckResult>(run);

  root.show_screen(make_result_screen(root, result));

  if (const std::optional<Error> error = write_report(result, root.tables())) {
    seams.show_warning(&root, failure_text("The correction report could not be written.", *error));
  }
}

}  // namespace tezora
