/*
 * Builds the screen that follows a successful check. Two buttons open the run's files through the
 * window's seams; the other two start another check with sanitise or close the window. Nothing
 * here touches the files: the paths are only stored in the click handlers. Each handler has `root`
 * as its context object, so it can't run once the window is gone.
 */
#include "ui/result_screen.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "ui/main_window.h"
#include "ui/push_button.h"
#include "ui/sanitise.h"
#include "ui/screen_frame.h"
#include "ui/view_actions.h"

namespace tezora {

namespace {

constexpr Qt::Alignment kLeftSide = Qt::AlignLeft | Qt::AlignVCenter;

QLabel* label(const char* name, const QString& text) {
  auto* widget = new QLabel(text);
  widget->setObjectName(QString::fromLatin1(name));
  // Without this QLabel guesses the format and may read text that looks like markup as rich text.
  widget->setTextFormat(Qt::PlainText);
  return widget;
}

}  // namespace

QWidget* make_result_screen(MainWindow& root, const CheckResult& result) {
  QWidget* frame = make_screen_frame();
  QGridLayout* grid = frame_grid(frame);
  // Decoded once and captured by value below, because `result` is a local of the running check and
  // is gone by the time a button is clicked. decodeName undoes the encodeName that sanitise
  // applies to the chosen path.
  const QString corrected = QFile::decodeName(result.corrected_path.c_str());
  const QString report = QFile::decodeName(result.report_path.c_str());

  grid->addWidget(label("result_done", QStringLiteral("Your file has been spellchecked.")), 1, 1,
                  kLeftSide);

  QPushButton* view_output = make_button("view_output", QStringLiteral("View Output File"));
  QObject::connect(view_output, &QPushButton::clicked, &root,
                   [&root, corrected] { viewOutputFile(root.seams(), &root, corrected); });
  grid->addWidget(view_output, 2, 1, kLeftSide);

  // The report is written only after this screen is shown, so at this point the button holds just
  // its path.
  QPushButton* view_report = make_button("view_report", QStringLiteral("View correction report"));
  QObject::connect(view_report, &QPushButton::clicked, &root,
                   [&root, report] { viewCorrectionReport(root.seams(), &root, report); });
  grid->addWidget(view_report, 2, 2, kLeftSide);

  grid->addWidget(label("result_more", QStringLiteral("Do you want to spellcheck more files?")), 3,
                  1, kLeftSide);

  QPushButton* yes = make_button("yes", QStringLiteral("Yes"));
  // A further successful run lays its own result screen over this one; a cancelled dialog leaves
  // this one showing.
  QObject::connect(yes, &QPushButton::clicked, &root, [&root] { sanitise(root); });
  grid->addWidget(yes, 4, 1, kLeftSide);

  QPushButton* no = make_button("no", QStringLiteral("No"));
  QObject::connect(no, &QPushButton::clicked, &root, [&root] { quit(root); });
  grid->addWidget(no, 4, 2, kLeftSide);
  return frame;
}

}  // namespace tezora
