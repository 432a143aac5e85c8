// Start-up of the built program: without all seven readable tables it ends
// with a message naming the file, before any window exists.
#include <memory>

#include <QDir>
#include <QFile>
#include <QProcess>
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

QProcess* start(const Layout& layout) {
  auto* process = new QProcess;
  process->setProgram(layout.program());
  // Started from elsewhere, so the tables can only come from the layout.
  process->setWorkingDirectory(QDir::rootPath());
  process->start();
  return process;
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

    std::unique_ptr<QProcess> process(start(layout));
    QVERIFY2(process->waitForFinished(10000), "the program kept running");
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QVERIFY(process->exitCode() != 0);
    const QString message = QString::fromUtf8(process->readAllStandardError());
    QVERIFY2(message.contains(layout.table(table) + ": " + reason), qPrintable(message));
  }

  // The same layout with every table in place starts and keeps running.
  void good_tables_start() {
    Layout layout;
    QVERIFY(make_layout(layout));
    std::unique_ptr<QProcess> process(start(layout));
    QVERIFY(process->waitForStarted());
    QVERIFY2(!process->waitForFinished(1500), process->readAllStandardError().constData());
    process->kill();
    process->waitForFinished();
  }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
