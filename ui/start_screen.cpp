#include "ui/start_screen.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include "ui/main_window.h"
#include "ui/push_button.h"
#include "ui/sanitise.h"
#include "ui/screen_frame.h"

namespace tezora {

namespace {

// The parts of a multi-line label: each part after the first starts a new line
// with a space, and each part before the last ends with one.
QString multi_line(const QStringList& parts) { return parts.join(QStringLiteral(" \n ")); }

// U+09DC, U+09DD and U+09DF are written as escapes: editors that normalise
// text would otherwise split each into a letter and a nukta.

QString cleaning_list() {
  return multi_line({
      QStringLiteral("Cleans:"),
      QString::fromUtf8("Bengali ra, Old method of writing \u09DD,\u09DC,\u09DF,|"),
      QStringLiteral("Punctuation errors"),
      QStringLiteral("Double or triple space between two words"),
      QString::fromUtf8("নিৰ্দেশাত্মক প্ৰত্য\u09DF"),
  });
}

QString rectifying_list() {
  return multi_line({
      QStringLiteral("Rectifies:"),
      QString::fromUtf8("Violation of ণত্ব বিধি, ষত্ব বিধি"),
      QStringLiteral("Invalid conjuncts"),
      QString::fromUtf8("Invalid চন্দ্ৰবিন্দু"),
      QString::fromUtf8("Mistake of বিভক্তি"),
      QStringLiteral("2000+ commonly mistaken words"),
  });
}

QLabel* label(const char* name, const QString& text) {
  auto* widget = new QLabel(text);
  widget->setObjectName(QString::fromLatin1(name));
  widget->setTextFormat(Qt::PlainText);
  widget->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return widget;
}

// Arial, or where it is missing its metric twin Liberation Sans.
QFont product_font() {
  QFont font;
  font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  font.setPointSize(16);
  font.setWeight(QFont::Normal);
  return font;
}

}  // namespace

QWidget* make_start_screen(MainWindow& root) {
  QWidget* frame = make_screen_frame();
  QGridLayout* grid = frame_grid(frame);

  QLabel* about_product = label("about_product", QStringLiteral("Tezora SpellChecker"));
  about_product->setFont(product_font());
  grid->addWidget(about_product, 1, 1, 1, 2, Qt::AlignCenter);

  grid->addWidget(label("about_version", QStringLiteral("Version: " TEZORA_VERSION)), 2, 1, 1, 1,
                  Qt::AlignRight | Qt::AlignVCenter);
  grid->addWidget(label("about_spellchecker", cleaning_list()), 3, 1, 1, 1, Qt::AlignCenter);
  grid->addWidget(label("about_rectifier", rectifying_list()), 3, 2, 1, 1, Qt::AlignCenter);
  grid->addWidget(
      label("about_developer", QStringLiteral("Developed by: the Tezora SpellChecker team")), 7, 1,
      1, 2, Qt::AlignCenter);

  QPushButton* select_file =
      make_button("select_file", QStringLiteral("Click here to select the file."));
  QObject::connect(select_file, &QPushButton::clicked, &root, [&root] { sanitise(root); });
  grid->addWidget(select_file, 8, 1, 1, 2, Qt::AlignCenter);

  grid->addWidget(label("about_file", QStringLiteral("(Only .txt files are accecpted)")), 9, 1, 1,
                  2, Qt::AlignCenter);
  return frame;
}

}  // namespace tezora
