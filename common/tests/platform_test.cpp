// SPDX-License-Identifier: GPL-3.0-or-later
// The pure platform layer: settings semantics, lenient numbers, GBK, text and record files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "common/errors.h"
#include "common/form_design.h"
#include "common/gbk.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/recordfile.h"
#include "common/testing/memory_settings.h"
#include "common/testing/scripted_random.h"
#include "common/testing/temp_folder.h"
#include "common/textfile.h"
#include "common/utf8.h"

namespace common {
namespace {

namespace fs = std::filesystem;

using testing::FullDisk;
using testing::TempFolder;

std::string Bytes(const std::string& path) { return ReadFileBytes(path).value_or("<missing>"); }

TEST(Settings, WrittenValuesWinOverDefaultsAcrossPrograms) {
  testing::MemorySettings writer;
  testing::MemorySettings reader(writer.backing());  // a second program, same user
  Settings w(writer), r(reader);
  EXPECT_EQ(r.Read("在启动时显示提示", "1"), "1");  // never written: the default
  EXPECT_EQ(r.Read("userln"), "");
  w.Write("在启动时显示提示", "0");
  w.Write("run", "");
  w.Write("userln", "小明");
  EXPECT_EQ(r.Read("在启动时显示提示", "1"), "0");
  EXPECT_EQ(r.Read("run", "1"), "");  // written empty reads empty, not the default
  EXPECT_EQ(r.Read("userln"), "小明");
  w.Write("userln", "小红");
  EXPECT_EQ(r.Read("userln"), "小红");
  EXPECT_EQ(ReadSetting(reader, "other app", kProductName, "userln", "x"), "x");
}

TEST(LenientNumber, ReadsTheLeadingDecimalNumber) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},
      {"abc", 0},
      {"15", 15},
      {"  15", 15},
      {"150abc", 150},
      {"2.5", 2.5},
      {".5", 0.5},
      {"3.", 3},
      {"-4", -4},
      {"+7", 7},
      {"-", 0},
      {".", 0},
      {"1 2", 1},
      {"1e3", 1},
      {"0", 0},
      {"007", 7},
      {"\t9", 9},
      {"１２", 0},
      {"\xE3\x80\x80"
       "8",
       8},
      {"99.99.9", 99.99},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(LenientNumber(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(LenientInt("2.9"), 2);
  EXPECT_EQ(LenientInt("-2.9"), -2);
  EXPECT_EQ(LenientInt("99999999999999"), 2147483647);
}

TEST(HalfWidthNumberText, TurnsWhatAnInputMethodTypesIntoDigits) {
  struct Case {
    const char* typed;
    const char* text;
    double value;
  } cases[] = {
      {"３０", "30", 30},
      {"０１２３４５６７８９", "0123456789", 123456789},
      {"１５０ａｂｃ", "150ａｂｃ", 150},  // full-width letters stay letters
      {"－３．５", "-3.5", -3.5},
      {"＋７", "+7", 7},
      {"1２", "12", 12},
      {"\xE3\x80\x80"
       "８",
       "\xE3\x80\x80"
       "8",
       8},  // after an ideographic blank
      {"第３关", "第3关", 0},
      {"（９）", "（9）", 0},  // the full-width neighbours of the digits stay
      {"＝／", "＝／", 0},
      {"９\xEF\xBC", "9\xEF\xBC", 9},  // a cut-off character at the end stays as it is
      {"", "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HalfWidthNumberText(c.typed), c.text) << c.typed;
    EXPECT_DOUBLE_EQ(LenientNumber(HalfWidthNumberText(c.typed)), c.value) << c.typed;
  }
}

TEST(FormatNumber, WritesWithoutBlanksOrTrailingZeros) {
  EXPECT_EQ(FormatNumber(66.6), "66.6");
  EXPECT_EQ(FormatNumber(100), "100");
  EXPECT_EQ(FormatNumber(0), "0");
  EXPECT_EQ(FormatNumber(-0.0), "0");
  EXPECT_EQ(FormatNumber(75), "75");
  EXPECT_EQ(FormatNumber(-3.25), "-3.25");
  EXPECT_EQ(FormatNumber(2.0 / 3), "0.6666666667");
  EXPECT_EQ(FormatNumber(-1e-12), "0") << "a negative that rounds to zero has no sign";
  EXPECT_EQ(FormatNumber(123456789012345.5), "123456789012345.5");
  // Beyond 54 digits nothing is cut, and a huge whole number shows as typed.
  EXPECT_EQ(FormatNumber(1e70), "1" + std::string(70, '0'));
  EXPECT_EQ(FormatNumber(-1e300), "-1" + std::string(300, '0'));
}

// Qt sets LC_NUMERIC from the environment; a German desktop writes decimal commas with printf.
TEST(FormatNumber, WritesADecimalPointWhateverTheCLocale) {
  TempFolder dir;
  const std::string make = "localedef -i de_DE -f UTF-8 '" + dir.File("de_DE.UTF-8") + "' >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "no locale with a decimal comma can be made here";
  const char* before = std::getenv("LOCPATH");
  const std::string saved = before ? before : "";
  setenv("LOCPATH", dir.path().c_str(), 1);
  const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  std::string fraction = FormatNumber(66.6), negative = FormatNumber(-3.25), large = FormatNumber(1e70);
  std::setlocale(LC_NUMERIC, "C");
  if (before)
    setenv("LOCPATH", saved.c_str(), 1);
  else
    unsetenv("LOCPATH");
  if (!german) GTEST_SKIP() << "the locale made cannot be used";
  EXPECT_EQ(fraction, "66.6");
  EXPECT_EQ(negative, "-3.25");
  EXPECT_EQ(large, "1" + std::string(70, '0'));
}

TEST(ErrorText, SaysWhyInChineseFromTheErrorNumber) {
  const struct {
    int number;
    const char* text;
  } cases[] = {
      {EACCES, "没有权限"},
      {ENOENT, "文件或文件夹不存在"},
      {ENOTDIR, "路径中有一项不是文件夹"},
      {EISDIR, "同名的文件夹已经存在"},
      {ENOSPC, "磁盘空间不足"},
      {EDQUOT, "磁盘空间不足"},
      {EROFS, "磁盘是只读的"},
      {ENAMETOOLONG, "文件名太长"},
      {0, "未知错误"},
      {12345, "未知错误（错误号 12345）"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorText(c.number), c.text) << c.number;
}

TEST(Gbk, ConvertsBothWaysAndRefusesWhatItCannotHold) {
  std::string gbk;
  ASSERT_TRUE(Utf8ToGbk("正确答案是:15", gbk));
  EXPECT_EQ(gbk, "\xD5\xFD\xC8\xB7\xB4\xF0\xB0\xB8\xCA\xC7:15");
  EXPECT_EQ(GbkToUtf8(gbk), "正确答案是:15");
  EXPECT_EQ(GbkLength("小树苗数学"), 10);

  std::string out = "untouched";
  EXPECT_FALSE(Utf8ToGbk("加法😀", out));  // an emoji has no GBK code
  EXPECT_EQ(out, "");
  EXPECT_EQ(GbkLength("😀"), -1);
  EXPECT_EQ(GbkToUtf8(Utf8ToGbkReplacing("A😀B")), "A?B");
  // Broken GBK never fails to read: the bad byte shows as U+FFFD.
  EXPECT_EQ(GbkToUtf8(std::string("A\xD5", 2)), "A\xEF\xBF\xBD");
  // A bad byte anywhere stands for itself alone; the text after it reads as usual.
  const std::string bad = "\xEF\xBF\xBD";
  EXPECT_EQ(GbkToUtf8("\xFF" + gbk + "\xFF\xFF"), bad + "正确答案是:15" + bad + bad);
  std::string many, expected;
  for (int i = 0; i < 1000; ++i) many += "\xFF\xD5\xFD", expected += bad + "正";
  EXPECT_EQ(GbkToUtf8(many), expected);
}

TEST(Utf8, CountsCutsAndPadsCharacters) {
  EXPECT_EQ(Utf8Length("第1关"), 3);
  EXPECT_EQ(Utf8Left("小树苗数学", 3), "小树苗");
  EXPECT_EQ(Utf8Mid("请计算:7+8", 4, 3), "7+8");
  EXPECT_EQ(Utf8PadRight("7+8=", 6), "7+8=  ");
  EXPECT_EQ(Utf8PadRight("一二三", 2), "一二");
  EXPECT_EQ(Utf8CodePoint("无"), 0x65E0);
  EXPECT_EQ(Utf8FromCodePoint(0x65E0), "无");
}

TEST(TextFile, WritesGbkWithCrLfAndReadsLinesBack) {
  TempFolder dir;
  std::string path = dir.File("晨晖提示.txt");
  EXPECT_FALSE(ReadTextLines(path).has_value());
  TextFileWriter w;
  ASSERT_TRUE(w.Open(path, TextFileWriter::Mode::Truncate));
  EXPECT_TRUE(w.WriteLine("加法"));
  EXPECT_TRUE(w.WriteLine(""));
  EXPECT_FALSE(w.WriteLine("坏😀"));  // refused whole, nothing written
  ASSERT_TRUE(w.Close());
  EXPECT_EQ(Bytes(path), "\xBC\xD3\xB7\xA8\r\n\r\n");
  ASSERT_TRUE(w.Open(path, TextFileWriter::Mode::Append));
  EXPECT_TRUE(w.Write("末"));
  w.Close();
  auto lines = ReadTextLines(path);
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, (std::vector<std::string>{"加法", "", "末"}));
  // Lone CR and LF end lines too.
  std::ofstream(dir.File("mixed.txt"), std::ios::binary) << "a\rb\nc\r\n";
  EXPECT_EQ(*ReadTextLines(dir.File("mixed.txt")), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(TextFile, WriterFailuresAreWordedInChinese) {
  TempFolder dir;
  std::ofstream(dir.File("plain.txt")) << "x";
  TextFileWriter w;
  const struct {
    std::string what, path, reason;
  } cases[] = {
      {"missing folder", dir.File("no/such/folder/x.txt"), "文件或文件夹不存在"},
      {"a file where a folder should be", dir.File("plain.txt/x.txt"), "路径中有一项不是文件夹"},
      {"a folder where the file should be", dir.path().string(), "同名的文件夹已经存在"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(w.Open(c.path, TextFileWriter::Mode::Truncate));
    EXPECT_EQ(w.Error(), c.reason);
  }
  if (fs::exists("/dev/full")) {
    // A device is no file to replace, for the superuser neither.
    EXPECT_FALSE(w.Open("/dev/full", TextFileWriter::Mode::Append));
    EXPECT_EQ(w.Error(), "这不是普通的文件（是设备或管道），程序不会写它");
  }
  ASSERT_TRUE(w.Open(dir.File("ok.txt"), TextFileWriter::Mode::Truncate));
  EXPECT_FALSE(w.WriteLine("坏😀"));
  EXPECT_EQ(w.Error(), "内容含有GBK编码无法表示的字符");
}

TEST(TextFile, AppendedTextStartsALineOfItsOwn) {
  TempFolder dir;
  const std::string path = dir.File("tips.txt");
  const struct {
    const char* before;
    const char* after;
  } cases[] = {
      {"a\r\nb", "a\r\nb\r\nABC\r\n"},  // saved by a hand editor: no end on the last line
      {"a\r\nb\r\n", "a\r\nb\r\nABC\r\n"}, {"a\nb\n", "a\nb\nABC\r\n"}, {"a\rb\r", "a\rb\rABC\r\n"}, {"", "ABC\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.before;
    TextFileWriter w;
    ASSERT_TRUE(w.Open(path, TextFileWriter::Mode::Append));
    EXPECT_TRUE(w.WriteLine("ABC"));
    EXPECT_TRUE(w.Close());
    EXPECT_EQ(Bytes(path), c.after);
    EXPECT_EQ(ReadTextLines(path)->back(), "ABC");
  }
  // Opened and closed without a write: the file stays as it was.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "a";
  TextFileWriter w;
  ASSERT_TRUE(w.Open(path, TextFileWriter::Mode::Append));
  EXPECT_TRUE(w.Close());
  EXPECT_EQ(Bytes(path), "a");
  // A file that does not exist yet starts with the text itself.
  ASSERT_TRUE(w.Open(dir.File("new.txt"), TextFileWriter::Mode::Append));
  EXPECT_TRUE(w.WriteLine("ABC"));
  w.Close();
  EXPECT_EQ(Bytes(dir.File("new.txt")), "ABC\r\n");
}

// Every file in `folder`, names only: no temporary file is left behind.
std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

TEST(TextFile, AWriteThatFailsOnAFullDiskLeavesTheFileAsItWas) {
  TempFolder dir;
  const std::string path = dir.File("tips.txt");
  for (const std::string start : {"a\r\n", "a"}) {
    SCOPED_TRACE("append to '" + start + "'");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << start;
    TextFileWriter w;
    ASSERT_TRUE(w.Open(path, TextFileWriter::Mode::Append));
    {
      FullDisk disk(static_cast<long long>(start.size()) + 4);  // room for part of the line only
      EXPECT_FALSE(w.WriteLine("一二三四五"));
      EXPECT_FALSE(w.Error().empty());
      EXPECT_EQ(Bytes(path), start);
    }
    // With room again the next line is whole and starts a line of its own.
    EXPECT_TRUE(w.WriteLine("乙"));
    EXPECT_TRUE(w.Close());
    EXPECT_EQ(Bytes(path), "a\r\n\xD2\xD2\r\n");
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"tips.txt"});
  }
  // Written anew: the earlier file stays whole until the new one is complete, and stays
  // as it was when a write failed (an export that does not fit on the disk).
  for (const long long room : {4LL, 1LL << 30}) {
    SCOPED_TRACE(room);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "earlier\r\n";
    ::chmod(path.c_str(), 0640);
    TextFileWriter w;
    ASSERT_TRUE(w.Open(path, TextFileWriter::Mode::Truncate));
    {
      FullDisk disk(room);
      EXPECT_EQ(w.WriteLine("一二三四五"), room > 4);
    }
    EXPECT_TRUE(w.WriteLine("乙"));
    EXPECT_EQ(Bytes(path), "earlier\r\n");  // nothing shows before Close
    EXPECT_EQ(w.Close(), room > 4);
    EXPECT_EQ(Bytes(path), room > 4 ? "\xD2\xBB\xB6\xFE\xC8\xFD\xCB\xC4\xCE\xE5\r\n\xD2\xD2\r\n" : "earlier\r\n");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0640));
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"tips.txt"});
  }
  // Given up on: the earlier file stays.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "earlier\r\n";
  TextFileWriter w;
  ASSERT_TRUE(w.Open(path, TextFileWriter::Mode::Truncate));
  EXPECT_TRUE(w.WriteLine("乙"));
  w.Discard();
  EXPECT_FALSE(w.IsOpen());
  EXPECT_EQ(Bytes(path), "earlier\r\n");
  EXPECT_EQ(Names(dir.path()), std::set<std::string>{"tips.txt"});
}

// A file the programs rewrite that is a link (the wrong-answer log made a link to a pupil's
// essay): every way of writing refuses it, says why, and leaves the link and its target as
// they were.
TEST(TextFile, ALinkIsNeverWrittenThrough) {
  TempFolder dir;
  const std::string essay = dir.File("essay.txt");
  std::ofstream(essay, std::ios::binary) << "my essay";
  const std::string symbolic = dir.File("chuoti.dat");
  const std::string hard = dir.File("晨晖提示.txt");
  fs::create_symlink(essay, symbolic);
  fs::create_hard_link(essay, hard);
  const std::string kLinkText = "这个文件是一个链接，程序不会通过链接去改写别的文件";
  for (const std::string& path : {symbolic, hard}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(WriteRefusal(path), kLinkRefused);
    for (TextFileWriter::Mode mode : {TextFileWriter::Mode::Truncate, TextFileWriter::Mode::Append}) {
      TextFileWriter w;
      EXPECT_FALSE(w.Open(path, mode));
      EXPECT_EQ(w.Error(), kLinkText);
      EXPECT_FALSE(w.WriteLine("7+8=14"));
    }
    std::string error;
    EXPECT_FALSE(ReplaceFile(path, "x", Sync::Yes, &error));
    EXPECT_EQ(error, kLinkText);
    RecordFile records(200);
    EXPECT_FALSE(records.Open(path, true));
    EXPECT_TRUE(records.Open(path));  // reading through a link is harmless
  }
  EXPECT_EQ(Bytes(essay), "my essay");
  EXPECT_TRUE(fs::is_symlink(symbolic));
  EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"chuoti.dat", "essay.txt", "晨晖提示.txt"}));
  // A file with one name is replaced whole, and a missing one made.
  EXPECT_TRUE(ReplaceFile(dir.File("new.txt"), "new"));
  EXPECT_EQ(WriteRefusal(dir.File("new.txt")), 0);
  EXPECT_TRUE(ReplaceFile(dir.File("new.txt"), "newer"));
  EXPECT_EQ(Bytes(dir.File("new.txt")), "newer");
}

