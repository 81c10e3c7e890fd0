// SPDX-License-Identifier: GPL-3.0-or-later
#include "game24/game24_form.h"

#include <cstdio>
#include <utility>

#include "game24/form1_design.h"
#include "history/record_notices.h"
#include "history/store.h"

namespace game24 {

namespace {

using Screen = Game24Form::Screen;

// What the window offers on each screen. The phase button's caption and tooltip (nullptr:
// left as they are) and whether it takes a click; whether the four cards and the seven
// buttons after them (operators, "无解", "＝", "重做") do; whether the cards lie face down,
// the card back without a value (otherwise left as they are).
struct Offers {
  const char* command;
  const char* commandTip;
  bool commandOn;
  bool cards;
  bool operators;
  bool faceDown;
};

constexpr std::pair<Screen, Offers> kScreens[] = {
    {Screen::Start, {nullptr, nullptr, true, true, false, true}},
    {Screen::Shuffling, {"翻牌", "单击此按钮翻出新的四张牌", true, true, false, true}},
    // The phase button waits five seconds for Timer3.
    {Screen::Solving, {"告诉我答案!", "单击此按钮显示正确答案,但不能算您回答的", false, true, true, false}},
    {Screen::Resolved, {"洗牌", "单击此按钮重新洗出新的四张牌", true, false, false, false}},
    // The tooltip stays that of the phase the clock ran out in.
    {Screen::GameOver, {"重新开始游戏", nullptr, true, false, false, false}},
};

constexpr const char* kPrompt = "请计算:";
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
  if (control == ctl::kPhaseButton)
    AdvancePhase();
  else if (control == ctl::kButtons)
    ClickButton(index);
}

void Game24Form::OnTimer(const std::string& name) {
  if (name == timer::kClock)
    TickClock();
  else if (name == timer::kFlip)
    FlipTimer();
  else if (name == timer::kRelease)
    ReleaseTimer();
}

// The buttons first, the phase button last: a focused button that is disabled passes the
// focus on along the tab order, which reaches the phase button only when it is enabled then.
void Game24Form::ShowScreen(Screen screen) {
  Offers o{};
  for (const auto& [row, offers] : kScreens) {
    if (row == screen) o = offers;
  }
  if (o.command) view_.SetText(w_(ctl::kPhaseButton), o.command);
  if (o.commandTip) view_.SetToolTip(w_(ctl::kPhaseButton), o.commandTip);
  for (int p = button::kFirstCard; p <= button::kLastCard; ++p) {
    view_.SetEnabled(w_(ctl::kButtons, p), o.cards);
    if (!o.faceDown) continue;
    view_.SetPicture(w_(ctl::kButtons, p), kCardBack);
    view_.SetText(w_(ctl::kButtons, p), "");
  }
  SetButtonsEnabled(button::kFirstOperator, button::kLast, o.operators);
  view_.SetEnabled(w_(ctl::kPhaseButton), o.commandOn);
}

void Game24Form::SetButtonsEnabled(int from, int to, bool on) {
  for (int i = from; i <= to; ++i) view_.SetEnabled(w_(ctl::kButtons, i), on);
}

void Game24Form::SetOperatorFonts() {
  for (int i = button::kFirstOperator; i <= button::kLast; ++i)
    view_.SetFont(w_(ctl::kButtons, i), {"黑体", 20, false});
  // "无解" and "重做" have two characters each: a smaller size.
  view_.SetFont(w_(ctl::kButtons, button::kNoSolution), {"黑体", 14, false});
  view_.SetFont(w_(ctl::kButtons, button::kRedo), {"黑体", 14, false});
}

void Game24Form::LoadWindow() {
  random_.Reseed();
  state_.correctCount = 0;
  state_.answeredCount = 0;
  state_.revealedCount = 0;
  view_.SetVisible(w_(ctl::kClock), false);
  view_.SetVisible(w_(ctl::kClockCaption), false);
  ShowScreen(Screen::Start);
  state_.phase = Phase::Waiting;
  view_.SetText(w_(ctl::kTally), "二十四点游戏");
  view_.SetText(w_(ctl::kText), kInstructions);
  SetOperatorFonts();
}

void Game24Form::AdvancePhase() {
  if (state_.phase == Phase::Waiting) StartGame();
  int next = static_cast<int>(state_.phase) + 1;
  if (next == 4) next = static_cast<int>(Phase::Shuffling);
  state_.phase = static_cast<Phase>(next);
  switch (state_.phase) {
    case Phase::Shuffling: ShuffleCards(); break;
    case Phase::Solving: DealCards(); break;
    case Phase::Resolved: RevealAnswers(); break;
    case Phase::Waiting: break;
  }
}

void Game24Form::ShuffleCards() {
  ShowScreen(Screen::Shuffling);
  view_.SetText(w_(ctl::kResultLine), "");
  view_.SetFont(w_(ctl::kText), {"宋体", 35, false});
  view_.SetForeColour(w_(ctl::kText), common::kPink);
  view_.SetText(w_(ctl::kText), "正在洗牌,请稍候");
  view_.SetTimer(w_.name(), timer::kFlip, 1000);
}

void Game24Form::FlipTimer() {
  // A click on "翻牌" may have dealt already; the deal stops this timer, and a flip that
  // finds another phase (the game ended meanwhile) does nothing.
  if (state_.phase == Phase::Shuffling) AdvancePhase();
  view_.SetTimer(w_.name(), timer::kFlip, 0);
}

void Game24Form::DealCards() {
  view_.SetTimer(w_.name(), timer::kFlip, 0);
  ShowScreen(Screen::Solving);
  view_.SetTimer(w_.name(), timer::kRelease, 5000);
  for (int p = button::kFirstCard; p <= button::kLastCard; ++p) view_.SetPicture(w_(ctl::kButtons, p), "");
  view_.SetFont(w_(ctl::kText), {"宋体", 40, false});
  view_.SetForeColour(w_(ctl::kText), common::kBlue);
  view_.SetText(w_(ctl::kText), kPrompt);
  view_.SetText(w_(ctl::kResultLine), "");
  view_.SetText(w_(ctl::kTally), "");
  SetOperatorFonts();
  for (int p = button::kFirstCard; p <= button::kLastCard; ++p) {
    const int value = random_.Whole(13);
    state_.cards[p] = value;
    view_.SetFont(w_(ctl::kButtons, p), {"黑体", 60, false});
    view_.SetText(w_(ctl::kButtons, p), std::to_string(value));
  }
}

void Game24Form::ReleaseTimer() {
  view_.SetEnabled(w_(ctl::kPhaseButton), true);
  view_.SetTimer(w_.name(), timer::kRelease, 0);
}

void Game24Form::ClickButton(int index) {
  if (index < 0 || index > button::kLast) return;
  // A card without a caption (before a deal) adds nothing; the text is left alone so that
  // the instructions keep their scroll position.
  const std::string caption = view_.Text(w_(ctl::kButtons, index));
  if (!caption.empty()) view_.SetText(w_(ctl::kText), view_.Text(w_(ctl::kText)) + caption);
  if (state_.phase == Phase::Solving || state_.phase == Phase::Resolved) {
    // Every button counts once per entry, and the phase button waits for the entry's end.
    view_.SetEnabled(w_(ctl::kButtons, index), false);
    view_.SetEnabled(w_(ctl::kPhaseButton), false);
  }
  if (index == button::kEquals) CheckAnswer();
  if (index == button::kRedo) {
    view_.SetText(w_(ctl::kText), kPrompt);
    SetButtonsEnabled(button::kFirstCard, button::kLast, true);
    view_.SetEnabled(w_(ctl::kPhaseButton), true);
  }
}

void Game24Form::ShowSolutions(const SolutionTexts& texts) {
  view_.SetText(w_(ctl::kResultLine), texts.resultLine);
  view_.SetText(w_(ctl::kText), texts.shown);
}

void Game24Form::CheckAnswer() {
  state_.phase = Phase::Resolved;
  // Released before "＝" is disabled, so that the focus passes from "＝" to the phase button.
  view_.SetEnabled(w_(ctl::kPhaseButton), true);
  ShowScreen(Screen::Resolved);

  // The entry line is the prompt, the clicked captions and the final "＝"; the step is
  // judged by its presence in the solutions shown with the judgement.
  const Judgement judgement = JudgeAnswer(state_.cards, view_.Text(w_(ctl::kText)));
  state_.entry = judgement.entry;
  view_.SetFont(w_(ctl::kText), {"宋体", 11, false});
  view_.SetForeColour(w_(ctl::kText), common::kBlue);
  ShowSolutions(judgement.texts);
  if (judgement.correct) ++state_.correctCount;
  ++state_.answeredCount;
}

void Game24Form::RevealAnswers() {
  ShowScreen(Screen::Resolved);
  view_.SetText(w_(ctl::kResultLine), "");
  view_.SetFont(w_(ctl::kText), {"宋体", 11, false});
  view_.SetForeColour(w_(ctl::kText), common::kSysButtonText);
  view_.SetText(w_(ctl::kText), "");
  ShowSolutions(DescribeSolutions(SearchSolutions(state_.cards), "此牌无解!请重新洗牌!"));
  // Counted as answered but not correct: one wrong answer in the tally (the history keeps
  // it apart as unanswered).
  ++state_.answeredCount;
  ++state_.revealedCount;
}

void Game24Form::StartGame() {
  state_.minutesLeft = kGameMinutes;
  state_.secondsLeft = 1;
  view_.SetTimer(w_.name(), timer::kClock, 1000);
  view_.SetVisible(w_(ctl::kClock), true);
  view_.SetVisible(w_(ctl::kClockCaption), true);
  state_.answeredCount = 0;
  state_.correctCount = 0;
  state_.revealedCount = 0;
}

void Game24Form::TickClock() {
  if (--state_.secondsLeft < 0) {
    state_.secondsLeft = 59;
    --state_.minutesLeft;
  }
  view_.SetText(w_(ctl::kClock), ClockText(state_.minutesLeft, state_.secondsLeft));
  state_.wrongCount = state_.answeredCount - state_.correctCount;
  view_.SetText(w_(ctl::kTally), TallyText(state_.correctCount, state_.wrongCount, state_.answeredCount));
  if (state_.minutesLeft == 0 && state_.secondsLeft == 0) EndGame();
}

void Game24Form::EndGame() {
  view_.SetTimer(w_.name(), timer::kClock, 0);
  // The phase button may be held by an entry or by the wait after a deal; a finished game
  // must always be restartable.
  ShowScreen(Screen::GameOver);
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
    text =
        "时间到!您这次共完成" + A + "道题。正确" + R + "道，错误" + W + "道。您这次的成绩一般,希望您下次出好的成绩！";
  }
  view_.SetForeColour(w_(ctl::kText), colour);
  common::Font font = view_.GetFont(w_(ctl::kText));
  font.size = 20;
  view_.SetFont(w_(ctl::kText), font);
  view_.SetText(w_(ctl::kText), text);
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

common::WindowFactory Form1Factory(common::Random& random, history::HistoryStore* history,
                                   const std::string& pupilName) {
  return {[pupilName] { return Form1Design(pupilName); },
          [&random, history](common::View& view) -> std::unique_ptr<common::FormLogic> {
            return std::make_unique<Game24Form>(view, random, history);
          }};
}

}  // namespace game24
