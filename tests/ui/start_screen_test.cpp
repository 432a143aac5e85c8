// The main window and its start screen: placement, padding, texts and fonts.
#include <string>

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "event_loop.h"
#include "fake_desktop.h"
#include "grid_place.h"
#include "ui/main_window.h"

// Lets std::u32string serve as the type of a test data column. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(std::u32string)

using tezora::MainWindow;
using tezora::Seams;
using tezora::Tables;

namespace {

constexpr Qt::Alignment kCentred = Qt::AlignCenter;
constexpr Qt::Alignment kRightSide = Qt::AlignRight | Qt::AlignVCenter;

// A window whose desktop would fail any test that reached it.
Seams unused_seams() {
  // The lambdas with a result spell out their return type, since qFatal never returns and there is
  // no return statement to deduce it from. A call ends the whole test program, not just the
  // running test.
  return {
      .choose_file = [](QWidget*) -> QString { qFatal("no dialog expected"); },
      .show_alert = [](QWidget*, const QString&, const QString&) { qFatal("no alert expected"); },
      .show_warning = [](QWidget*, const QString&) { qFatal("no warning expected"); },
      .open_file = [](const QString&) -> bool { qFatal("nothing to open expected"); },
  };
}

// The widget must be a label or a push button: the second cast is not checked, so another kind
// would give a null pointer.
QString text_of(const QWidget* widget) {
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  return qobject_cast<const QPushButton*>(widget)->text();
}

// Parts joined by space, LF, space.
std::u32string multi_line(std::initializer_list<std::u32string_view> parts) {
  std::u32string text;
  for (std::u32string_view part : parts) {
    if (!text.empty()) text += U" \n ";
    text += part;
  }
  return text;
}

}  // namespace

class StartScreenTest : public QObject {
  Q_OBJECT

  Tables tables_;

 private slots:
  void window_title() {
    MainWindow root(tables_, unused_seams());
    QCOMPARE(root.windowTitle(), QStringLiteral("Tezora SpellChecker 4.5"));
    QCOMPARE(root.current_screen()->objectName(), QStringLiteral("mainframe"));
  }

  // Rows and columns start at 1 here, because row 0 and column 0 of the grid are kept empty to
  // take up spare room.
  void widgets_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("span");
    QTest::addColumn<Qt::Alignment>("alignment");
    QTest::addColumn<std::u32string>("text");