TEST(TextFile, AFileIsReadOnlyUpToItsLimit) {
  TempFolder dir;
  std::ofstream(dir.File("f"), std::ios::binary) << "a\r\nb\nc";
  LimitedRead r = ReadFileLimited(dir.File("f"), 6);
  EXPECT_EQ(r.status, ReadStatus::Ok);
  EXPECT_EQ(r.bytes, "a\r\nb\nc");
  EXPECT_EQ(SplitTextLines(r.bytes), (std::vector<std::string>{"a", "b", "c"}));
  r = ReadFileLimited(dir.File("f"), 5);
  EXPECT_EQ(r.status, ReadStatus::TooBig);
  EXPECT_EQ(r.size, 6);
  EXPECT_TRUE(r.bytes.empty());
  EXPECT_EQ(ReadFileLimited(dir.File("missing"), 5).status, ReadStatus::Missing);
  EXPECT_EQ(ReadFileLimited(dir.path().string(), 5).status, ReadStatus::Missing);  // a folder is no file

  const std::string aside = SetFileAside(dir.File("f"), "too-big");
  EXPECT_EQ(aside.rfind(dir.File("f.too-big-"), 0), 0u) << aside;
  EXPECT_FALSE(fs::exists(dir.File("f")));
  EXPECT_EQ(Bytes(aside), "a\r\nb\nc");
  std::ofstream(dir.File("f"), std::ios::binary) << "second";
  const std::string second = SetFileAside(dir.File("f"), "too-big");
  EXPECT_NE(second, aside);
  EXPECT_EQ(Bytes(second), "second");
  EXPECT_EQ(SetFileAside(dir.File("f"), "too-big"), "");  // nothing left to move
}

