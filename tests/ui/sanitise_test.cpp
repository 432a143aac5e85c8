// The handler sanitise, driven through the seams as a user would drive the window.
#include <utility>

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "engine/correction_table.h"
#include "event_loop.h"
#include "fake_desktop.h"
#include "ui/main_window.h"
#include "ui/seams.h"

using tezora::Category;
using tezora::MainWindow;
using tezora::Tables;

namespace {

// One entry, in the word table; the other six tables are empty.
Tables small_tables() {
  // Each slot is first filled by parsing an empty text with that table's own separator; the word
  // table's slot is then overwritten. A test that sees a correction can therefore trace it to this
  // single pair.
  Tables tables;
  for (Category c : tezora::kTableOrder) {
    tables[tezora::index_of(c)] = tezora::parse_table("", tezora::table_separator(c));
  }
  tables[tezora::index_of(Category::wrong_words)] = tezora::parse_table("'ভুল','শুদ্ধ'\n", ',');
  return tables;
}

// The input packs several cases together: the wrong word twice, a double space, a CRLF line end
// and a last line with no line end. In kCorrected both words are replaced, the spaces shrink to
// one, CRLF becomes LF and the last line gains an LF.
const QByteArray kInput = "এটা ভুল  কথা। ভুল\r\nদ্বিতীয় শাৰী";
const QByteArray kCorrected = "এটা শুদ্ধ কথা। শুদ্ধ\nদ্বিতীয় শাৰী\n";

// A file that cannot be opened yields a marker text rather than empty bytes, so a failed
// comparison tells a missing file from an empty one.
QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// QVERIFY returns from the function it stands in, so a failure here is recorded but the calling
// test goes on. The file is closed on return, which puts the bytes on disk before the caller's
// next step.
void write_file(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Hidden files are listed too, as the refused name ".txt" is itself a hidden file on Unix. Sorting
// by name lets tests compare whole lists: "essay.txt" precedes "essay_errorList.txt" because '.'
// sorts before '_'.
QStringList files_in(const QTemporaryDir& dir) {
  return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A window in a fresh folder whose file dialog picks essay.txt, written there.
struct EssayWindow {
  explicit EssayWindow(const Tables& tables) : root(tables, desktop.seams()) {
    write_file(dir.filePath("essay.txt"), kInput);
    desktop.answers = {dir.filePath("essay.txt")};
  }
  // The order of these members matters: the window is built from desktop.seams(), so desktop must
  // be declared before root. Destruction runs in reverse, so the window goes before the desktop
  // and the folder.
  QTemporaryDir dir;
  FakeDesktop desktop;
  MainWindow root;
};

// The search covers the current screen alone, so after a run it finds the new screen's button and
// not one of the same name on the replaced screen. A name that is not on that screen gives null,
// which the callers do not test for.
QPushButton* button(const MainWindow& root, const char* name) {
  return root.current_screen()->findChild<QPushButton*>(name);
}

bool busy_cursor() {
  return QApplication::overrideCursor() &&
         QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

// What the window goes through while it is watched, told by its events: each
// paint of the window and each screen shown, with the cursor at that moment
// and whether the corrected file exists yet.
class WindowWatch : public QObject {
 public:
  // The filter sits on the application rather than on the window, so it also sees events of
  // screens that are created after the watch begins. The watched window is held by reference and
  // must outlive this object.
  WindowWatch(QWidget& root, QString corrected) : root_(root), corrected_(std::move(corrected)) {
    QApplication::instance()->installEventFilter(this);
  }
  ~WindowWatch() override { QApplication::instance()->removeEventFilter(this); }

  QStringList seen;

 protected:
  // Filters run before the event reaches its target, so an entry tells the state just before the
  // paint or show is handled. Returning false lets the event go on as usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    QString what;
    if (watched == &root_ && event->type() == QEvent::Paint) what = "window painted";
    if (watched->objectName() == "mainframe" && event->type() == QEvent::Show) {
      what = "screen shown";
    }
    if (!what.isEmpty()) {
      // An entry reads, for example, "window painted, busy, no file yet". Cursor and file are
      // looked up at this moment, which lets one list prove the order of three things.
      seen.append(what + (busy_cursor() ? ", busy" : ", not busy") +
                  (QFile::exists(corrected_) ? ", file made" : ", no file yet"));
    }
    return false;
  }

 private:
  QWidget& root_;
  QString corrected_;
};

}  // namespace

class SanitiseTest : public QObject {
  Q_OBJECT

  const Tables tables_ = small_tables();
  // Filled by open_url, which Qt calls by name and which therefore has to be a slot. It is a
  // public one because Qt Test runs the private slots as tests.
  QList<QUrl> opened_urls_;

 public slots:
  // The desktop's handler for file URLs while the real opener is under test.
  void open_url(const QUrl& url) { opened_urls_.append(url); }

 private slots:
  // No answers are given to the fake desktop, which makes its dialog end as cancelled.
  void cancel_changes_nothing() {
    QTemporaryDir dir;
    write_file(dir.filePath("essay.txt"), kInput);
    FakeDesktop desktop;
    MainWindow root(tables_, desktop.seams());
    QWidget* start = root.current_screen();

    button(root, "select_file")->click();
    QCOMPARE(desktop.dialogs, 1);
    QCOMPARE(desktop.parents, QList<QWidget*>({&root}));
    QCOMPARE(root.current_screen(), start);
    QVERIFY(desktop.alerts.isEmpty() && desktop.warnings.isEmpty());
    QCOMPARE(files_in(dir), QStringList({"essay.txt"}));
  }

  // The extension is matched with its case, and something must stand before it: ".txt" alone is
  // refused.
  void refused_name_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("upper-case extension") << "notes.TXT";
    QTest::newRow("mixed-case extension") << "notes.Txt";
    QTest::newRow("longer extension") << "notes.text";
    QTest::newRow("only an extension-like name") << ".txt";
    QTest::newRow("no extension") << "notes";
  }

  // The file exists and holds the same text that other tests run without trouble, so the refusal
  // can come from its name alone.
  void refused_name() {
    QFETCH(QString, name);
    QTemporaryDir dir;
    write_file(dir.filePath(name), kInput);
    FakeDesktop desktop;
    desktop.answers = {dir.filePath(name)};
    MainWindow root(tables_, desktop.seams());
    QWidget* start = root.current_screen();

    button(root, "select_file")->click();
    QCOMPARE(desktop.alerts.size(), 1);
    QCOMPARE(desktop.alerts[0].title, QStringLiteral("Alert"));
    QCOMPARE(desktop.alerts[0].text, QStringLiteral("Only .txt files are accepted"));
    // Two parents are recorded, one for the file dialog and one for the alert, and both must be
    // the main window.
    QCOMPARE(desktop.parents, QList<QWidget*>({&root, &root}));
    QVERIFY(desktop.warnings.isEmpty());
    QCOMPARE(root.current_screen(), start);
    QCOMPARE(files_in(dir), QStringList({name}));
  }

  void accepted_run_writes_both_files_and_shows_the_result_screen() {
    EssayWindow w(tables_);
    QWidget* start = w.root.current_screen();

    button(w.root, "select_file")->click();
    QVERIFY(w.desktop.alerts.isEmpty() && w.desktop.warnings.isEmpty());
    QCOMPARE(files_in(w.dir),
             QStringList({"essay.txt", "essay_errorList.txt", "essay_spellchecked.txt"}));
    QCOMPARE(contents(w.dir.filePath("essay_spellchecked.txt")), kCorrected);
    const QString report = QString::fromUtf8(contents(w.dir.filePath("essay_errorList.txt")));
    QVERIFY(report.startsWith("# বিভক্তিৰ মুঠ ভুলৰ সংখ্যা: 0\n\n"));
    // The wrong word occurs twice in kInput, so the total is 2 while the count of distinct
    // mistakes at the end of the report is 1. The suffix table is empty and reports 0.
    QVERIFY(report.contains("# শব্দৰ মুঠ ভুলৰ সংখ্যা: 2\n\n"));
    QVERIFY(report.endsWith("# শব্দৰ একক ভুলৰ সংখ্যা: 1. সেইকেইটা হ’ল -->\n\nভুল শুদ্ধ\n"));

    QVERIFY(w.root.current_screen() != start);
    // The new screen must sit in the same parent as the old one. Reading start here also needs the
    // replaced screen to be still alive when the click returns.
    QCOMPARE(start->parentWidget(), w.root.current_screen()->parentWidget());
    button(w.root, "view_output")->click();
    button(w.root, "view_report")->click();
    QCOMPARE(w.desktop.opened, QStringList({w.dir.filePath("essay_spellchecked.txt"),
                                            w.dir.filePath("essay_errorList.txt")}));
  }

  // Inside the click the window is drawn afresh under the busy cursor before
  // the run makes any file, the result screen comes while it is still up, and
  // the cursor is back once the click returns.
  void busy_during_the_run() {
    EssayWindow w(tables_);
    w.root.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.root));
    // Paints still pending from showing the window are worked off before the watch starts, or they
    // would appear in its list as extra entries.
    QCoreApplication::processEvents();

