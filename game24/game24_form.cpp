#include "game24/game24_form.h"

#include <cstdio>

#include "game24/form1_design.h"
#include "mathdrill/history/record_notices.h"
#include "mathdrill/history/store.h"

namespace game24 {

namespace {

constexpr const char* kPrompt = "请计算:";
constexpr int kEqualsButton = 9;
constexpr int kRedoButton = 10;
constexpr int kLastButton = 10;
constexpr int kGameMinutes = 5;

const char* const kInstructions =
    "    欢迎使用晨晖工作室为您制作的二十四点数学游戏！请单击“开始游戏”按钮开始游戏。祝您玩得开心！"
    "                      "
    "使用方法：当您进入游戏并翻牌后，可见四个数，如 6、4、7、7”，这时您只要将运算方法的第一步让电脑检测，"
    "具体做法是：单击牌4、单击符号×、单击牌6、最后单击符号=，电脑即刻判断您这道题的正误，并统计成绩。"
    "有的题目的第一步有多种答案，您只要将其中第一步告诉电脑，电脑均可正确判断。"
    "象这道题，也可键入“7+7”或“7÷7”等都是正确的。如果确定不能算出24，您可单击“无解”、再单击符号“=”，"
    "如果答案真的是无解，电脑就会为您统计正确数。在选牌或选符号时，若错选，在未单击符号“=”时，"
    "可单击“重来”按钮重新答题。如果您不想答题，只想看答案，请单击“告诉我答案”按钮，电脑会统计一次错误数。"
    "在时间结束时，电脑会根据您的成绩进行多个等级的评判。最后再次祝您游戏玩得开心！";

}  // namespace

std::string ClockText(int minutes, int seconds) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
  return buf;
}

std::string TallyText(int correct, int wrong, int answered) {
  return "√" + std::to_string(correct) + "+×" + std::to_string(wrong) + "=★" + std::to_string(answered);
}

Game24Form::Game24Form(common::View& view, common::Random& random, history::HistoryStore* history)
    : view_(view), random_(random), history_(history) {}

void Game24Form::OnClick(const std::string& control, int index) {
  if (control == "Command") AdvancePhase();
  else if (control == "cardc") ClickButton(index);
}

void Game24Form::OnTimer(const std::string& timer) {
  if (timer == "Timer1") TickClock();
  else if (timer == "Timer2") FlipTimer();
  else if (timer == "Timer3") ReleaseTimer();
}

void Game24Form::SetButtonsEnabled(int from, int to, bool on) {
  for (int i = from; i <= to; ++i) view_.SetEnabled(w_("cardc", i), on);
}

void Game24Form::SetOperatorFonts() {
  for (int i = 4; i <= kLastButton; ++i) view_.SetFont(w_("cardc", i), {"黑体", 20, false});
  // "无解" and "重做" have two characters each: a smaller size.
  view_.SetFont(w_("cardc", 8), {"黑体", 14, false});
  view_.SetFont(w_("cardc", kRedoButton), {"黑体", 14, false});
}

void Game24Form::LoadWindow() {
  random_.Reseed();
  state_.correctCount = 0;
  state_.answeredCount = 0;
  state_.revealedCount = 0;
  view_.SetVisible(w_("Label3"), false);
  view_.SetVisible(w_("Label4"), false);
  for (int p = 0; p < 4; ++p) {
    view_.SetEnabled(w_("cardc", p), true);
    view_.SetPicture(w_("cardc", p), kCardBack);
    view_.SetText(w_("cardc", p), "");
  }
  state_.phase = Phase::Waiting;
  view_.SetText(w_("Label2"), "二十四点游戏");
  view_.SetText(w_("Text1"), kInstructions);
  SetButtonsEnabled(4, kLastButton, false);
  SetOperatorFonts();
}

void Game24Form::AdvancePhase() {
  if (state_.phase == Phase::Waiting) StartGame();
  int next = static_cast<int>(state_.phase) + 1;
  if (next == 4) next = static_cast<int>(Phase::Shuffling);
  state_.phase = static_cast<Phase>(next);
  switch (state_.phase) {
    case Phase::Shuffling:
      view_.SetText(w_("Command"), "翻牌");
      view_.SetToolTip(w_("Command"), "单击此按钮翻出新的四张牌");
      ShuffleCards();
      break;
    case Phase::Solving:
      view_.SetText(w_("Command"), "告诉我答案!");
      view_.SetToolTip(w_("Command"), "单击此按钮显示正确答案,但不能算您回答的");
      DealCards();
      break;
    case Phase::Resolved:
      view_.SetText(w_("Command"), "洗牌");
      view_.SetToolTip(w_("Command"), "单击此按钮重新洗出新的四张牌");
      RevealAnswers();
      break;
    case Phase::Waiting:
      break;
  }
}