TEST(RecordFile, KeepsTheLayoutAndNeverReadsPastARecord) {
  TempFolder dir;
  std::string path = dir.File("siwei.dat");
  RecordFile f(400);
  ASSERT_TRUE(f.Open(path, true));
  EXPECT_TRUE(f.Write(1, "30"));
  EXPECT_TRUE(f.Write(3, ""));
  const std::string longest(398, 'x');
  EXPECT_TRUE(f.Write(4, longest));
  EXPECT_FALSE(f.Write(5, longest + "x"));                // 399 bytes do not fit
  EXPECT_TRUE(f.Write(5, std::string(198, 'x') + "汉"));  // 199 characters, 200 bytes: fits
  EXPECT_EQ(f.Read(1), "30");
  EXPECT_EQ(f.Read(2), "");  // a gap reads empty
  EXPECT_EQ(f.Read(3), "");  // length 0
  EXPECT_EQ(f.Read(4), longest);
  EXPECT_EQ(f.Read(99), "");  // beyond the end
  EXPECT_EQ(f.Read(0), "");
  EXPECT_EQ(f.RecordCount(), 5);
  f.Close();
  EXPECT_EQ(f.RecordCount(), 0);
  std::string bytes = Bytes(path);
  ASSERT_EQ(bytes.size(), 2000u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x02\x00"
                                            "30",
                                            4));
  EXPECT_EQ(bytes.substr(1200, 2), std::string("\x8E\x01", 2));  // 398 little-endian

  RecordFile answers(200);
  ASSERT_TRUE(answers.Open(dir.File("daan.dat"), true));
  EXPECT_TRUE(answers.Write(1, std::string(99, 'x') + "汉"));  // 101 bytes
  EXPECT_FALSE(answers.Write(2, std::string(199, 'y')));       // 199 bytes do not fit in 200
  answers.Close();

  // A truncated record and a length field larger than the record.
  std::string lying = std::string("\xFF\xFF", 2) + "abc";
  std::ofstream(dir.File("short.dat"), std::ios::binary) << lying;
  EXPECT_EQ(ReadRecordFromFile(dir.File("short.dat"), 200, 1), "abc");
  RecordFile shortFile(200);
  ASSERT_TRUE(shortFile.Open(dir.File("short.dat")));
  EXPECT_EQ(shortFile.RecordCount(), 1) << "a record cut short counts";
  EXPECT_EQ(DecodeRecord(std::string("\x10\x00", 2) + std::string(300, 'z'), 10), std::string(8, 'z'));
  EXPECT_EQ(ReadRecordFromFile(dir.File("missing.dat"), 200, 1), "");
  EXPECT_FALSE(FileExists(dir.File("missing.dat")));
}

