// SPDX-License-Identifier: GPL-3.0-or-later
// The settings store over QSettings: values survive a file that cannot be written, the file
// is readable text, files of earlier versions are read, and programs share it.
#include "common/qt/qt_settings.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "common/qt/support.h"
#include "common/settings_file.h"

using namespace common;

namespace {

// The file of the suite's settings below a config folder.
QString SettingsFile(const QTemporaryDir& config) { return config.path() + "/晨晖工作室/晨晖工作室.ini"; }

// Reads the whole file, or the marker "<missing>" when it cannot be opened, so a comparison with
// expected bytes fails visibly instead of matching an empty file.
QByteArray Contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Truncates before writing, so the file holds exactly `bytes`; a failed open records a failure of
// the running test through QVERIFY.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

}  // namespace

// Every slot works in config_: initTestCase points this process's INI settings there, init empties
// it before each slot, and Probe sends other programs to the same folder.
class QtSettingsTest : public QObject {
  Q_OBJECT

  QTemporaryDir config_;

  // Another program of the suite, run to its end: its standard output.
  QString Probe(const QStringList& arguments) {
    // The probe gets XDG_CONFIG_HOME set to config_, so it opens the same settings file as this
    // process; a timeout after 30 seconds or a nonzero exit gives "<probe failed>", which no
    // expected output equals.
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", config_.path());
    probe.setProcessEnvironment(env);
    probe.start(SETTINGS_PROBE, arguments);
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0) return "<probe failed>";
    return QString::fromUtf8(probe.readAllStandardOutput());
  }

 private slots:
  void initTestCase() {
    QVERIFY(config_.isValid());
    // Redirects QSettings' user-scope INI files for this process only; the probe processes are
    // redirected by their environment instead.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config_.path());
  }

  void init() {
    // removeRecursively deletes the folder itself, so it is made again before the slot runs.
    QDir(config_.path()).removeRecursively();
    QVERIFY(QDir().mkpath(config_.path()));
  }

  void valuesWrittenStayReadableWhenTheFileCannotBeWritten() {
    // A file where the settings folder should be: nothing can be saved.
    WriteFile(config_.path() + "/晨晖工作室", "not a folder");
    // Four writes but a single report is expected: the values stay readable from the store
    // although none reaches the disk.
    std::vector<std::string> reports;
    qt::QtSettingsStore store([&](const std::string& message) { reports.push_back(message); });
    Settings settings(store);
    settings.Write("stwjrx", "简单乘法");
    settings.Write("run", "1");
    settings.Write("run", "");
    settings.Write("sj", "0");
    QCOMPARE(settings.Read("stwjrx"), std::string("简单乘法"));
    // An empty value is a value: it reads as "" and not as the default "1".
    QCOMPARE(settings.Read("run", "1"), std::string(""));
    QCOMPARE(settings.Read("sj", "1"), std::string("0"));
    QCOMPARE(settings.Read("xms", "5"), std::string("5"));
    QCOMPARE(reports.size(), size_t(1));
    // The report names the file that could not be written and one of two reasons, whichever the
    // failing folder creation gives.
    QVERIFY2(reports[0].find(store.FilePath(kCompany)) != std::string::npos, reports[0].c_str());
    QVERIFY2(reports[0].find("原因: 同名的文件已经存在") != std::string::npos ||
                 reports[0].find("原因: 路径中有一项不是文件夹") != std::string::npos,
             reports[0].c_str());
    QVERIFY2(reports[0].find("设置无法保存到文件") != std::string::npos, reports[0].c_str());
  }

  void theFileIsPlainTextAndKeepsWhatOthersWrote() {
    qt::QtSettingsStore store;
    Settings settings(store);
    settings.Write("在启动时显示提示", "0");
    settings.Write("sys_root", "C:\\WINDOWS");
    // Keys are written sorted by bytes, so sys_root precedes the Chinese key, and a backslash is
    // written doubled.
    QCOMPARE(Contents(SettingsFile(config_)), QByteArray("[小树苗数学]\nsys_root=C:\\\\WINDOWS\n在启动时显示提示=0\n"));
    QCOMPARE(store.FilePath(kCompany), qt::S(SettingsFile(config_)));
    // Another program adds a key while this one runs; this one's next write keeps it.
    QCOMPARE(Probe({"put", "userln", "张三"}), QString());
    // The probe added userln after this store last wrote; the write must keep it, so the file is
    // not simply overwritten from this store's own values.
    settings.Write("run", "1");
    QCOMPARE(Probe({"get", "userln"}), QString("张三"));
    QCOMPARE(Probe({"get", "run"}), QString("1"));
    QCOMPARE(Probe({"get", "在启动时显示提示"}), QString("0"));
  }

  void aProgramStartedLaterSeesTheValues() {
    QCOMPARE(Probe({"put", "stwjname", "/home/张三/小树苗数学《单项加法》试题.doc"}), QString());
    QCOMPARE(Probe({"put", "run", ""}), QString());
    qt::QtSettingsStore store;
    Settings settings(store);
    QCOMPARE(settings.Read("stwjname"), std::string("/home/张三/小树苗数学《单项加法》试题.doc"));
    // An empty value written by another program still reads as "", while the missing userln falls
    // back to its default.
    QCOMPARE(settings.Read("run", "1"), std::string(""));
    QCOMPARE(settings.Read("userln", "无"), std::string("无"));
  }

  void filesOfEarlierVersionsAreReadAndRewrittenReadably() {
    // As the store wrote it before: every name escaped twice.
    QVERIFY(QDir().mkpath(config_.path() + "/晨晖工作室"));
    WriteFile(SettingsFile(config_),
              "[%25E5%25B0%258F%25E6%25A0%2591%25E8%258B%2597%25E6%2595%25B0%25E5%25AD%25A6]\n"
              "%25E5%259C%25A8%25E5%2590%25AF%25E5%258A%25A8%25E6%2597%25B6%25E6%2598%25BE%25E7%25A4%25BA%25E6%258F%"
              "2590%25E7%25A4%25BA=0\n"
              "run=\n"
              "sys_root=C:\\\\WINDOWS\n"
              "userln=\"张三; 李四\"\n");
    qt::QtSettingsStore store;
    Settings settings(store);
    QCOMPARE(settings.Read("在启动时显示提示", "1"), std::string("0"));
    QCOMPARE(settings.Read("run", "1"), std::string(""));
    QCOMPARE(settings.Read("sys_root"), std::string("C:\\WINDOWS"));
    QCOMPARE(settings.Read("userln"), std::string("张三; 李四"));
    // One write rewrites the whole file with plain names, sorted, the quoted value kept quoted.
    settings.Write("sj", "1");
    QCOMPARE(
        Contents(SettingsFile(config_)),
        QByteArray("[小树苗数学]\nrun=\nsj=1\nsys_root=C:\\\\WINDOWS\nuserln=\"张三; 李四\"\n在启动时显示提示=0\n"));
  }

  void aDamagedFileReadsAsMissingKeys() {
    QVERIFY(QDir().mkpath(config_.path() + "/晨晖工作室"));
    // sizeof minus one keeps the embedded NUL and drops only the terminator; building a QByteArray
    // from the char pointer alone would stop at the NUL.
    static const char kDamaged[] = "\xff\xfe[[[=\n\0garbage\n[小树苗数学]\nsj=1\n";
    WriteFile(SettingsFile(config_), QByteArray(kDamaged, sizeof kDamaged - 1));
    std::vector<std::string> reports;
    qt::QtSettingsStore store([&](const std::string& message) { reports.push_back(message); });
    Settings settings(store);
    QCOMPARE(settings.Read("userln", "默认"), std::string("默认"));
    // The well-formed section after the damaged lines is still read, and damage alone raises no
    // report.
    QCOMPARE(settings.Read("sj"), std::string("1"));
    settings.Write("hb", "0");
    QCOMPARE(settings.Read("hb"), std::string("0"));
    QVERIFY(reports.empty());
  }

  // Saved as GBK by a Windows editor: the hand edit counts, and the first write keeps the
  // file as it was beside the rewritten one.
  void aFileSavedAsGbkIsReadAndKeptBeforeItsFirstRewrite() {
    QVERIFY(QDir().mkpath(config_.path() + "/晨晖工作室"));
    const QByteArray gbk(
        "[\xD0\xA1\xCA\xF7\xC3\xE7\xCA\xFD\xD1\xA7]\r\n; \xCA\xD6\xB8\xC4\r\n"
        "\xD4\xDA\xC6\xF4\xB6\xAF\xCA\xB1\xCF\xD4\xCA\xBE\xCC\xE1\xCA\xBE=0\r\n");
    WriteFile(SettingsFile(config_), gbk);
    std::vector<std::string> reports;
    qt::QtSettingsStore store([&](const std::string& message) { reports.push_back(message); });
    Settings settings(store);
    // The key is read from the GBK bytes, so a hand edit in that encoding takes effect.
    QCOMPARE(settings.Read("在启动时显示提示", "1"), std::string("0"));
    settings.Write("userln", "张三");
    // The rewrite is UTF-8 with plain line ends; the CRLF endings and the comment line of the
    // hand-edited file are not kept.
    QCOMPARE(Contents(SettingsFile(config_)), QByteArray("[小树苗数学]\nuserln=张三\n在启动时显示提示=0\n"));
    QCOMPARE(Contents(SettingsFile(config_) + ".bak"), gbk);
    settings.Write("userln", "李四");
    // The second write leaves the backup as the original bytes instead of copying the rewritten
    // file over it.
    QCOMPARE(Contents(SettingsFile(config_) + ".bak"), gbk);
    QVERIFY(!QFile::exists(SettingsFile(config_) + ".bak-2"));
    QVERIFY(reports.empty());
    // A later run finds UTF-8 and makes no second copy.
    qt::QtSettingsStore again;
    // A new store finds the file already UTF-8, so no further backup appears.
    Settings(again).Write("sj", "1");
    QVERIFY(!QFile::exists(SettingsFile(config_) + ".bak-2"));
  }

  void aFileFarTooBigIsSetAsideUnread() {
    QVERIFY(QDir().mkpath(config_.path() + "/晨晖工作室"));
    // The header plus kMaxSettingsFileBytes bytes puts the file over the limit by exactly the
    // header's length.
    const QByteArray big = "[小树苗数学]\nsj=1\n" + QByteArray(kMaxSettingsFileBytes, 'x');
    WriteFile(SettingsFile(config_), big);
    std::vector<std::string> reports;
    qt::QtSettingsStore store([&](const std::string& message) { reports.push_back(message); });
    Settings settings(store);
    // Nothing of the oversized file is read, so sj falls back to its default.
    QCOMPARE(settings.Read("sj", "0"), std::string("0"));
    QCOMPARE(reports.size(), size_t(1));
    QVERIFY2(reports[0].find("太大了") != std::string::npos, reports[0].c_str());
    const QStringList aside = QDir(config_.path() + "/晨晖工作室").entryList({"晨晖工作室.ini.too-big-*"});
    QCOMPARE(aside.size(), 1);
    QVERIFY2(reports[0].find(qt::S(aside[0])) != std::string::npos, reports[0].c_str());
    // The file set aside keeps every byte, under a name that the report mentions.
    QCOMPARE(Contents(config_.path() + "/晨晖工作室/" + aside[0]), big);
    settings.Write("sj", "0");
    // The next write starts a fresh file holding only what was written since.
    QCOMPARE(Contents(SettingsFile(config_)), QByteArray("[小树苗数学]\nsj=0\n"));
  }

  void aFileThatIsALinkIsReadButNeverWritten() {
    QVERIFY(QDir().mkpath(config_.path() + "/晨晖工作室"));
    const QString essay = config_.path() + "/essay.txt";
    WriteFile(essay, "[小树苗数学]\nsj=1\n");
    QVERIFY(QFile::link(essay, SettingsFile(config_)));
    std::vector<std::string> reports;
    {
      qt::QtSettingsStore store([&](const std::string& message) { reports.push_back(message); });
      Settings settings(store);
      QCOMPARE(settings.Read("sj"), std::string("1"));
      settings.Write("sj", "0");
      settings.Write("userln", "张三");
      // Writes stay readable from the store although they never reach the linked file.
      QCOMPARE(settings.Read("sj"), std::string("0"));
    }
    QCOMPARE(Contents(essay), QByteArray("[小树苗数学]\nsj=1\n"));
    QVERIFY(QFileInfo(SettingsFile(config_)).isSymLink());
    // Two writes, but only one report that the file is a link.
    QCOMPARE(reports.size(), size_t(1));
    QVERIFY2(reports[0].find("是一个链接") != std::string::npos, reports[0].c_str());
  }
};

// QTEST_MAIN makes the application and runs the slots, initTestCase first and init before each.
QTEST_MAIN(QtSettingsTest)
#include "qt_settings_test.moc"
