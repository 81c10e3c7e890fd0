// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/drill/wrong_answer_log.h"

#include "common/gbk.h"

namespace drill {
namespace {

// Replaces each ASCII double quote with the full-width ＂ and drops each line feed, keeping CR, so
// no text can end its record early or add a line. The result is still UTF-8, and Append keeps this
// cleaned form in memory.
std::string Clean(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    if (ch == '"')
      out += "＂";
    else if (ch != '\n')
      out += ch;
  }
  return out;
}

}  // namespace

// Cleans the text, converts it to GBK and puts it between quotes, followed by CR LF. For example,
// "3+4=0错！\r正确答案是:7" becomes a quote, its GBK bytes, a quote, then CR LF.
std::string WrongAnswerLog::RecordBytes(const std::string& text) {
  return "\"" + common::Utf8ToGbkReplacing(Clean(text)) + "\"\r\n";
}

// Takes each pair of quotes in turn as one record and skips whatever lies between pairs, such as
// the CR LF. A lone quote with no partner ends the scan, so an unfinished last record is dropped.
std::vector<std::string> WrongAnswerLog::ParseRecords(const std::string& bytes) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (true) {
    size_t open = bytes.find('"', pos);
    if (open == std::string::npos) break;
    size_t close = bytes.find('"', open + 1);
    if (close == std::string::npos) break;
    out.push_back(common::GbkToUtf8(bytes.substr(open + 1, close - open - 1)));
    pos = close + 1;
  }
  return out;
}

// Close comes first, so the writer is shut before the file is replaced. When a link is found, the
// || stops before ReplaceFile and Open, so the file is never touched. A Reset that succeeds clears
// writeFailed_.
void WrongAnswerLog::Reset() {
  Close();
  kept_.clear();
  linkRefused_ = common::WriteRefusal(path_) == common::kLinkRefused;
  writeFailed_ = linkRefused_ || !common::ReplaceFile(path_, "", common::Sync::No) ||
                 !writer_.Open(path_, common::TextFileWriter::Mode::Append, common::Sync::No);
}

std::string WrongAnswerLog::LinkRefusedText() const {
  return "错题记录文件“" + path_ +
         "”是一个链接，为了不改写它所指的文件，程序没有动它。本次练习做错的题不写进文件，练习结束后仍然可以查看。";
}

void WrongAnswerLog::Append(const std::string& text) {
  // The text is kept in memory before any write, so the review still has it when the file fails.
  // Once set, writeFailed_ stays set until the next Reset.
  kept_.push_back(Clean(text));
  if (!writer_.IsOpen() || !writer_.WriteBytes(RecordBytes(text))) writeFailed_ = true;
}

void WrongAnswerLog::Close() {
  if (writer_.IsOpen() && !writer_.Close()) writeFailed_ = true;
  reading_ = false;
  records_.clear();
  next_ = 0;
}

void WrongAnswerLog::OpenForReading() {
  Close();
  // Starts from the records kept in memory. The file's records replace them only when no write
  // failed and the file could be read back.
  records_ = kept_;
  if (!writeFailed_) {
    if (auto bytes = common::ReadFileBytes(path_)) records_ = ParseRecords(*bytes);
  }
  next_ = 0;
  reading_ = true;
}

std::string WrongAnswerLog::ReadNext() {
  if (AtEnd()) return "";
  return records_[next_++];
}

}  // namespace drill