TEST(RecordFile, ChangesArePutInPlaceWholeAtCloseAndNotAtAllWhenAWriteFailed) {
  TempFolder dir;
  const std::string path = dir.File("daan.dat");
  RecordFile f(200);
  ASSERT_TRUE(f.Open(path, true));
  EXPECT_TRUE(f.Write(1, "甲"));
  EXPECT_EQ(f.Read(1), "甲");
  EXPECT_FALSE(FileExists(path));  // not before Close
  EXPECT_TRUE(f.Close());
  const std::string first = Bytes(path);
  EXPECT_EQ(first.size(), 200u);

  ASSERT_TRUE(f.Open(path, true));
  EXPECT_TRUE(f.Write(2, "乙"));
  {
    FullDisk disk(300);
    EXPECT_FALSE(f.Write(3, "丙"));
  }
  EXPECT_FALSE(f.Close());
  EXPECT_EQ(Bytes(path), first);
  EXPECT_EQ(Names(dir.path()), std::set<std::string>{"daan.dat"});
}

TEST(Random, DrawsWholeNumbersFromTheUnitInterval) {
  testing::ScriptedRandom r{0.0, 0.999999, 0.5, 0.99999999};
  EXPECT_EQ(r.Whole(13), 1);
  EXPECT_EQ(r.Whole(13), 13);
  EXPECT_EQ(r.Whole(4), 3);
  EXPECT_LT(r.NextSingle(), 1.0f);  // a single-precision draw never rounds up to 1
  ClockRandom clock;
  for (int i = 0; i < 10000; ++i) {
    double x = clock.Next();
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
  }
}

