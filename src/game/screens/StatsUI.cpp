/*
 * Opening activates the page object, then a coroutine switches the screen mode, loads the table,
 * fills labels and charts and grows the page; closing sets the mode back, shrinks the page and
 * deactivates it last. The active flag and Config::CurScreenMode together tell which phase the
 * page is in, and they keep repeated taps from starting a second run. The charts use objects the
 * scene already holds: a fill moves, resizes, shows or hides them and creates none.
 */
#include "game/screens/StatsUI.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/core/Config.h"
#include "game/core/LanguageConfig.h"
#include "game/persistence/NumberText.h"
#include "game/screens/BackKey.h"
#include "game/screens/HomePageUI.h"

namespace swish {

namespace {

void SetLabel(GameObject* object, std::string_view text) {
  if (!object) return;
  if (auto* label = object->GetComponent<Label>()) label->SetText(std::string(text));
}

void SetActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// A sprite standing on y = 0 of its parent, `height` tall.
void StandBar(GameObject* bar, float height) {
  if (!bar) return;
  auto* sprite = bar->GetComponent<Sprite>();
  if (!sprite) return;
  bar->SetActive(height > 0);
  sprite->height = height;
  Vector3 p = bar->transform().localPosition();
  // The position is the sprite's middle: a bar 70 tall sits at y = 35, which puts its foot on 0.
  p.y = height * 0.5f;
  bar->transform().SetLocalPosition(p);
}

// A thin sprite from `a` to `b`: centred between them, as long as the way
// and turned along it.
void Join(GameObject* segment, Vector2 a, Vector2 b, float thickness) {
  if (!segment) return;
  auto* sprite = segment->GetComponent<Sprite>();
  if (!sprite) return;
  const Vector2 d = b - a;
  // Half a thickness longer than the way, so that neighbouring segments overlap a little where the
  // line bends.
  sprite->width = std::sqrt(d.x * d.x + d.y * d.y) + thickness * 0.5f;
  sprite->height = thickness;
  Transform& t = segment->transform();
  t.SetLocalPosition({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, 0});
  const float degrees = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
  t.SetLocalRotation(AngleAxis(degrees, {0, 0, 1}));
  segment->SetActive(true);
}

}  // namespace

void StatsUI::Update() {
  // Leaves the back key to others in every other mode, including while the page is still
  // shrinking, when the mode is already HomePage.
  if (Config::CurScreenMode != ScreenMode::HighScorePage) return;
  if (TakeBackKey(engine().input())) Close();
}

void StatsUI::UIActive(GameObject& button) {
  if (button.name() == "StatsBtn") {
    Open();
  } else if (button.name() == "ExitBtn") {
    Close();
  }
}

void StatsUI::LanguageChange() {
  using L = LanguageConfig;
  SetLabel(titleText, L::Pick(L::cn_stats_title_text, L::en_stats_title_text));
  SetLabel(stationText, L::Pick(L::cn_stats_station_text, L::en_stats_station_text));
  SetLabel(rackText, L::Pick(L::cn_stats_rack_text, L::en_stats_rack_text));
  SetLabel(colourText, L::Pick(L::cn_stats_colour_text, L::en_stats_colour_text));
  SetLabel(arcadeText, L::Pick(L::cn_stats_arcade_text, L::en_stats_arcade_text));
  SetLabel(levelText, L::Pick(L::cn_stats_level_text, L::en_stats_level_text));
  SetLabel(gamesText, L::Pick(L::cn_stats_games_text, L::en_stats_games_text));
  SetLabel(noContestLabel, L::Pick(L::cn_stats_nocontest_text, L::en_stats_nocontest_text));
  SetLabel(noArcadeLabel, L::Pick(L::cn_stats_noarcade_text, L::en_stats_noarcade_text));
}

void StatsUI::Open() {
  // A second tap while the page is up (or opening) changes nothing.
  if (gameObject().activeSelf()) return;
  // Must precede the coroutine's waiting, because the guard above reads this flag: from here on a
  // further tap is ignored.
  gameObject().SetActive(true);
  StartCoroutine(StartStatsPage());
}

void StatsUI::Close() {
  // During the shrink the object is still active, but the mode has gone back to HomePage, so a
  // second press does not start another close.
  if (!gameObject().activeSelf() || Config::CurScreenMode != ScreenMode::HighScorePage) return;
  if (homepageObj)
    if (auto* home = homepageObj->GetComponent<HomePageUI>()) home->HomePageActiveTrue();
  for (GameObject* o : hiddenWhileOpen) SetActive(o, true);
  StartCoroutine(StopStatsPage());
}

Routine StatsUI::StartStatsPage() {
  Config::CurScreenMode = ScreenMode::HighScorePage;
  LanguageChange();
  // Loaded anew on each opening and shown before the page grows, so it never grows with the
  // figures of an earlier visit.
  Show(PlayStats::Load(engine().platform().persistentDataPath(), engine().log()));
  if (homepageObj)
    if (auto* home = homepageObj->GetComponent<HomePageUI>()) home->HomePageActiveFalse();
  for (GameObject* o : hiddenWhileOpen) SetActive(o, false);
  scene().tweens().TweenScale(gameObject(), Vector3(1), OPEN_TIME);
  co_await Wait(OPEN_TIME);
}

Routine StatsUI::StopStatsPage() {
  Config::CurScreenMode = ScreenMode::HomePage;
  scene().tweens().TweenScale(gameObject(), Vector3(0.01f), OPEN_TIME);
  co_await Wait(OPEN_TIME);
  // Waits for the shrink to end, or the page would vanish at once. Until this line Open still sees
  // an active page and does nothing.
  gameObject().SetActive(false);
}

void StatsUI::Show(const PlayStats& table) {
  ShowBars(stationBars, table, true);
  ShowBars(positionBars, table, false);
  const PlayStats::Count colour = table.Colour();
  SetLabel(colourValue, RateText(colour) + "  " + CountText(colour));
  bool anyThrow = false;
  // Only the station counts decide whether the note for an empty contest shows; rack positions are
  // not asked.
  for (int s = 1; s <= PlayStats::STATIONS; ++s) anyThrow = anyThrow || table.Station(s).thrown > 0;
  SetActive(noContestLabel, !anyThrow);
  ShowChart(table);
}

// All bars of one chart share a scale set by its largest throw count. With barHeight 140 and at
// most 20 throws, one throw is 7 units, so 12 baskets of 20 stand 84 high in front of a full bar
// of 140.
void StatsUI::ShowBars(std::vector<Bar>& bars, const PlayStats& table, bool byStation) {
  int32_t most = 0;
  for (int i = 1; i <= static_cast<int>(bars.size()); ++i)
    most = std::max(most, (byStation ? table.Station(i) : table.Position(i)).thrown);
  for (size_t i = 0; i < bars.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    const PlayStats::Count c = byStation ? table.Station(n) : table.Position(n);
    // With no throws at all the scale is 0, which avoids dividing by zero and makes StandBar hide
    // the bars.
    const float full = most > 0 ? barHeight / static_cast<float>(most) : 0;
    StandBar(bars[i].thrown, full * static_cast<float>(c.thrown));
    StandBar(bars[i].made, full * static_cast<float>(c.made));
    SetLabel(bars[i].value, CountText(c));
  }
}

void StatsUI::ShowChart(const PlayStats& table) {
  const auto& games = table.ArcadeGames();
  const size_t n = games.size();
  int highest = 0;
  // Levels beyond LEVEL_LINES are left out, so a high score there does not flatten the lines that
  // are drawn.
  for (const auto& game : games)
    for (size_t l = 0; l < game.size() && l < LEVEL_LINES; ++l)
      highest = std::max(highest, game[l]);
  const int top = ChartTop(highest);
  SetLabel(yTopLabel, NumberText::FormatInt(top));
  SetLabel(xLastLabel, NumberText::FormatInt(static_cast<int64_t>(n)));
  SetActive(xFirstLabel, n > 1);
  SetActive(xLastLabel, n > 1);
  SetActive(noArcadeLabel, n == 0);

  // One game stands in the middle; more spread over the whole width.
  auto at = [&](size_t game, int points) {
    // A single game would divide by zero here, hence the fixed middle. Three games on a width of
    // 480 stand at 0, 240 and 480.
    const float x = n > 1 ? chartWidth * static_cast<float>(game) / static_cast<float>(n - 1)
                          : chartWidth * 0.5f;
    return Vector2(x, chartHeight * static_cast<float>(points) / static_cast<float>(top));
  };
  for (size_t l = 0; l < segments.size(); ++l) {
    for (size_t i = 0; i < segments[l].size(); ++i) {
      GameObject* segment = segments[l][i];
      // Both games must exist and have reached the level; a game that ended earlier leaves a gap
      // in that level's line.
      const bool drawn = i + 1 < n && games[i].size() > l && games[i + 1].size() > l;
      if (drawn)
        Join(segment, at(i, games[i][l]), at(i + 1, games[i + 1][l]), LINE_THICKNESS);
      else
        SetActive(segment, false);
    }
  }
  for (size_t l = 0; l < dots.size(); ++l) {
    for (size_t i = 0; i < dots[l].size(); ++i) {
      GameObject* dot = dots[l][i];
      if (!dot) continue;
      // A dot needs only its own game, so a level reached once between two shorter games still
      // shows as a lone dot.
      const bool drawn = i < n && games[i].size() > l;
      dot->SetActive(drawn);
      if (!drawn) continue;
      const Vector2 p = at(i, games[i][l]);
      dot->transform().SetLocalPosition({p.x, p.y, 0});
    }
  }
  for (size_t l = 0; l < legendValues.size(); ++l) {
    // The count is tested first, because back() on an empty list is undefined.
    const bool reached = n > 0 && games.back().size() > l;
    SetLabel(legendValues[l], NumberText::FormatInt(static_cast<int64_t>(l) + 1) + ": " +
                                  (reached ? NumberText::FormatInt(games.back()[l]) : "-"));
  }
}

int StatsUI::ChartTop(int highest) {
  // Steps of 2, 5, 10, 20, 50, ...: the top is at most five steps up.
  int64_t step = 2;
  // For 37 the step goes 2, 5, 10 and stops, as five steps of 10 cover it; rounding up then gives
  // 40. The 64-bit step keeps the multiplication from overflowing for large scores.
  for (int k = 0; highest > step * 5; ++k) step = k % 3 == 0 ? step * 5 / 2 : step * 2;
  const int64_t top = (static_cast<int64_t>(highest) + step - 1) / step * step;
  // A hand-edited table can hold points near the top of int.
  return static_cast<int>(std::clamp<int64_t>(top, 10, std::numeric_limits<int>::max()));
}

std::string StatsUI::CountText(const PlayStats::Count& count) {
  return NumberText::FormatInt(count.made) + "/" + NumberText::FormatInt(count.thrown);
}

std::string StatsUI::RateText(const PlayStats::Count& count) {
  if (count.thrown <= 0) return "--";
  // Under the default rounding mode 1 of 8 (12.5) gives 12 and 3 of 8 (37.5) gives 38.
  const double percent =
      std::nearbyint(100.0 * static_cast<double>(count.made) / static_cast<double>(count.thrown));
  return NumberText::FormatInt(static_cast<int64_t>(percent)) + "%";
}

}  // namespace swish
