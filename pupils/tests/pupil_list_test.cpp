// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupils/pupil_list.h"

#include <gtest/gtest.h>

#include <string>

namespace pupils {
namespace {

// Family extends FirstPupilOnly with pupils 2 and 3; nextId 4 is one past the highest id, and last
// 2 marks 小明 as the pupil chosen last. Pupil 3 has an empty class, which the class rules allow.
PupilList Family() {
  PupilList list = FirstPupilOnly();
  list.pupils.push_back({2, "小明", "一年级二班", "panda"});
  list.pupils.push_back({3, "小红", "", "rabbit"});
  list.nextId = 4;
  list.last = 2;
  return list;
}

TEST(PupilNames, RefusesWhatCannotBeANameWithAClearReason) {
  const PupilList list = Family();
  std::string twoHundred;
  // Two hundred three-byte characters. The twelve- and thirteen-character cases below show that
  // the limit counts characters, not bytes: twelve CJK characters are 36 bytes and still pass.
  for (int i = 0; i < 200; ++i) twoHundred += "学";
  const struct {
    std::string name;
    std::string reasonHas;
  } cases[] = {
      {"", "请输入"},
      {" 小刚", "前后不能有空格"},
      {"小刚 ", "前后不能有空格"},
      {"\xE3\x80\x80小刚", "前后不能有空格"},  // an ideographic blank
      {"小\t刚", "控制字符"},
      {"小\n刚", "控制字符"},
      {"小\x7F刚", "控制字符"},
      {"小刚😀", "不能保存的字符"},
      {"\xEA\xB0\x80\xEB\x82\x98", "不能保存的字符"},  // Hangul: not in GBK
      {twoHundred, "最多12个字"},
      {"一二三四五六七八九十百千", ""},  // twelve: allowed
      {"一二三四五六七八九十百千万", "最多12个字"},
      {"小明", "已经有一位叫“小明”的学生了"},
      {"Tom Lee", ""},
      {"小刚", ""},
  };
  for (const auto& c : cases) {
    // The third argument is the id of the pupil being named. No pupil in Family has id 0, so 小明
    // clashes with pupil 2 here, while the call with 2 at the end passes.
    const std::string why = CheckName(list, c.name, 0);
    // An empty expected reason means the name must be accepted. Otherwise the message only has to
    // contain the fragment, so its wording may grow without breaking the test.
    if (c.reasonHas.empty()) {
      EXPECT_EQ(why, "") << c.name;
    } else {
      EXPECT_NE(why.find(c.reasonHas), std::string::npos) << c.name << ": " << why;
    }
  }
  // A pupil keeps their own name when renamed.
  EXPECT_EQ(CheckName(list, "小明", 2), "");
}

TEST(PupilNames, ClassMayBeEmptyButFollowsTheRulesOfText) {
  EXPECT_EQ(CheckClassName(""), "");
  EXPECT_EQ(CheckClassName("一年级二班"), "");
  EXPECT_NE(CheckClassName(" 一年级"), "");
  EXPECT_NE(CheckClassName("一年级\r二班"), "");
  EXPECT_NE(CheckClassName("一二三四五六七八九十百千万"), "");
}

TEST(PupilFile, ReadsBackWhatItWrites) {
  const PupilList list = Family();
  // A full round trip: the formatted text must parse back into an equal list.
  const auto back = ParsePupilList(FormatPupilList(list));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->pupils.size(), 3u);
  // The first pupil comes back nameless. The damaged-text cases show that only a second or later
  // pupil is refused without a name.
  EXPECT_EQ(back->pupils[0].name, "");
  EXPECT_EQ(back->pupils[1].name, "小明");
  EXPECT_EQ(back->pupils[1].className, "一年级二班");
  EXPECT_EQ(back->pupils[1].picture, "panda");
  EXPECT_EQ(back->nextId, 4);
  // Last() resolves the stored last id 2 to the pupil 小明.
  EXPECT_EQ(back->Last().name, "小明");
}

TEST(PupilFile, DamagedTextsDoNotRead) {
  const std::string good = FormatPupilList(Family());
  // A minimal valid file written by hand, so each case below damages exactly one thing.
  const std::string head = std::string(kPupilFileTag) + "\t1\r\nnext\t4\r\nlast\t1\r\n";
  const std::string first = "pupil\t1\tsapling\t\t\r\n";
  const std::string cases[] = {
      "",
      "garbage",
      std::string(kPupilFileTag) + "\t2\r\n" + good.substr(good.find('\n') + 1),  // a later version
      head,                                                                       // no first pupil
      head + first + "pupil\t2\tpanda\t小明\t\r\npupil\t2\tfish\t小红\t\r\n",     // an id twice
      head + first + "pupil\t2\tpanda\t小明\t\r\npupil\t3\tfish\t小明\t\r\n",     // a name twice
      head + first + "pupil\t5\tpanda\t小明\t\r\n",                               // an id not below next
      head + first + "pupil\t2\tpanda\t\t\r\n",                                   // a second pupil without a name
      head + first + "pupil\t2\tdragon\t小明\t\r\n",                              // an unknown picture
      head + first + "pupil\t2\tpanda\t 小明\t\r\n",                              // a name the list refuses
      head + first + "pupil\tx\tpanda\t小明\t\r\n",
      head + first + "pupil\t2\tpanda\t小明\r\n",  // a field missing
      head + first + "owner\t2\r\n",               // an unknown line
  };
  // Every damaged text must be refused as a whole rather than partly read.
  for (const std::string& text : cases) EXPECT_FALSE(ParsePupilList(text)) << text;
  // The control case: the unchanged text parses, so the refusals above are not caused by a broken
  // formatter.
  EXPECT_TRUE(ParsePupilList(good));
}

TEST(PupilFile, ALastPupilNoLongerListedFallsBackToTheFirst) {
  PupilList list = Family();
  // The last pupil is set to id 3 and pupil 3 is then removed, so the stored last id points at
  // nobody.
  list.last = 3;
  list.pupils.pop_back();
  const auto back = ParsePupilList(FormatPupilList(list));
  ASSERT_TRUE(back);
  // Parsing does not fail here; Last() falls back to kFirstPupil.
  EXPECT_EQ(back->Last().id, kFirstPupil);
}

TEST(PupilPictures, EveryPictureHasItsFileAndUnknownOnesTakeTheFirst) {
  // Each picture's file name is formed as "pupil_<id>.png".
  for (const PupilPicture& p : kPictures) EXPECT_EQ(PictureFile(p.id), std::string("pupil_") + p.id + ".png");
  // An unknown picture id takes the file of the first picture.
  EXPECT_EQ(PictureFile("dragon"), "pupil_sapling.png");
  // A default Pupil has no name, so it is shown with the nameless caption.
  EXPECT_EQ(ShownName(Pupil{}), kNamelessCaption);
}

}  // namespace
}  // namespace pupils
