// The statistics page, a panel of the home page in canvas units: two bar
// charts (stations, rack positions), the colour-ball rate and the arcade's
// line chart, top to bottom. 600 units wide, so it fits the narrowest phone.
#include "scenes/home/StatsPage.h"

#include <string>
#include <string_view>

#include "assets/art/ArtNames.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/Widget.h"
#include "game/persistence/PlayStats.h"
#include "game/screens/HomePageUI.h"
#include "game/screens/StatsUI.h"
#include "scenes/common/WidgetKit.h"
#include "scenes/home/HomeArt.h"
#include "scenes/home/StatsArt.h"

namespace swish {

namespace {

// Level with the settings button placed in HomePageScene.cpp and 180 units to its left; both are
// 110 wide, which leaves a gap of 70.
const Vector3 STATS_BUTTON_AT(0, -480, 0);
constexpr float PANEL_WIDTH = 600;
constexpr float PANEL_HEIGHT = 1220;
// Five bars at this spacing take 500 of the panel's 600 units. The count labels are 96 wide, so
// neighbouring ones stay apart.
constexpr float BAR_SPACING = 100;
constexpr float BAR_WIDTH = 56;
constexpr float BAR_HEIGHT = 130;

const Color GOLD{1.0f, 0.84f, 0.31f, 1};
const Color PALE{0.82f, 0.88f, 1.0f, 1};
const Color THROWN{1, 1, 1, 0.22f};
const Color MADE{1.0f, 0.76f, 0.03f, 1};
// The colour ball's own bar, red as the ball's stripes.
const Color COLOUR_BALL{0.96f, 0.33f, 0.31f, 1};
const Color AXIS{0.82f, 0.88f, 1.0f, 0.6f};
// Indexed by level, for the chart's lines and the legend's swatches alike, so the two agree.
// Raising LEVEL_LINES needs a colour added here, as missing entries still compile.
const Color LEVEL_COLOURS[StatsUI::LEVEL_LINES] = {{1.0f, 0.76f, 0.03f, 1},
                                                   {0.15f, 0.78f, 0.85f, 1},
                                                   {1.0f, 0.32f, 0.32f, 1},
                                                   {0.4f, 0.73f, 0.42f, 1},
                                                   {0.67f, 0.28f, 0.74f, 1}};

GameObject& Quad(Scene& scene, std::string name, GameObject* parent, Vector3 at, float width,
                 float height, Color color, int depth) {
  GameObject& o = MakeSprite(scene, std::move(name), parent, art::ATLAS_UI, art::WHITE, at, width,
                             height, depth);
  o.GetComponent<Sprite>()->color = color;
  return o;
}

// Labels start empty: fixed texts are set by the caller, the others are reached through the
// StatsUI fields that point at them. Depth 24 puts them over the bars (22 and 23) and under the
// chart's lines, which begin at 25.
GameObject& Text(Scene& scene, std::string name, GameObject* parent, Vector3 at, int fontSize,
                 float width, Color color = {1, 1, 1, 1}) {
  return MakeLabel(scene, std::move(name), parent, at, "", fontSize, 24, width, color);
}

// Five bars standing on `baseY`, their numbers under them and their counts
// above the tallest.
std::vector<StatsUI::Bar> BuildBars(Scene& scene, GameObject& panel, std::string_view name,
                                    float baseY, bool colourLast) {
  // The bars and the axis are children of this object, so baseY alone moves a whole chart.
  GameObject& chart = scene.CreateObject(std::string(name), &panel);
  chart.transform().SetLocalPosition({0, baseY, 0});
  Quad(scene, "Axis", &chart, {0, -1, 0}, BAR_SPACING * 5, 3, AXIS, 22);
  std::vector<StatsUI::Bar> bars;
  for (int i = 0; i < PlayStats::STATIONS; ++i) {
    // Centres the row on the panel for five bars: i = 0 gives -200, i = 2 gives 0 and i = 4 gives
    // 200. Another number of stations would need a new offset and axis width.
    const float x = BAR_SPACING * static_cast<float>(i - 2);
    GameObject& bar = scene.CreateObject("Bar" + std::to_string(i + 1), &chart);
    bar.transform().SetLocalPosition({x, 0, 0});
    StatsUI::Bar b;
    // Both quads start with no height, so no bar shows until one is given. The made bar is 16
    // narrower and one depth higher, which leaves 8 units of the thrown bar visible on either
    // side.
    b.thrown = &Quad(scene, "Thrown", &bar, {0, 0, 0}, BAR_WIDTH, 0, THROWN, 22);
    const bool colour = colourLast && i == PlayStats::STATIONS - 1;
    b.made =
        &Quad(scene, "Made", &bar, {0, 0, 0}, BAR_WIDTH - 16, 0, colour ? COLOUR_BALL : MADE, 23);
    // Fixed at 152 above the baseline, clear of a full bar of 130, so the counts stay in one line
    // whatever the bars' heights.
    b.value = &Text(scene, "Value", &bar, {0, BAR_HEIGHT + 22, 0}, 24, 96);
    Text(scene, "Number", &bar, {0, -22, 0}, 26, 60, PALE)
        .GetComponent<Label>()
        ->SetText(std::to_string(i + 1));
    bars.push_back(b);
  }
  return bars;
}

void BuildChart(Scene& scene, GameObject& panel, StatsUI& ui) {
  // The chart object sits at the plot's lower left corner, so its children use plot coordinates: x
  // from 0 to 470, y from 0 to 270. The size is stored in ui first because the positions below are
  // computed from it.
  const float left = -230, bottom = -440;
  ui.chartWidth = 470;
  ui.chartHeight = 270;
  GameObject& chart = scene.CreateObject("Chart", &panel);
  chart.transform().SetLocalPosition({left, bottom, 0});
  // Spans -10 to 480, so it starts at the vertical axis and runs 10 past the last point.
  Quad(scene, "AxisX", &chart, {ui.chartWidth * 0.5f, -2, 0}, ui.chartWidth + 20, 3, AXIS, 22);
  Quad(scene, "AxisY", &chart, {-10, ui.chartHeight * 0.5f, 0}, 3, ui.chartHeight + 10, AXIS, 22);
  Quad(scene, "Grid", &chart, {ui.chartWidth * 0.5f, ui.chartHeight, 0}, ui.chartWidth + 20, 1,
       AXIS, 22);
  ui.yTopLabel = &Text(scene, "Top", &chart, {-40, ui.chartHeight, 0}, 22, 70, PALE);
  Text(scene, "Zero", &chart, {-40, 0, 0}, 22, 70, PALE).GetComponent<Label>()->SetText("0");
  ui.xFirstLabel = &Text(scene, "First", &chart, {0, -24, 0}, 22, 60, PALE);
  ui.xFirstLabel->GetComponent<Label>()->SetText("1");
  ui.xLastLabel = &Text(scene, "Last", &chart, {ui.chartWidth, -24, 0}, 22, 60, PALE);
  ui.gamesText =
      &Text(scene, "GamesCaption", &chart, {ui.chartWidth * 0.5f, -30, 0}, 24, 300, PALE);
  ui.noArcadeLabel =
      &Text(scene, "NoArcade", &chart, {ui.chartWidth * 0.5f, ui.chartHeight * 0.5f, 0}, 28, 440);
  for (int l = 0; l < StatsUI::LEVEL_LINES; ++l) {
    const Color c = LEVEL_COLOURS[l];
    std::vector<GameObject*> segments, dots;
    // A line through n points has n - 1 segments. Writing the test as i + 1 keeps the unsigned
    // arithmetic from wrapping if the window were 0. The pieces are made for a full window and
    // start inactive.
    for (size_t i = 0; i + 1 < PlayStats::ARCADE_WINDOW; ++i) {
      GameObject& s = Quad(scene, "Line" + std::to_string(l + 1), &chart, {0, 0, 0}, 1,
                           StatsUI::LINE_THICKNESS, c, 25 + l);
      s.SetActive(false);
      segments.push_back(&s);
    }
    for (size_t i = 0; i < PlayStats::ARCADE_WINDOW; ++i) {
      GameObject& d = Quad(scene, "Dot" + std::to_string(l + 1), &chart, {0, 0, 0},
                           StatsUI::DOT_SIZE, StatsUI::DOT_SIZE, c, 25 + l);
      d.SetActive(false);
      dots.push_back(&d);
    }
    // Segments, dots and legendValues are all filled in level order, so one index means the same
    // level in each; keep the loops in step.
    ui.segments.push_back(std::move(segments));
    ui.dots.push_back(std::move(dots));
  }
  // The legend: the level's colour and its points in the last game.
  ui.levelText = &Text(scene, "LevelCaption", &panel, {-200, -525, 0}, 24, 180, PALE);
  for (int l = 0; l < StatsUI::LEVEL_LINES; ++l) {
    // Steps of 84 put the fifth entry at 236; its value is centred at 260 and 60 wide, ending at
    // 290, just inside the panel's half width of 300.
    const float x = -100 + 84 * static_cast<float>(l);
    Quad(scene, "Swatch" + std::to_string(l + 1), &panel, {x - 26, -525, 0}, 14, 14,
         LEVEL_COLOURS[l], 22);
    GameObject& value =
        Text(scene, "Legend" + std::to_string(l + 1), &panel, {x + 24, -525, 0}, 22, 60);
    value.GetComponent<Label>()->align = Label::Align::Left;
    ui.legendValues.push_back(&value);
  }
}

}  // namespace

// Builds the hidden panel under the root and its opening button under the page. Both the opening
// and the closing button report to the StatsUI on the panel. Call it after the page's TitleBtn
// exists, since that button is looked up at the end.
void BuildStatsPage(Scene& scene, GameObject& root, GameObject& page, HomePageUI& home) {
  Engine& engine = scene.engine();
  // Comes before the sprites, as the opening button below uses this atlas.
  RegisterStatsArt(engine);

  GameObject& panel = MakeSprite(scene, "StatsPage", &root, homeart::HOME_ATLAS, homeart::PANEL,
                                 {0, -10, 0}, PANEL_WIDTH, PANEL_HEIGHT, 20);
  // Room for its offset from the centre and the close button over its corner.
  FitPanel(panel, {PANEL_WIDTH + 40, PANEL_HEIGHT + 60});
  auto& ui = panel.AddComponent<StatsUI>();
  ui.homepageObj = &home.gameObject();
  // Must be the constant BuildBars used to place the counts, or bars scaled to another height
  // could run into them.
  ui.barHeight = BAR_HEIGHT;
  MakeSprite(scene, "Header", &panel, homeart::HOME_ATLAS, homeart::HEADER, {0, 555, 0}, 480, 100,
             21);
  ui.titleText = &Text(scene, "Title", &panel, {0, 567, 0}, 42, 420);

  ui.stationText = &Text(scene, "StationCaption", &panel, {0, 470, 0}, 28, 560, GOLD);
  // Each caption stands 200 above its chart's baseline: 470 over 270 here, 200 over 0 for the
  // rack. The highest counts are centred at 152, which leaves 48 between the two.
  ui.stationBars = BuildBars(scene, panel, "Stations", 270, false);
  // At 345 this lies within the station bars' area, 270 to 400.
  ui.noContestLabel = &Text(scene, "NoContest", &panel, {0, 345, 0}, 28, 520);
  ui.rackText = &Text(scene, "RackCaption", &panel, {0, 200, 0}, 28, 560, GOLD);
  ui.positionBars = BuildBars(scene, panel, "Positions", 0, true);

  ui.colourText = &Text(scene, "ColourCaption", &panel, {-110, -75, 0}, 28, 320, GOLD);
  ui.colourValue = &Text(scene, "ColourValue", &panel, {160, -75, 0}, 30, 200);

  ui.arcadeText = &Text(scene, "ArcadeCaption", &panel, {0, -130, 0}, 28, 560, GOLD);
  BuildChart(scene, panel, ui);

  GameObject& close = MakeSprite(scene, "ExitBtn", &panel, art::ATLAS_UI, art::BTN_CLOSE,
                                 {255, 555, 0}, 84, 84, 26);
  close.AddComponent<Button>().receiver = &ui;
  // Shrunk and inactive until opened, which is why the opening button hangs from the page and not
  // from this panel.
  panel.transform().SetLocalScale(Vector3(0.01f));
  panel.SetActive(false);

  // BuildHomePage later finds this button by its name for the icon row and skips it silently if
  // the name does not match.
  GameObject& open = MakeSprite(scene, "StatsBtn", &page, statsart::STATS_ATLAS,
                                statsart::ROUND_STATS, STATS_BUTTON_AT, 110, 110, 6);
  open.AddComponent<Button>().receiver = &ui;
  // A missing TitleBtn is simply left out of the list, so building this page too early would give
  // no error.
  if (GameObject* titles = Child(page, "TitleBtn")) ui.hiddenWhileOpen.push_back(titles);
}

}  // namespace swish
