// The result screen: placement, texts, padding, and the paths its buttons keep.
#include <string>

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "event_loop.h"
#include "fake_desktop.h"
#include "grid_place.h"
#include "ui/main_window.h"
#include "ui/result_screen.h"

// Lets the "stem" column of a data table hold a std::string, since QTest stores its columns by
// metatype.
Q_DECLARE_METATYPE(std::string)

using tezora::CheckResult;
using tezora::MainWindow;
using tezora::Tables;

namespace {

constexpr Qt::Alignment kLeftSide = Qt::AlignLeft | Qt::AlignVCenter;

// Only the paths matter here and no file is made: "/d/essay" gives "/d/essay_spellchecked.txt" and
// "/d/essay_errorList.txt".
CheckResult result_for(const std::string& stem) {
  return {.corrected_path = stem + "_spellchecked.txt",
          .report_path = stem + "_errorList.txt",
          .findings = {}};
}

// The widget must be a QLabel or a QPushButton; for another type the second cast gives null, which
// is then dereferenced.
QString text_of(const QWidget* widget) {
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  return qobject_cast<const QPushButton*>(widget)->text();
}

}  // namespace

// Each test declares its FakeDesktop before the MainWindow that is given its seams, so the window
// is destroyed first and no seam outlives the object it writes to. The tables stay empty, as no
// test here checks a file.
class ResultScreenTest : public QObject {
  Q_OBJECT

  Tables tables_;

 private slots:
  // Rows and columns count from 1 because row 0 and column 0 hold no widget: they take the spare
  // space, as frame_placement_and_weights checks.
  void widgets_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");

