// SPDX-License-Identifier: GPL-3.0-or-later
// The pupil's side of homework files: an assignment file opened or refused in one sentence,
// a result handed in where the teacher asked, or into the documents folder when the teacher's
// folder cannot take it, also when it goes away on the way.
#include "homework/pupil_homework.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/paths.h"
#include "common/testing/temp_folder.h"
#include "common/textfile.h"

namespace homework {
namespace {

namespace fs = std::filesystem;

// The kinds OpenAssignment accepts.
const std::vector<std::string> kKinds = {"add20", "times"};

// Only the result folder varies between uses.
Assignment Homework(const std::string& resultFolder) {
  Assignment a;
  a.id = "0123456789abcdef0123456789abcdef";
  a.title = "第3周口算作业";
  a.kind = "add20";
  a.target = 2;
  a.resultFolder = resultFolder;
  return a;
}

// Built through ItemsOf and MakeHandIn. endedAt 18:00:20 gives each expected file name its 180020
// ending.
HandIn Result() {
  FinishedHomework done;
  done.pupilName = "小明";
  done.pupilClass = "一年级二班";
  done.startedAt = "2026-12-14 18:00:00";
  done.endedAt = "2026-12-14 18:00:20";
  done.elapsedSeconds = 20;
  done.items = ItemsOf({{"7+8=", "15", "15", true, "", 2300}, {"9+6=", "14", "15", false}});
  done.programVersion = "6.0.1";
  return MakeHandIn(Homework(""), done, "fedcba9876543210fedcba9876543210");
}

// The second item has no time, so ItemsOf stores -1 for it; the first keeps 2300 ms.
TEST(ItemsOf, KeepsEachAnswerWithItsTimeOrNone) {
  EXPECT_EQ(Result().items,
            (std::vector<AnsweredItem>{{"7+8=", "15", "15", true, 2300}, {"9+6=", "14", "15", false, -1}}));
}

TEST(OpenAssignment, ReadsAGoodFileAndSaysWhyAnotherCannotBeOpened) {
  common::testing::TempFolder temp("open_assignment");
  const auto file = [&temp](const std::string& name, const std::string& bytes) {
    std::ofstream(temp.File(name), std::ios::binary) << bytes;
    return temp.File(name);
  };
  // A missing file and a folder both get the not-found sentence. Format and version alone are
  // refused at id, and PNG bytes are not an assignment. Success means an empty error together with
  // a value.
  const struct {
    std::string path;
    std::string error;
  } cases[] = {
      {file("好.xsmzy", WriteAssignment(Homework("/srv/作业"))), ""},
      {temp.File("没有.xsmzy"), "找不到这个文件。"},
      {temp.Path(), "找不到这个文件。"},
      {file("坏.xsmzy", "{\"format\": \"xiaoshumiao-assignment\", \"version\": 1}"), "文件已损坏（id）。"},
      {file("图.xsmzy", "\x89PNG"), "这不是小树苗数学的作业文件。"},
      {file("大.xsmzy", std::string(kMaxFileBytes + 1, ' ')), "文件太大，不是小树苗数学写的作业文件。"},
  };
  for (const auto& c : cases) {
    const ReadResult<Assignment> r = OpenAssignment(c.path, kKinds);
    EXPECT_EQ(r.error, c.error) << c.path;
    EXPECT_EQ(r.value.has_value(), c.error.empty()) << c.path;
  }
  EXPECT_EQ(OpenAssignment(temp.File("好.xsmzy"), kKinds).value, Homework("/srv/作业"));
  // Only the file name, not its folder, goes into the sentence.
  EXPECT_EQ(CannotOpenText("/home/小明/坏.xsmzy", "文件已损坏（id）。"), "打不开作业“坏.xsmzy”：文件已损坏（id）。");
}

// The file handed in holds the result, whole, wherever it went; the pupil is told where.
TEST(DeliverHandIn, GoesWhereTheTeacherAskedOrIntoTheDocumentsFolder) {
  common::testing::TempFolder temp("deliver_hand_in");
  const std::string shared = temp.File("共享");
  const std::string documents = temp.File("文档");
  // The fallback is documents/小树苗作业, under the same file name as in the teacher's folder.
  const std::string kept = documents + "/小树苗作业/第3周口算作业-一年级二班-小明-20261214-180020.xsmjg";
  const std::string handedIn = shared + "/第3周口算作业-一年级二班-小明-20261214-180020.xsmjg";
  const auto writable = [](const std::string& folder) { return common::FolderWritable(folder); };
  // The shared folder was there when it was looked at and went before the file was written.
  const auto vanishing = [&](const std::string& folder) {
    // The check still reports the folder as there, then removes it, so the write that follows
    // finds no folder.
    const bool there = common::FolderWritable(folder);
    if (folder == shared) fs::remove_all(shared);
    return there;
  };
  const struct {
    std::string why;
    std::string resultFolder;
    std::function<bool(const std::string&)> writable;
    std::string path;
    std::string message;
  } cases[] = {
      {"the teacher's folder", shared, writable, handedIn, "作业已交到老师的文件夹：" + handedIn + "。"},
      {"no folder asked for", "", writable, kept, "作业结果已保存在" + kept + "，请把这个文件交给老师。"},
      {"the folder is not there", temp.File("没有"), writable, kept,
       "老师的文件夹现在用不了，作业结果已保存在" + kept + "，请把这个文件交给老师。"},
      {"the folder went on the way", shared, vanishing, kept,
       "写到老师的文件夹时出错（文件或文件夹不存在），作业结果已改存在" + kept + "，请把这个文件交给老师。"},
  };
  // Each case starts without a documents folder and with the shared folder present. The handed-in
  // file is removed afterwards, so no case meets another's file or gets a -2 name.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    fs::remove_all(documents);
    fs::create_directories(shared);
    const Delivery d = DeliverHandIn(Homework(c.resultFolder), Result(), documents, c.writable);
    EXPECT_EQ(d.path, c.path);
    EXPECT_EQ(d.message, c.message);
    EXPECT_EQ(d.asAsked, c.path == handedIn);
    const ReadResult<HandIn> back = ReadHandIn(common::ReadFileBytes(d.path).value_or(""));
    ASSERT_TRUE(back.value) << back.error;
    EXPECT_EQ(*back.value, Result());
    // After the vanished case, shared must stay gone: delivery does not make the teacher's folder
    // again.
    EXPECT_EQ(fs::exists(shared), c.path == handedIn || c.resultFolder != shared) << "a vanished folder made anew";
    if (c.path == handedIn) fs::remove(handedIn);
  }
}

TEST(DeliverHandIn, SaysSoWhenNoFolderTakesTheResult) {
  common::testing::TempFolder temp("deliver_hand_in");
  // Documents is a plain file, so the fallback folder cannot be made and the path is empty. rfind
  // at 0 checks the start of the message.
  std::ofstream(temp.File("文档")) << "a file, not a folder";
  const Delivery d = DeliverHandIn(Homework(""), Result(), temp.File("文档"), common::FolderWritable);
  EXPECT_EQ(d.path, "");
  EXPECT_EQ(d.message.rfind("作业结果没能保存（", 0), 0u) << d.message;
}

}  // namespace
}  // namespace homework
