// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/settings_file.h"

#include <gtest/gtest.h>

namespace common {
namespace {

// The expected text lists stwjname and sys_root before 在启动时显示提示 even though the entries give it
// first, so names within a section come out in sorted byte order; Chinese names and the slashes
// and 《》 of a path are written unescaped.
TEST(SettingsFile, NamesAndValuesAreWrittenReadably) {
  const SettingsEntries entries = {{{"小树苗数学", "在启动时显示提示"}, "0"},
                                   {{"小树苗数学", "stwjname"}, "/home/张三/小树苗数学《单项加法》试题.doc"},
                                   {{"小树苗数学", "sys_root"}, "C:\\WINDOWS"}};
  // The single backslash of C:\WINDOWS appears doubled in the file, and the section header is
  // written once above its three keys.
  EXPECT_EQ(FormatSettingsText(entries),
            "[小树苗数学]\n"
            "stwjname=/home/张三/小树苗数学《单项加法》试题.doc\n"
            "sys_root=C:\\\\WINDOWS\n"
            "在启动时显示提示=0\n");
}

// Every case is formatted and parsed back and must equal the entries it came from, so escaping and
// unescaping have to undo each other for names, values, blanks, comment signs, control characters
// and bytes that are not UTF-8.
TEST(SettingsFile, EveryNameAndValueComesBackAsWritten) {
  const struct {
    const char* what;
    std::string section, key, value;
  } cases[] = {
      {"plain", "小树苗数学", "userln", "张三"},
      {"empty value", "小树苗数学", "run", ""},
      {"separators in names", "a/b\\c", "k=v[x]", "1"},
      {"percent in names", "100%", "%25E5%25B0", "%41"},
      {"old-looking escapes in a name", "s", "a%7Eb%2541", "v"},
      {"blanks at the ends of names", " s ", " k ", " v "},
      {"comment signs in front", ";s", "#k", ";v"},
      {"control characters", "s\n\t", "k\r",
       "a\nb\rc\td\x01"
       "1f\x7f"
       "e"},
      {"quotes and backslashes", "s", "k", "\"q\" \\ \\\\"},
      {"list and comment signs in values", "s", "k", "a,b;c=d"},
      {"at sign in front", "s", "k", "@Invalid()"},
      {"double at sign in front", "s", "k", "@@x"},
      {"only blanks", "s", "k", "   "},
      {"bytes that are not UTF-8", "s\xff", "k\xfe", "\xff\xfe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The second entry, in section z, checks that an odd name or value neither swallows nor
    // damages the line written after it.
    const SettingsEntries entries = {{{c.section, c.key}, c.value}, {{"z", "after"}, "still read"}};
    EXPECT_EQ(ParseSettingsText(FormatSettingsText(entries)), entries) << FormatSettingsText(entries);
    // Name escaping must undo itself on its own, not only inside a whole file.
    EXPECT_EQ(UnescapeSettingsName(EscapeSettingsName(c.key)), c.key);
    // An escaped section name never keeps a slash or backslash, whatever the name held.
    EXPECT_EQ(EscapeSettingsName(c.section).find_first_of("/\\"), std::string::npos);
  }
}

TEST(SettingsFile, KeysWithoutSectionComeFirst) {
  const SettingsEntries entries = {{{"", "top"}, "1"}, {{"a", "k"}, "2"}, {{"b", "k"}, "3"}};
  // A key with an empty section is written before any header, and a blank line separates one
  // section from the next.
  EXPECT_EQ(FormatSettingsText(entries), "top=1\n\n[a]\nk=2\n\n[b]\nk=3\n");
  EXPECT_EQ(ParseSettingsText(FormatSettingsText(entries)), entries);
}

// What the store wrote before names were escaped only where needed: each name's UTF-8 bytes
// as %XX, and each "%" again as %25; values in the INI quoting of Qt.
constexpr const char* kOldFormFile =
    "[%25E5%25B0%258F%25E6%25A0%2591%25E8%258B%2597%25E6%2595%25B0%25E5%25AD%25A6]\n"
    "%25E5%259C%25A8%25E5%2590%25AF%25E5%258A%25A8%25E6%2597%25B6%25E6%2598%25BE%25E7%25A4%25BA%25E6%258F%2590%25E7%"
    "25A4%25BA=0\n"
    "a%252Fb%7Ec=@@x\\n\\\"q\\\"\\t1\n"
    "run=\n"
    "stwjdxz=\" 50\"\n"
    "stwjname=/home/张三/小树苗数学《单项加法》试题.doc\n"
    "sys_root=C:\\\\WINDOWS\n"
    "userln=\"张三; 李四\"\n";

// Each name here carries two layers of percent escapes, and both are undone. a%252Fb%7Ec reads as
// a/b~c, the doubled at sign of @@x loses one sign, and quoted values keep their leading blank and
// their semicolon.
TEST(SettingsFile, FilesOfEarlierVersionsAreRead) {
  const SettingsEntries expected = {{{"小树苗数学", "在启动时显示提示"}, "0"},
                                    {{"小树苗数学", "a/b~c"}, "@x\n\"q\"\t1"},
                                    {{"小树苗数学", "run"}, ""},
                                    {{"小树苗数学", "stwjdxz"}, " 50"},
                                    {{"小树苗数学", "stwjname"}, "/home/张三/小树苗数学《单项加法》试题.doc"},
                                    {{"小树苗数学", "sys_root"}, "C:\\WINDOWS"},
                                    {{"小树苗数学", "userln"}, "张三; 李四"}};
  EXPECT_EQ(ParseSettingsText(kOldFormFile), expected);
}

// Comment lines and lines without an equals sign are dropped, and a key seen before any header
// lands in section "". Blanks around names and values are trimmed and text after " ;" is cut. For
// a repeated key the last value wins: dx reads 1.
TEST(SettingsFile, HandEditedFilesAreReadLeniently) {
  const std::string text =
      "; notes\r\n"
      "# more notes\r\n"
      "orphan=1\r\n"
      "  [ 小树苗数学 ]  \r\n"
      "  sj = 1   \r\n"
      "this line has no equals sign\r\n"
      "jgs=100 ; the largest result\r\n"
      "xms=\"5\"\r\n"
      "dx=0\r\n"
      "dx=1\r\n"
      "[unclosed\r\n"
      "k=\\x4e2d\\101\\z\r\n"
      "=empty name\r\n"
      "[]\r\n"
      "big=\\x7fffffffffffffffffff\\77777777777 end";
  const SettingsEntries expected = {{{"", "orphan"}, "1"},
                                    {{"小树苗数学", "sj"}, "1"},
                                    {{"小树苗数学", "jgs"}, "100"},
                                    {{"小树苗数学", "xms"}, "5"},
                                    {{"小树苗数学", "dx"}, "1"},
                                    {{"unclosed", "k"}, "中Az"},
                                    {{"unclosed", ""}, "empty name"},
                                    {{"", "big"}, "\xEF\xBF\xBD\xEF\xBF\xBD end"}};
  EXPECT_EQ(ParseSettingsText(text), expected);
}

// A file saved by hand in a Windows editor of a Chinese system: GBK, CR LF, perhaps with a
// byte order mark when saved as UTF-8.
TEST(SettingsFile, AFileThatIsNotUtf8IsReadAsGbk) {
  const struct {
    const char* name;
    std::string bytes;
    bool gbk;
  } cases[] = {
      {"GBK",
       "[\xD0\xA1\xCA\xF7\xC3\xE7\xCA\xFD\xD1\xA7]\r\n"
       "\xD4\xDA\xC6\xF4\xB6\xAF\xCA\xB1\xCF\xD4\xCA\xBE\xCC\xE1\xCA\xBE=0\r\nuserln=\xD5\xC5\xC8\xFD\r\n",
       true},
      {"UTF-8", "[小树苗数学]\r\n在启动时显示提示=0\r\nuserln=张三\r\n", false},
      {"UTF-8 with a byte order mark", "\xEF\xBB\xBF[小树苗数学]\r\n在启动时显示提示=0\r\nuserln=张三\r\n", false},
      // UTF-8 with one damaged line: the good lines stay as they are.
      {"damaged UTF-8", "[小树苗数学]\r\n在启动时显示提示=0\r\nuserln=张三\r\nsj=\xFF\xFE\r\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag starts opposite to the expected answer, so the check below fails unless
    // SettingsFileText writes it.
    bool gbk = !c.gbk;
    // A byte order mark is dropped. A file with one bad UTF-8 line is reported as GBK, yet its
    // valid UTF-8 lines still give the same names and values.
    const SettingsEntries entries = ParseSettingsText(SettingsFileText(c.bytes, &gbk));
    EXPECT_EQ(gbk, c.gbk);
    EXPECT_EQ(entries.at({"小树苗数学", "在启动时显示提示"}), "0");
    EXPECT_EQ(entries.at({"小树苗数学", "userln"}), "张三");
  }
}

}  // namespace
}  // namespace common