void Game24Form::ShuffleCards() {
  for (int p = 0; p < 4; ++p) {
    view_.SetEnabled(w_("cardc", p), true);
    view_.SetPicture(w_("cardc", p), kCardBack);
    view_.SetText(w_("cardc", p), "");
  }
  SetButtonsEnabled(4, kLastButton, false);
  view_.SetText(w_("Label1"), "");
  view_.SetFont(w_("Text1"), {"宋体", 35, false});
  view_.SetForeColour(w_("Text1"), common::kPink);
  view_.SetText(w_("Text1"), "正在洗牌,请稍候");
  view_.SetTimer(w_.name(), "Timer2", 1000);
}

void Game24Form::FlipTimer() {
  // A click on "翻牌" may have dealt already; the deal stops this timer, and a flip that
  // finds another phase (the game ended meanwhile) does nothing.
  if (state_.phase == Phase::Shuffling) AdvancePhase();
  view_.SetTimer(w_.name(), "Timer2", 0);
}

void Game24Form::DealCards() {
  view_.SetTimer(w_.name(), "Timer2", 0);
  view_.SetEnabled(w_("Command"), false);
  view_.SetTimer(w_.name(), "Timer3", 5000);
  for (int p = 0; p < 4; ++p) view_.SetPicture(w_("cardc", p), "");
  view_.SetFont(w_("Text1"), {"宋体", 40, false});
  view_.SetForeColour(w_("Text1"), common::kBlue);
  view_.SetText(w_("Text1"), kPrompt);
  view_.SetText(w_("Label1"), "");
  view_.SetText(w_("Label2"), "");
  SetButtonsEnabled(4, kLastButton, true);
  SetOperatorFonts();
  for (int p = 0; p < 4; ++p) {
    const int value = random_.Whole(13);
    state_.cards[p] = value;
    view_.SetEnabled(w_("cardc", p), true);
    view_.SetFont(w_("cardc", p), {"黑体", 60, false});
    view_.SetText(w_("cardc", p), std::to_string(value));
  }
}

void Game24Form::ReleaseTimer() {
  view_.SetEnabled(w_("Command"), true);
  view_.SetTimer(w_.name(), "Timer3", 0);
}

void Game24Form::ClickButton(int index) {
  if (index < 0 || index > kLastButton) return;
  // A card without a caption (before a deal) adds nothing; the text is left alone so that
  // the instructions keep their scroll position.
  const std::string caption = view_.Text(w_("cardc", index));
  if (!caption.empty()) view_.SetText(w_("Text1"), view_.Text(w_("Text1")) + caption);
  if (state_.phase == Phase::Solving || state_.phase == Phase::Resolved) {
    // Every button counts once per entry, and the phase button waits for the entry's end.
    view_.SetEnabled(w_("cardc", index), false);
    view_.SetEnabled(w_("Command"), false);
  }
  if (index == kEqualsButton) CheckAnswer();
  if (index == kRedoButton) {
    view_.SetText(w_("Text1"), kPrompt);
    SetButtonsEnabled(0, kLastButton, true);
    view_.SetEnabled(w_("Command"), true);
  }
}

void Game24Form::ShowSolutions(const SolutionTexts& texts) {
  view_.SetText(w_("Label1"), texts.resultLine);
  view_.SetText(w_("Text1"), texts.shown);
}

void Game24Form::CheckAnswer() {
  state_.phase = Phase::Resolved;
  view_.SetEnabled(w_("Command"), true);
  view_.SetText(w_("Command"), "洗牌");
  view_.SetToolTip(w_("Command"), "单击此按钮重新洗出新的四张牌");
  SetButtonsEnabled(0, kLastButton, false);

  // The entry line is the prompt, the clicked captions and the final "＝"; the step is
  // judged by its presence in the solutions shown with the judgement.
  const Judgement judgement = JudgeAnswer(state_.cards, view_.Text(w_("Text1")));
  state_.entry = judgement.entry;
  view_.SetFont(w_("Text1"), {"宋体", 11, false});
  view_.SetForeColour(w_("Text1"), common::kBlue);
  ShowSolutions(judgement.texts);
  if (judgement.correct) ++state_.correctCount;
  ++state_.answeredCount;
}

