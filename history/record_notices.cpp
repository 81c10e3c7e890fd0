// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/record_notices.h"

namespace history {

using common::Buttons;
using common::Icon;

void TellRecordingNotice(common::View& view, HistoryStore& store) {
  const std::string notice = store.TakeRecordingNotice();
  // An empty notice means nothing happened to the record, and then no box appears.
  if (!notice.empty()) view.MessageBox(notice, Icon::Exclamation, Buttons::Ok, kRecordsTitle);
}

void CloseHistory(common::View& view, HistoryStore& store) {
  // Close runs whatever it returns; only a non-empty text about lost records opens a box.
  const std::string lost = store.Close();
  if (!lost.empty()) view.MessageBox(lost, Icon::Exclamation, Buttons::Ok, kRecordsTitle);
}

}  // namespace history
