// Start-up of the built program: without all seven readable tables, or
// without a display, it ends with status 1 and a message, before any window
// exists. (The box that also tells a missing table is seen under Xvfb, in
// install_test.py.)
#include <memory>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include "engine/category.h"

namespace {

// A copy of the built program in a scratch installed layout, with tables of its own.
struct Layout {
  QTemporaryDir prefix;

  QString program() const { return prefix.filePath("bin/tezora-spellchecker"); }
  QString table(const QString& name) const {
    return prefix.filePath("share/tezora-spellchecker/" + name);
  }
};

bool make_layout(Layout& layout) {
  if (!QDir(layout.prefix.path()).mkpath("bin") ||
      !QDir(layout.prefix.path()).mkpath("share/tezora-spellchecker") ||
      !QFile::copy(QStringLiteral(TEZORA_PROGRAM), layout.program())) {
    return false;
  }
  for (tezora::Category c : tezora::kTableOrder) {
    QFile table(layout.table(QString::fromUtf8(tezora::table_file_name(c))));
    if (!table.open(QIODevice::WriteOnly) || table.write("'ক','খ'\n") < 0) return false;
  }
  return true;
}

// The environment of a session with no display: no box can be shown, so
// standard error is all there is to read.
QProcessEnvironment without_display() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    environment.remove(name);
  }
  return environment;
}

QProcess* start(const Layout& layout, const QProcessEnvironment& environment) {
  auto* process = new QProcess;
  process->setProgram(layout.program());
  process->setProcessEnvironment(environment);
  // Started from elsewhere, so the tables can only come from the layout.
  process->setWorkingDirectory(QDir::rootPath());
  process->start();
  return process;
}

// Starts the program without a display and returns what it wrote to standard
// error when it ended with status 1, or else says how it ended.
QString failure_of(const Layout& layout) {
  std::unique_ptr<QProcess> process(start(layout, without_display()));
  if (!process->waitForFinished(10000)) return "(kept running)";
  const QString message = QString::fromUtf8(process->readAllStandardError());
  if (process->exitStatus() != QProcess::NormalExit) return "(crashed) " + message;
  if (process->exitCode() != 1) return QString("(status %1) ").arg(process->exitCode()) + message;
  return message;
}

}  // namespace

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void bad_table_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QByteArray>("contents");  // empty: the file is deleted
    QTest::addColumn<QString>("reason");

    QTest::newRow("first table missing") << "bibhokti.txt" << QByteArray() << "";
    QTest::newRow("last table missing") << "wrong_words.txt" << QByteArray() << "";
    QTest::newRow("bad bytes") << "punctuation.txt" << QByteArray(",x;\n\xc3\x28\n")
                               << "line 2: not valid UTF-8";
  }

  void bad_table() {
    QFETCH(QString, table);
    QFETCH(QByteArray, contents);
    QFETCH(QString, reason);

    Layout layout;
    QVERIFY(make_layout(layout));
    if (contents.isEmpty()) {
      QVERIFY(QFile::remove(layout.table(table)));
    } else {
      QFile file(layout.table(table));
      QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(contents);
    }

    const QString message = failure_of(layout);
    QVERIFY2(message.contains(layout.table(table) + ": " + reason), qPrintable(message));
    QVERIFY2(!message.contains("looked for"), qPrintable(message));
  }

  // Found neither beside the program nor in the current folder: the message
  // says where they were looked for.
  void no_data_folder() {
    Layout layout;
    QVERIFY(make_layout(layout));
    QVERIFY(QDir(layout.prefix.filePath("share/tezora-spellchecker")).removeRecursively());
    QCOMPARE(failure_of(layout),
             "tezora-spellchecker: cannot load the correction tables: /bibhokti.txt: the file is "
             "missing; they are looked for beside the program in " +
                 layout.prefix.filePath("share/tezora-spellchecker") +
                 ", which does not exist, and then in the current folder, /\n");
  }

  // Not an abort with the toolkit's advice to reinstall.
  void no_display() {
    Layout layout;
    QVERIFY(make_layout(layout));
    QCOMPARE(failure_of(layout),
             "tezora-spellchecker: no display to show the window on: start it in a desktop "
             "session, or under xvfb-run\n");
  }

  // The same layout with every table in place starts and keeps running (here
  // on the offscreen platform).
  void good_tables_start() {
    Layout layout;
    QVERIFY(make_layout(layout));
    std::unique_ptr<QProcess> process(start(layout, QProcessEnvironment::systemEnvironment()));
    QVERIFY(process->waitForStarted());
    QVERIFY2(!process->waitForFinished(1500), process->readAllStandardError().constData());
    process->kill();
    process->waitForFinished();
  }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