    QTest::newRow("about_product")
        << "about_product" << 1 << 1 << 2 << kCentred << std::u32string(U"Tezora SpellChecker");
    QTest::newRow("about_version")
        << "about_version" << 2 << 1 << 1 << kRightSide << std::u32string(U"Version: 4.5");
    QTest::newRow("about_spellchecker")
        << "about_spellchecker" << 3 << 1 << 1 << kCentred
        << multi_line({U"Cleans:", U"Bengali ra, Old method of writing \u09DD,\u09DC,\u09DF,|",
                       U"Punctuation errors", U"Double or triple space between two words",
                       U"\u09A8\u09BF\u09F0\u09CD\u09A6\u09C7\u09B6\u09BE\u09A4\u09CD\u09AE\u0995 "
                       U"\u09AA\u09CD\u09F0\u09A4\u09CD\u09AF\u09DF"});
    QTest::newRow("about_rectifier")
        << "about_rectifier" << 3 << 2 << 1 << kCentred
        << multi_line(
               {U"Rectifies:",
                U"Violation of \u09A3\u09A4\u09CD\u09AC \u09AC\u09BF\u09A7\u09BF, "
                U"\u09B7\u09A4\u09CD\u09AC \u09AC\u09BF\u09A7\u09BF",
                U"Invalid conjuncts",
                U"Invalid \u099A\u09A8\u09CD\u09A6\u09CD\u09F0\u09AC\u09BF\u09A8\u09CD\u09A6\u09C1",
                U"Mistake of \u09AC\u09BF\u09AD\u0995\u09CD\u09A4\u09BF",
                U"2000+ commonly mistaken words"});
    QTest::newRow("about_developer")
        << "about_developer" << 7 << 1 << 2 << kCentred
        << std::u32string(U"Developed by: the Tezora SpellChecker team");
    QTest::newRow("select_file") << "select_file" << 8 << 1 << 2 << kCentred
                                 << std::u32string(U"Click here to select the file.");
    QTest::newRow("about_file") << "about_file" << 9 << 1 << 2 << kCentred
                                << std::u32string(U"(Only .txt files are accecpted)");
  }

  void widgets() {
    QFETCH(QString, name);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, span);
    QFETCH(Qt::Alignment, alignment);
    QFETCH(std::u32string, text);

    MainWindow root(tables_, unused_seams());
    const auto* widget = root.current_screen()->findChild<QWidget*>(name);
    QVERIFY(widget);
    const GridPlace place = grid_place(widget);
    QCOMPARE(place.row, row);
    QCOMPARE(place.column, column);
    QCOMPARE(place.row_span, 1);
    QCOMPARE(place.column_span, span);
    QCOMPARE(place.alignment, alignment);
    // The text is compared by code point, so two spellings that look alike but are encoded
    // differently count as different.
    const QList<uint> code_points = text_of(widget).toUcs4();
    QCOMPARE(std::u32string(code_points.begin(), code_points.end()), text);
  }

  void lines_of_the_lists_are_left_aligned() {
    MainWindow root(tables_, unused_seams());
    for (const char* name : {"about_spellchecker", "about_rectifier"}) {
      const auto* label = root.current_screen()->findChild<QLabel*>(name);
      // This is the alignment of the text inside the label, separate from the label's place in its
      // grid cell, which the table above expects to be centred.
      QVERIFY(label->alignment() & Qt::AlignLeft);
      // Plain text keeps the line feeds as line breaks; read as rich text they would be folded
      // into spaces.
      QCOMPARE(label->textFormat(), Qt::PlainText);
    }
  }

  void frame_padding_and_weights() {
    MainWindow root(tables_, unused_seams());
    // QMargins takes left, top, right, bottom, so the wider 12 is on the right and at the bottom.
    QCOMPARE(root.current_screen()->contentsMargins(), QMargins(3, 3, 12, 12));
    const auto* grid = static_cast<QGridLayout*>(root.current_screen()->layout());
    // With stretch 1 at index 0 and 0 elsewhere, a window that grows gives its extra room to the
    // empty first row and column, and the widgets keep together at the lower right.
    for (int i = 0; i < grid->columnCount(); ++i) QCOMPARE(grid->columnStretch(i), i == 0 ? 1 : 0);
    for (int i = 0; i < grid->rowCount(); ++i) QCOMPARE(grid->rowStretch(i), i == 0 ? 1 : 0);
    for (const auto* widget : root.current_screen()->findChildren<QWidget*>()) {
      const GridPlace place = grid_place(widget);
      QVERIFY2(place.row > 0 && place.column > 0, qPrintable(widget->objectName()));
    }
  }

  // Inner padding 3, 3, 12, 12 plus 5 around each widget: the widgets' outer
  // bounds lie 8 from the left and top and 17 from the right and bottom; the
  // empty rows 4 to 6 take no room, so the credits line is 5 + 5 below row 3.
  void padding() {
    MainWindow root(tables_, unused_seams());
    root.show();
    // Widget geometry is settled by the layout when the window is shown, so nothing is measured
    // before that.
    QVERIFY(QTest::qWaitForWindowExposed(&root));
    const QWidget* frame = root.current_screen();
    QCOMPARE(frame->geometry(), root.rect());

    // Starts as a null rectangle, which leaves the first union equal to the first widget's
    // geometry.
    QRect bounds;
    for (const auto* widget : frame->findChildren<QWidget*>()) bounds |= widget->geometry();
    QCOMPARE(bounds.left(), 8);
    QCOMPARE(bounds.top(), 8);
    // QRect::right() is left + width - 1, the last pixel inside, so 1 is added to get the edge.
    // The same holds for bottom() in the lines below.
    QCOMPARE(frame->width() - (bounds.right() + 1), 17);
    QCOMPARE(frame->height() - (bounds.bottom() + 1), 17);

    const auto geometry = [frame](const char* name) {
      return frame->findChild<QWidget*>(name)->geometry();
    };
    // The two lists may differ in height and are centred in their cells, so the row ends at the
    // lower edge of the taller one.
    const int row_3_bottom =
        (geometry("about_spellchecker") | geometry("about_rectifier")).bottom();
    QCOMPARE(geometry("about_developer").top() - (row_3_bottom + 1), 10);
    QCOMPARE(geometry("about_version").top() - (geometry("about_product").bottom() + 1), 10);
  }

  void product_name_in_arial_16_or_its_stand_in() {
    MainWindow root(tables_, unused_seams());
    const QFont font = root.current_screen()->findChild<QLabel*>("about_product")->font();
    // A QFont holds what was asked for, while QFontInfo tells which font was really found. That is
    // why two families are accepted here.
    const QFontInfo used(font);
    QVERIFY2(used.family() == "Arial" || used.family() == "Liberation Sans",
             qPrintable(used.family()));
    QCOMPARE(used.pointSize(), 16);
    QCOMPARE(used.weight(), int(QFont::Normal));
    QVERIFY(!used.italic());
  }

  void other_labels_use_the_default_font() {
    MainWindow root(tables_, unused_seams());
    for (const auto* label : root.current_screen()->findChildren<QLabel*>()) {
      if (label->objectName() == "about_product") continue;
      // The default is asked for by widget, since Qt can keep a separate default font for a widget
      // class.
      QCOMPARE(label->font(), QApplication::font(label));
    }
  }

  // The font that Qt falls back to for Bengali script must hold every Assamese
  // letter on the screen, or the label would show empty boxes.
  void assamese_letters_have_glyphs() {
    MainWindow root(tables_, unused_seams());
    for (const auto* label : root.current_screen()->findChildren<QLabel*>()) {
      const QRawFont bengali = QRawFont::fromFont(label->font(), QFontDatabase::Bengali);
      QVERIFY(bengali.isValid());
      for (const uint c : label->text().toUcs4()) {
        // The bounds are those of the Bengali Unicode block, which also holds the Assamese
        // letters, such as U+09F0. Spaces, Latin letters and punctuation fall outside it and are
        // skipped.
        if (c >= 0x0980 && c <= 0x09FF) {
          QVERIFY2(bengali.supportsCharacter(c), qPrintable(QString::number(c, 16)));
        }
      }
    }
  }

  // The button has the focus from the start, so Enter alone opens the dialog.
  void enter_presses_the_select_button_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    // A real press of the keypad's Enter carries the keypad modifier, so the simulated one does
    // too.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter)
                                  << Qt::KeyboardModifiers(Qt::KeypadModifier);
  }

  void enter_presses_the_select_button() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    FakeDesktop desktop;
    MainWindow root(tables_, desktop.seams());
    root.show();
    // Waits for the window to be active, not merely exposed, because there is no focus widget
    // until then.
    QVERIFY(QTest::qWaitForWindowActive(&root));
    QCOMPARE(QApplication::focusWidget(),
             root.current_screen()->findChild<QWidget*>("select_file"));
    // The key goes to whatever has the focus and the test sets no focus itself, so a change of the
    // initial focus shows up here.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    QCOMPARE(desktop.dialogs, 1);
  }

  void closing_on_the_start_screen_ends_the_program_and_touches_no_file() {
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    // The scratch folder becomes the current one, so a file written under a relative path would
    // land there and fail the last check. The former folder is put back before that check.
    QVERIFY(QDir::setCurrent(dir.path()));
    MainWindow root(tables_, unused_seams());
    root.show();
    QVERIFY(QTest::qWaitForWindowExposed(&root));
    // The close is queued so that it happens inside the event loop. Closing the last window is
    // what makes the loop end, here with status 0.
    QTimer::singleShot(0, &root, [&root] { root.close(); });
    QCOMPARE(run_event_loop(), 0);
    QVERIFY(QDir::setCurrent(before));
    QVERIFY(QDir(dir.path()).isEmpty());
  }
};

QTEST_MAIN(StartScreenTest)
#include "start_screen_test.moc"