    QTest::newRow("result_done") << "result_done" << 1 << 1 << "Your file has been spellchecked.";
    QTest::newRow("view_output") << "view_output" << 2 << 1 << "View Output File";
    QTest::newRow("view_report") << "view_report" << 2 << 2 << "View correction report";
    QTest::newRow("result_more") << "result_more" << 3 << 1
                                 << "Do you want to spellcheck more files?";
    QTest::newRow("yes") << "yes" << 4 << 1 << "Yes";
    QTest::newRow("no") << "no" << 4 << 2 << "No";
  }

  void widgets() {
    QFETCH(QString, name);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);

    FakeDesktop desktop;
    MainWindow root(tables_, desktop.seams());
    QWidget* screen = tezora::make_result_screen(root, result_for("/d/essay"));
    const auto* widget = screen->findChild<QWidget*>(name);
    QVERIFY(widget);
    const GridPlace place = grid_place(widget);
    QCOMPARE(place.row, row);
    QCOMPARE(place.column, column);
    QCOMPARE(place.row_span, 1);
    QCOMPARE(place.column_span, 1);
    QCOMPARE(place.alignment, kLeftSide);
    QCOMPARE(text_of(widget), text);
    // This screen was never handed to show_screen, so the test deletes it; a QWidget also leaves
    // its parent when deleted, so nothing is freed twice.
    delete screen;
  }

  void frame_placement_and_weights() {
    FakeDesktop desktop;
    MainWindow root(tables_, desktop.seams());
    QWidget* start = root.current_screen();
    root.show_screen(tezora::make_result_screen(root, result_for("/d/essay")));
    QWidget* screen = root.current_screen();
    QCOMPARE(screen->objectName(), QStringLiteral("mainframe"));
    QCOMPARE(screen->contentsMargins(), start->contentsMargins());
    const auto* grid = static_cast<QGridLayout*>(screen->layout());
    const auto* start_grid = static_cast<QGridLayout*>(start->layout());
    QCOMPARE(grid->contentsMargins(), start_grid->contentsMargins());
    QCOMPARE(grid->spacing(), start_grid->spacing());
    // Only column 0 and row 0 stretch, which pushes the widgets to the right and to the bottom.
    for (int i = 0; i < grid->columnCount(); ++i) QCOMPARE(grid->columnStretch(i), i == 0 ? 1 : 0);
    for (int i = 0; i < grid->rowCount(); ++i) QCOMPARE(grid->rowStretch(i), i == 0 ? 1 : 0);
  }

  // The cell keeps the start screen's size; the result frame fills it and its
  // widgets keep to the lower right, 17 px from the edges (12 + 5).
  void lies_over_the_start_screen_at_the_lower_right() {
    FakeDesktop desktop;
    MainWindow root(tables_, desktop.seams());
    root.show();
    QVERIFY(QTest::qWaitForWindowExposed(&root));
    QWidget* start = root.current_screen();
    const QSize start_size = start->size();

    root.show_screen(tezora::make_result_screen(root, result_for("/d/essay")));
    QWidget* screen = root.current_screen();
    QVERIFY(screen != start);
    // Showing and layout may finish through later events, so this polls before the geometry is
    // read.
    QTRY_VERIFY(screen->isVisible());
    QVERIFY(!start->isVisible());
    // The start screen is hidden, not deleted, and stays beside the new one under the same parent.
    QCOMPARE(start->parentWidget(), screen->parentWidget());
    QCOMPARE(root.size(), start_size);
    QCOMPARE(screen->geometry(), root.rect());

    // Joining a null QRect with a rectangle gives that rectangle, so the bounds start from the
    // first widget and not from the corner (0, 0).
    QRect bounds;
    for (const auto* widget : screen->findChildren<QWidget*>()) bounds |= widget->geometry();
    // QRect::right() is the last pixel inside, left + width - 1, hence the + 1: a widget at 10
    // with width 5 has right() 14 and its edge at 15.
    QCOMPARE(screen->width() - (bounds.right() + 1), 17);
    QCOMPARE(screen->height() - (bounds.bottom() + 1), 17);
    QVERIFY(bounds.left() > 8);
    QVERIFY(bounds.top() > 8);
  }

  void a_larger_window_leaves_the_screens_at_their_size_in_the_upper_left() {
    FakeDesktop desktop;
    MainWindow root(tables_, desktop.seams());
    root.show();
    QVERIFY(QTest::qWaitForWindowExposed(&root));
    const QSize start_size = root.current_screen()->size();
    root.show_screen(tezora::make_result_screen(root, result_for("/d/essay")));
    root.resize(start_size + QSize(200, 100));
    // The 200 by 100 pixels added to the window must go to neither the position nor the size of
    // the screen.
    QTRY_COMPARE(root.current_screen()->geometry(), QRect(QPoint(0, 0), start_size));
  }

  void buttons_keep_the_paths_of_their_run() {
    FakeDesktop desktop;
    MainWindow root(tables_, desktop.seams());
    // The pointer is used again after the second screen has replaced this one, so show_screen must
    // keep earlier screens alive.
    QWidget* first = tezora::make_result_screen(root, result_for("/d/one"));
    root.show_screen(first);
    root.show_screen(tezora::make_result_screen(root, result_for("/d/two")));

    root.current_screen()->findChild<QPushButton*>("view_output")->click();
    root.current_screen()->findChild<QPushButton*>("view_report")->click();
    // click() needs an enabled button, not a visible one, so the hidden screen can still be tried.
    // Were the paths shared between screens, these two clicks would open the files of "/d/two"
    // again.
    first->findChild<QPushButton*>("view_output")->click();
    first->findChild<QPushButton*>("view_report")->click();
    QCOMPARE(desktop.opened, QStringList({"/d/two_spellchecked.txt", "/d/two_errorList.txt",
                                          "/d/one_spellchecked.txt", "/d/one_errorList.txt"}));
    QCOMPARE(desktop.dialogs, 0);
    QVERIFY(desktop.warnings.isEmpty());
  }

  void a_file_the_desktop_cannot_open_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<std::string>("stem");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");

    QTest::newRow("output file") << "view_output" << std::string("/d/my texts/essay")
                                 << "essay_spellchecked.txt" << "/d/my texts";
    QTest::newRow("report") << "view_report" << std::string("/d/my texts/essay")
                            << "essay_errorList.txt" << "/d/my texts";
    // Chained QString::arg calls would take the %1 and %2 of the folder for places to fill and
    // garble the message. The stem splits at its last slash, into the folder "/d/%1 and %2" and
    // the name "50%_spellchecked.txt".
    QTest::newRow("per cent signs") << "view_output" << std::string("/d/%1 and %2/50%")
                                    << "50%_spellchecked.txt" << "/d/%1 and %2";
  }

  // Where the desktop says it could not open the file, the user learns where
  // it is, to open it by hand; the result screen stays.
  void a_file_the_desktop_cannot_open() {
    QFETCH(QString, button);
    QFETCH(std::string, stem);
    QFETCH(QString, name);
    QFETCH(QString, folder);

    FakeDesktop desktop;
    desktop.opening_fails = true;
    MainWindow root(tables_, desktop.seams());
    root.show_screen(tezora::make_result_screen(root, result_for(stem)));
    QWidget* screen = root.current_screen();

    screen->findChild<QPushButton*>(button)->click();
    QCOMPARE(desktop.opened, QStringList({folder + "/" + name}));
    QCOMPARE(desktop.warnings,
             QStringList({"The desktop could not open this file in a text editor:\n\n" + name +
                          "\n\nIt is in the folder " + folder +
                          ", where you can open it by hand."}));
    // One entry means one box and no dialog, and its parent is the main window, not the screen.
    QCOMPARE(desktop.parents, QList<QWidget*>({&root}));
    QCOMPARE(root.current_screen(), screen);
  }

  // Outside a dialog a QPushButton is by default pressed by Space and not by Return, so this
  // behaviour has to be provided. The main Return key and the keypad's Enter are different Qt
  // keys, so each of the four buttons gets a row for both.
  void enter_presses_the_focused_button_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    for (const char* name : {"view_output", "view_report", "yes", "no"}) {
      QTest::addRow("%s, Return", name) << name << int(Qt::Key_Return) << Qt::KeyboardModifiers();
      QTest::addRow("%s, keypad Enter", name)
          << name << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    }
  }

  void enter_presses_the_focused_button() {
    QFETCH(QString, name);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    FakeDesktop desktop;
    MainWindow root(tables_, desktop.seams());
    root.show_screen(tezora::make_result_screen(root, result_for("/d/essay")));
    root.show();
    // Being exposed is not enough here: a widget gets the keyboard focus only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(&root));
    auto* button = root.current_screen()->findChild<QPushButton*>(name);
    button->setFocus();
    QSignalSpy clicks(button, &QPushButton::clicked);
    // The key goes to whatever holds the focus, not straight to the button, so the test also fails
    // if setFocus had no effect.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    // Exactly one click: a key handled both by the button and by a shortcut would count twice.
    QCOMPARE(clicks.count(), 1);
  }

  void no_ends_the_program() {
    FakeDesktop desktop;
    MainWindow root(tables_, desktop.seams());
    root.show_screen(tezora::make_result_screen(root, result_for("/d/essay")));
    root.show();
    QVERIFY(QTest::qWaitForWindowExposed(&root));
    auto* no = root.current_screen()->findChild<QPushButton*>("no");
    // The click waits until the loop runs, because a request to quit made before exec() has no
    // effect and the loop would then last until its deadline.
    QTimer::singleShot(0, no, [no] { no->click(); });
    // 0 tells that the button ended the loop; the deadline would have given 1.
    QCOMPARE(run_event_loop(), 0);
    QVERIFY(!root.isVisible());
  }
};

QTEST_MAIN(ResultScreenTest)
#include "result_screen_test.moc"