TEST(Paths, ProgramFolderIsTheExecutablesFolder) {
  EXPECT_TRUE(fs::exists(ProgramFolder() + "/common_platform_test"));
  SetProgramFolderForTesting("/tmp/prog");
  EXPECT_EQ(ProgramFile("siwei.dat"), "/tmp/prog/siwei.dat");
  SetProgramFolderForTesting("");
  EXPECT_EQ(ParentFolder("/a/b/remover"), "/a/b");
}

TEST(FormDesign, ControlAndDialogFrameHelpersSetOnlyWhatTheyName) {
  ControlDesign c = MakeControl("txt", ControlKind::TextBox, {1, 2, 3, 4}, "五", "Frame1", 2);
  EXPECT_EQ(c.name, "txt");
  EXPECT_EQ(c.kind, ControlKind::TextBox);
  EXPECT_EQ(c.rect.left, 1);
  EXPECT_EQ(c.rect.top, 2);
  EXPECT_EQ(c.rect.height, 4);
  EXPECT_EQ(c.rect.width, 3);
  EXPECT_EQ(c.text, "五");
  EXPECT_EQ(c.parent, "Frame1");
  EXPECT_EQ(c.index, 2);
  EXPECT_TRUE(c.enabled && c.visible);
  EXPECT_FALSE(c.transparent);
  EXPECT_EQ(c.tabIndex, -1);
  ControlDesign plain = MakeControl("lbl", ControlKind::Label, {});
  EXPECT_EQ(plain.index, -1);
  EXPECT_TRUE(plain.parent.empty() && plain.text.empty());

  FormDesign d;
  d.keyPreview = true;
  SetFixedDialogFrame(d);
  EXPECT_EQ(d.frame, FrameStyle::Dialog);
  EXPECT_FALSE(d.controlBox || d.minimizeButton || d.maximizeButton || d.showInTaskbar);
  EXPECT_TRUE(d.keyPreview);
  SetFixedDialogFrame(d, FrameStyle::None);
  EXPECT_EQ(d.frame, FrameStyle::None);
}

}  // namespace
}  // namespace common