    WindowWatch watch(w.root, w.dir.filePath("essay_spellchecked.txt"));
    button(w.root, "select_file")->click();
    QCOMPARE(watch.seen, QStringList({"window painted, busy, no file yet",
                                      "screen shown, busy, file made"}));
    // The dialog itself must come up without the busy cursor, which belongs to the run that
    // follows it.
    QCOMPARE(w.desktop.busy, QList<bool>({false}));
    // Override cursors form a stack, so null here shows that each one set during the click was
    // also restored.
    QVERIFY(!QApplication::overrideCursor());
  }

  void failed_run_data() {
    QTest::addColumn<QByteArray>("input");  // empty: no input file at all
    QTest::addColumn<bool>("from_result_screen");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QStringList>("files_after");

    const QStringList earlier_run = {"earlier.txt", "earlier_errorList.txt",
                                     "earlier_spellchecked.txt"};
    QTest::newRow("missing input, start screen")
        << QByteArray() << false << "cannot be opened" << QStringList();
    QTest::newRow("missing input, result screen")
        << QByteArray() << true << "cannot be opened" << earlier_run;
    // The first line is good and the fault comes on the second, by which time both output files
    // have been made; they are expected to remain.
    QTest::newRow("bad bytes on line 2")
        << QByteArray("ভাল\n\xff\xfe\n") << false << "line 2: not valid UTF-8"
        << QStringList({"essay.txt", "essay_errorList.txt", "essay_spellchecked.txt"});
    // The length is passed because the text ends in a zero byte, at which a plain C string would
    // stop, giving 5 bytes instead of 6. No output file is expected here, unlike in the row above.
    QTest::newRow("UTF-16, as Notepad saves it")
        << QByteArray("\xff\xfe\x2d\x09\n\0", 6) << false
        << "is saved as UTF-16 text: save it as UTF-8 to check it" << QStringList({"essay.txt"});
  }

  // The user learns which file failed and why; the screen stays as it was.
  void failed_run() {
    QFETCH(QByteArray, input);
    QFETCH(bool, from_result_screen);
    QFETCH(QString, reason);
    QFETCH(QStringList, files_after);

    QTemporaryDir dir;
    const QString path = dir.filePath("essay.txt");
    if (!input.isEmpty()) write_file(path, input);
    FakeDesktop desktop;
    MainWindow root(tables_, desktop.seams());
    // A good run first brings up the result screen, so the failing run can then be started from
    // its "yes" button. Its three files stay in the folder and are part of files_after.
    if (from_result_screen) {
      write_file(dir.filePath("earlier.txt"), kInput);
      desktop.answers = {dir.filePath("earlier.txt")};
      button(root, "select_file")->click();
    }
    QWidget* before = root.current_screen();
    desktop.answers = {path};

    button(root, from_result_screen ? "yes" : "select_file")->click();
    QCOMPARE(desktop.warnings.size(), 1);
    QVERIFY2(desktop.warnings[0].contains(path + ": " + reason), qPrintable(desktop.warnings[0]));
    QCOMPARE(desktop.parents.last(), &root);
    // One false for each recorded parent: neither a dialog nor a message box may appear while the
    // busy cursor is up, so the cursor must be gone before the warning is shown.
    QCOMPARE(desktop.busy, QList<bool>(desktop.parents.size(), false));
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(desktop.alerts.isEmpty());
    QCOMPARE(root.current_screen(), before);
    QCOMPARE(files_in(dir), files_after);
  }

  void two_runs_in_a_row() {
    QTemporaryDir dir;
    write_file(dir.filePath("one.txt"), kInput);
    write_file(dir.filePath("two.txt"), "ভুল");
    FakeDesktop desktop;
    // The answers are used in order, one for each dialog. The third dialog below finds none left
    // and so counts as cancelled.
    desktop.answers = {dir.filePath("one.txt"), dir.filePath("two.txt")};
    MainWindow root(tables_, desktop.seams());

    button(root, "select_file")->click();
    QWidget* first = root.current_screen();
    button(root, "yes")->click();
    QWidget* second = root.current_screen();
    QVERIFY(second != first);
    QCOMPARE(first->parentWidget(), second->parentWidget());
    QCOMPARE(contents(dir.filePath("two_spellchecked.txt")), QByteArray("শুদ্ধ\n"));

    // After the second run the buttons must open the files of two.txt, not those of the first run.
    button(root, "view_output")->click();
    button(root, "view_report")->click();
    QCOMPARE(desktop.opened, QStringList({dir.filePath("two_spellchecked.txt"),
                                          dir.filePath("two_errorList.txt")}));

    // Yes, then cancel: the same result screen stays.
    button(root, "yes")->click();
    QCOMPARE(desktop.dialogs, 3);
    QCOMPARE(desktop.busy, QList<bool>({false, false, false}));
    QCOMPARE(root.current_screen(), second);
  }

  // These names would be split or changed if a path passed through a shell or were pasted into a
  // URL without encoding.
  void awkward_path_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("spaces") << "my essay  final.txt";
    QTest::newRow("quotes") << "it's \"done\".txt";
    QTest::newRow("dollar and semicolon") << "$HOME; rm -rf x.txt";
    QTest::newRow("Assamese letters") << "অসমীয়া ৰচনা.txt";
  }

  // Such paths run and open like any other; the real opener hands the desktop
  // one file URL that names exactly that path.
  void awkward_path() {
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString input = dir.filePath(name);
    // Four characters are cut off, the length of ".txt", leaving the stem to which the output
    // suffixes are added.
    const QString stem = input.chopped(4);
    write_file(input, kInput);
    FakeDesktop desktop;
    desktop.answers = {input};
    MainWindow root(tables_, desktop.seams());

    button(root, "select_file")->click();
    QVERIFY(desktop.warnings.isEmpty());
    QCOMPARE(contents(stem + "_spellchecked.txt"), kCorrected);
    button(root, "view_output")->click();
    button(root, "view_report")->click();
    QCOMPARE(desktop.opened, QStringList({stem + "_spellchecked.txt", stem + "_errorList.txt"}));

    // One test object serves all the rows, so the URLs of the previous row have to be cleared.
    opened_urls_.clear();
    // While this handler is set, Qt passes file URLs to open_url instead of starting a desktop
    // application. It holds for the whole process, hence the unset after use.
    QDesktopServices::setUrlHandler("file", this, "open_url");
    for (const QString& path : desktop.opened) QVERIFY(tezora::real_seams().open_file(path));
    QDesktopServices::unsetUrlHandler("file");
    QCOMPARE(opened_urls_.size(), 2);
    QCOMPARE(opened_urls_[0].toLocalFile(), stem + "_spellchecked.txt");
    QCOMPARE(opened_urls_[1].toLocalFile(), stem + "_errorList.txt");
  }

  void no_ends_the_program_and_the_files_stay() {
    EssayWindow w(tables_);
    w.root.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.root));
    // Both clicks wait for the event loop. The first must run first, as the "no" button is on the
    // result screen it brings up; the lambdas look up their buttons when they fire, not here.
    QTimer::singleShot(0, &w.root, [&w] { button(w.root, "select_file")->click(); });
    QTimer::singleShot(0, &w.root, [&w] { button(w.root, "no")->click(); });
    QCOMPARE(run_event_loop(), 0);
    QCOMPARE(files_in(w.dir),
             QStringList({"essay.txt", "essay_errorList.txt", "essay_spellchecked.txt"}));
    QCOMPARE(contents(w.dir.filePath("essay_spellchecked.txt")), kCorrected);
  }
};

// The macro supplies main with a QApplication, which widgets need. The moc output is included
// below because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_MAIN(SanitiseTest)
#include "sanitise_test.moc"
