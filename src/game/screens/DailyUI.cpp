/*
 * Drives the daily challenge's panel and its result view, which share DailyChallenge's static
 * state. Opening the panel reads the stored table and fills the labels; its play button only
 * raises a flag. The result view polls the game status each frame while a challenge is active, and
 * at the first game over after play it finishes the challenge and shows the code.
 */
#include "game/screens/DailyUI.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/core/Config.h"
#include "game/core/DailyChallenge.h"
#include "game/core/Data.h"
#include "game/core/LanguageConfig.h"

namespace swish {

namespace {

using L = LanguageConfig;

// A label the scene leaves unset is skipped.
void SetLabel(Label* label, std::string text) {
  if (label) label->SetText(std::move(text));
}

std::string_view ModeText(DailyMode mode) {
  return mode == DailyMode::Contest ? L::Pick(L::cn_daily_contest_text, L::en_daily_contest_text)
                                    : L::Pick(L::cn_daily_arcade_text, L::en_daily_arcade_text);
}

}  // namespace

// Buttons are told apart by object name, so renaming one in the scene disconnects it here; other
// names do nothing.
void DailyPanelUI::UIActive(GameObject& button) {
  const std::string& name = button.name();
  if (name == "DailyBtn") {
    // Filled before it is shown, so the panel never appears with the texts of an earlier opening.
    Fill();
    if (panel) panel->SetActive(true);
  } else if (name == "DailyCloseBtn") {
    if (panel) panel->SetActive(false);
  } else if (name == "DailyPlayBtn") {
    DailyChallenge::runRequested = true;
    engine().log().Info("daily: " + DailyChallenge::today +
                        "'s challenge is asked for; it plays as a run of its own");
  }
}

void DailyPanelUI::Fill() {
  const std::string& today = DailyChallenge::today;
  const auto day = DailyChallenge::DayNumber(today);
  // Read again at each opening, not cached; an unset path gives an empty table.
  const std::vector<DailyDay> days = DailyChallenge::tableFile.empty()
                                         ? std::vector<DailyDay>{}
                                         : DailyChallenge::ReadTable(DailyChallenge::tableFile);
  const DailyDay* played = DailyChallenge::Find(days, today);
  SetLabel(dateLabel, today);
  // When today gives no day number, the mode label keeps its old text.
  if (day) SetLabel(modeLabel, std::string(ModeText(DailyChallenge::ModeOfDay(*day))));
  // A try is spent when it starts: one left unfinished shows as such.
  std::string best;
  // Null means no entry for today, and a negative best an unfinished try. A best of 0 is a real
  // result and shows as "0".
  if (!played)
    best = L::Pick(L::cn_daily_unplayed_text, L::en_daily_unplayed_text);
  else if (played->best < 0)
    best = L::Pick(L::cn_daily_unfinished_text, L::en_daily_unfinished_text);
  else
    best = std::to_string(played->best);
  SetLabel(bestLabel,
           std::string(L::Pick(L::cn_daily_best_text, L::en_daily_best_text)) + ": " + best);
  SetLabel(streakLabel, std::string(L::Pick(L::cn_daily_streak_text, L::en_daily_streak_text)) +
                            ": " + std::to_string(DailyChallenge::Streak(days, today)));
  // Any entry for today, even an unfinished one, turns the offer to play into one to practise.
  SetLabel(playLabel,
           std::string(played ? L::Pick(L::cn_daily_practice_text, L::en_daily_practice_text)
                              : L::Pick(L::cn_daily_play_text, L::en_daily_play_text)));
}

void DailyResultUI::Update() {
  // done_ stops all work after the first result, so this component calls Finish once at most.
  if (done_ || !DailyChallenge::active) return;
  const GameStatusMode status = Config::CurGameStatusMode;
  // Sampled each frame, the game-over frame included, to keep the highest level seen.
  bestLevel_ = std::max(bestLevel_, Config::level);
  // A GameOver seen before any Play is ignored, so a status left in Config from earlier cannot end
  // the challenge.
  if (status == GameStatusMode::Play) sawPlay_ = true;
  // The first game over of the run is the challenge's end: the contest's
  // first turn, or the arcade game.
  if (!sawPlay_ || status != GameStatusMode::GameOver) return;
  done_ = true;
  // Copied before Finish, so the lines below don't depend on what that call leaves in active.
  const DailyChallenge::Active challenge = *DailyChallenge::active;
  const DailyCode& code = DailyChallenge::Finish(Data::Current.scoreNum);
  const std::string text = DailyChallenge::FormatCode(code);
  const bool reached =
      challenge.mode == DailyMode::Arcade && bestLevel_ >= DailyChallenge::ARCADE_GOAL_LEVEL;
  engine().log().Info("daily: " + challenge.date + " " +
                      (challenge.mode == DailyMode::Contest ? "contest" : "arcade") + " score " +
                      std::to_string(code.score) +
                      (challenge.mode == DailyMode::Arcade
                           ? " level " + std::to_string(bestLevel_) + (reached ? " (goal)" : "")
                           : "") +
                      " code " + text + (challenge.practice ? " practice" : " counted"));
  std::string title(L::Pick(L::cn_daily_title_text, L::en_daily_title_text));
  // Practice wins over the goal: a practice run that reached it shows only the practice suffix,
  // though the log still says "(goal)".
  if (challenge.practice)
    title += " · " + std::string(L::Pick(L::cn_daily_practice_text, L::en_daily_practice_text));
  else if (reached)
    title += " · " + std::string(L::Pick(L::cn_daily_reached_text, L::en_daily_reached_text));
  SetLabel(titleLabel, title);
  SetLabel(codeLabel,
           std::string(L::Pick(L::cn_daily_code_text, L::en_daily_code_text)) + " " + text);
  if (panel) panel->SetActive(true);
}

}  // namespace swish
