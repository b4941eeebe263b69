// The statistics page of the home page: the person's contest baskets per
// station and per rack position as bar charts, the colour-ball rate, and the
// arcade's points per level over the last games as a line chart, read from the
// statistics table beside the save each time the page opens. "StatsBtn" opens
// it, "ExitBtn" and the back key close it.
//
// While the page is open the game is in the mode of the home page's record
// screens (HighScorePage): the home page then leaves the back key alone.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Widget.h"
#include "game/persistence/PlayStats.h"

namespace swish {

class StatsUI : public Component, public ClickReceiver {
 public:
  static constexpr float OPEN_TIME = 0.3f;
  // Levels drawn as lines; deeper levels are rare and would crowd the chart.
  static constexpr int LEVEL_LINES = 5;
  static constexpr float LINE_THICKNESS = 5;
  static constexpr float DOT_SIZE = 12;

  // One bar of a bar chart: its object holds sprites "Thrown" (every throw)
  // and "Made" (the baskets), and a label "Value" ("made/thrown"). The bars
  // stand on y = 0 of their object; `barHeight` is a full bar.
  struct Bar {
    GameObject* thrown = nullptr;
    GameObject* made = nullptr;
    GameObject* value = nullptr;
  };

  // Set in the scene.
  GameObject* homepageObj = nullptr;  // carries HomePageUI
  // Home page buttons that the page would leave within reach beside it.
  std::vector<GameObject*> hiddenWhileOpen;
  std::vector<Bar> stationBars;   // stations 1 to 5
  std::vector<Bar> positionBars;  // rack positions 1 to 5
  float barHeight = 140;
  GameObject* colourValue = nullptr;  // label: "40%  2/5"
  // The line chart's plot area: `chartWidth` × `chartHeight` with its origin
  // at the bottom-left, in the units of the objects below (all children of one
  // object).
  float chartWidth = 480;
  float chartHeight = 300;
  // segments[level - 1][i] joins game i to game i + 1 (thin sprites);
  // dots[level - 1][i] marks game i.
  std::vector<std::vector<GameObject*>> segments;
  std::vector<std::vector<GameObject*>> dots;
  // Per level: "level: points of the last game".
  std::vector<GameObject*> legendValues;
  GameObject* yTopLabel = nullptr;
  // The first and the last game under the chart's x axis.
  GameObject* xFirstLabel = nullptr;
  GameObject* xLastLabel = nullptr;
  GameObject* noContestLabel = nullptr;
  GameObject* noArcadeLabel = nullptr;
  // Labels whose text is a fixed pair of the text table.
  GameObject* titleText = nullptr;
  GameObject* stationText = nullptr;
  GameObject* rackText = nullptr;
  GameObject* colourText = nullptr;
  GameObject* arcadeText = nullptr;
  GameObject* levelText = nullptr;
  GameObject* gamesText = nullptr;

  void Update() override;
  // "StatsBtn" opens the page, "ExitBtn" closes it.
  void UIActive(GameObject& button) override;

  void LanguageChange();
  // Fills every chart from `table`.
  void Show(const PlayStats& table);
  Routine StartStatsPage();
  Routine StopStatsPage();

  // The chart's top value: the highest point rounded up to a step of the
  // scale, 10 at least.
  static int ChartTop(int highest);
  // "made/thrown".
  static std::string CountText(const PlayStats::Count& count);
  // Whole percent of made over thrown ("--" with nothing thrown); a half goes
  // to the even neighbour.
  static std::string RateText(const PlayStats::Count& count);

 private:
  void Open();
  void Close();
  void ShowBars(std::vector<Bar>& bars, const PlayStats& table, bool byStation);
  void ShowChart(const PlayStats& table);
};

}  // namespace swish