void Game24Form::RevealAnswers() {
  view_.SetText(w_("Label1"), "");
  view_.SetFont(w_("Text1"), {"宋体", 11, false});
  view_.SetForeColour(w_("Text1"), common::kSysButtonText);
  view_.SetText(w_("Text1"), "");
  ShowSolutions(DescribeSolutions(SearchSolutions(state_.cards), "此牌无解!请重新洗牌!"));
  // Counted as answered but not correct: one wrong answer in the tally (the history keeps
  // it apart as unanswered).
  ++state_.answeredCount;
  ++state_.revealedCount;
  SetButtonsEnabled(0, kLastButton, false);
}

void Game24Form::StartGame() {
  state_.minutesLeft = kGameMinutes;
  state_.secondsLeft = 1;
  view_.SetTimer(w_.name(), "Timer1", 1000);
  view_.SetVisible(w_("Label3"), true);
  view_.SetVisible(w_("Label4"), true);
  state_.answeredCount = 0;
  state_.correctCount = 0;
  state_.revealedCount = 0;
}

void Game24Form::TickClock() {
  if (--state_.secondsLeft < 0) {
    state_.secondsLeft = 59;
    --state_.minutesLeft;
  }
  view_.SetText(w_("Label3"), ClockText(state_.minutesLeft, state_.secondsLeft));
  state_.wrongCount = state_.answeredCount - state_.correctCount;
  view_.SetText(w_("Label2"), TallyText(state_.correctCount, state_.wrongCount, state_.answeredCount));
  if (state_.minutesLeft == 0 && state_.secondsLeft == 0) EndGame();
}

void Game24Form::EndGame() {
  view_.SetTimer(w_.name(), "Timer1", 0);
  SetButtonsEnabled(0, kLastButton, false);
  view_.SetText(w_("Command"), "重新开始游戏");
  // The phase button may be held by an entry or by the wait after a deal; a finished game
  // must always be restartable.
  view_.SetEnabled(w_("Command"), true);
  state_.phase = Phase::Waiting;
  RecordGame();

  const int a = state_.answeredCount, r = state_.correctCount, wrong = state_.wrongCount;
  const std::string A = std::to_string(a), R = std::to_string(r), W = std::to_string(wrong);
  common::Colour colour;
  std::string text;
  if (r <= 2 || a <= 5) {
    colour = common::kRed;
    text = "时间到!您这次共完成" + A + "道题。正确" + R + "道，错误" + W +
           "道。很遗憾,您这次的成绩不太理想,希望您下次出好的成绩！";
  } else if (r == a && a <= 10) {
    colour = common::kBlue;
    text = "时间到!恭喜您!这次您共完成" + A + "道题,全对!但时间上还慢了一些。希望您下次出更好的成绩！";
  } else if (r == a) {
    colour = common::kPink;
    text = "时间到!您太厉害了!这次您共完成" + A + "道题,全对!希望您下次再出更好的成绩！";
  } else {
    colour = common::kSysButtonText;
    text = "时间到!您这次共完成" + A + "道题。正确" + R + "道，错误" + W +
           "道。您这次的成绩一般,希望您下次出好的成绩！";
  }
  view_.SetForeColour(w_("Text1"), colour);
  common::Font font = view_.GetFont(w_("Text1"));
  font.size = 20;
  view_.SetFont(w_("Text1"), font);
  view_.SetText(w_("Text1"), text);
  if (history_) history::TellRecordingNotice(view_, *history_);
}

// A game still running when the window is closed is kept as ended by quitting.
bool Game24Form::OnQueryClose() {
  if (state_.phase != Phase::Waiting) RecordGame(true);
  return true;
}

// The game's right, wrong and revealed deals; it ran its five minutes, or until the window
// was closed.
void Game24Form::RecordGame(bool quit) {
  if (!history_) return;
  history::TimedGame game;
  game.right = state_.correctCount;
  game.unanswered = state_.revealedCount;
  game.wrong = state_.answeredCount - state_.correctCount - state_.revealedCount;
  game.durationSeconds = kGameMinutes * 60;
  // The clock starts a second above the game's length and the game ends at 00:00.
  if (quit) game.quitAfterSeconds = game.durationSeconds + 1 - (state_.minutesLeft * 60 + state_.secondsLeft);
  history_->RecordGame24(game);
}

common::WindowFactory Form1Factory(common::Random& random, history::HistoryStore* history) {
  return {Form1Design, [&random, history](common::View& view) -> std::unique_ptr<common::FormLogic> {
            return std::make_unique<Game24Form>(view, random, history);
          }};
}

}  // namespace game24
