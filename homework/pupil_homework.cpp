// SPDX-License-Identifier: GPL-3.0-or-later
#include "homework/pupil_homework.h"

#include "common/textfile.h"

namespace homework {

namespace {

constexpr const char* kMissing = "找不到这个文件。";
constexpr const char* kUnreadable = "这个文件读不出来。";
constexpr const char* kTooLarge = "文件太大，不是小树苗数学写的作业文件。";
constexpr const char* kBringIt = "，请把这个文件交给老师。";

// Everything after the last '/'; a path with none is returned whole, and one ending in '/' gives
// "".
std::string FileName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

ReadResult<Assignment> OpenAssignment(const std::string& path, const std::vector<std::string>& knownKinds) {
  // The read stops at kMaxFileBytes, so the status can report an oversized file before any
  // parsing.
  const common::LimitedRead file = common::ReadFileLimited(path, static_cast<long long>(kMaxFileBytes));
  switch (file.status) {
    case common::ReadStatus::Ok: return ReadAssignment(file.bytes, knownKinds);
    case common::ReadStatus::Missing: return {std::nullopt, kMissing};
    case common::ReadStatus::TooBig: return {std::nullopt, kTooLarge};
    // Failed, and any status not listed above, end up as the unreadable-file message.
    case common::ReadStatus::Failed: break;
  }
  return {std::nullopt, kUnreadable};
}

std::string CannotOpenText(const std::string& path, const std::string& why) {
  return "打不开作业“" + FileName(path) + "”：" + why;
}

std::vector<AnsweredItem> ItemsOf(const std::vector<history::AnsweredQuestion>& answers) {
  std::vector<AnsweredItem> items;
  items.reserve(answers.size());
  for (const history::AnsweredQuestion& q : answers) {
    // Every negative time becomes -1, the single value the result file uses for "not measured".
    items.push_back({q.question, q.answer, q.rightAnswer, q.right, q.millis < 0 ? -1 : q.millis});
  }
  return items;
}

Delivery DeliverHandIn(const Assignment& a, const HandIn& h, const std::string& documentsFolder,
                       const std::function<bool(const std::string&)>& writable) {
  const HandInPlace place = ChooseHandInFolder(a, documentsFolder, writable);
  std::string error;
  Delivery d;
  std::string lead;
  if (place.resultFolder) {
    // The result folder is the teacher's: made by the school, never here.
    d.path = SaveHandIn(h, place.folder, &error, false);
    if (!d.path.empty()) {
      d.asAsked = true;
      d.message = "作业已交到老师的文件夹：" + d.path + "。";
      return d;
    }
    lead = "写到老师的文件夹时出错（" + error + "），作业结果已改存在";
  } else if (!a.resultFolder.empty()) {
    // The assignment named a folder, but ChooseHandInFolder did not pick it.
    lead = "老师的文件夹现在用不了，作业结果已保存在";
  } else {
    lead = "作业结果已保存在";
  }
  // An empty Assignment has no result folder, so this asks for the documents-side folder with the
  // same writable test.
  const std::string documents = ChooseHandInFolder(Assignment{}, documentsFolder, writable).folder;
  d.path = SaveHandIn(h, documents, &error);
  // If the fallback fails too, the message asks the pupil to tell the teacher; asAsked stays false
  // on this path.
  d.message = d.path.empty() ? "作业结果没能保存（" + error + "），请告诉老师。" : lead + d.path + kBringIt;
  return d;
}

}  // namespace homework
