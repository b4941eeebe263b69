// The three-point contest court. The hoop stands at the baseline end of the
// court (negative Z); the five stations lie around the three-point arc in
// front of it, each with a rack beside the place where its balls appear. The
// rim's numbers come from CourtGeometry.h, where they were tuned with the
// real physics.
//
// The hoop assembly is one object at the rim's centre ("Hoop"): the rim
// "lanhuan" (a ring of small spheres, tilted 270 degrees about x like the
// modelled ring it stands for), the ring trigger, the net volume "Into", the
// goal volume with its logical net, the net's bottom trigger, and both nets,
// built by the hoop builder every scene shares.
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/art/ArtNames.h"
#include "assets/audio/SoundNames.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/contest/BasketPopUI.h"
#include "game/contest/FaceStation.h"
#include "game/contest/HudClock.h"
#include "game/contest/RackCounterUI.h"
#include "game/contest/ThreePoingGameOverUI.h"
#include "game/contest/ThreePointPageUI.h"
#include "game/contest/ThreePointShoot.h"
#include "game/core/Config.h"
#include "game/core/LanguageConfig.h"
#include "game/core/Params.h"
#include "game/core/ResourcePath.h"
#include "game/dressing/ChangeScene.h"
#include "game/dressing/SecurityCamera.h"
#include "game/hoop/BasketballTrigger.h"
#include "game/hoop/LanhuanHit.h"
#include "game/persistence/StatsRecorder.h"
#include "scenes/SceneBuilders.h"
#include "scenes/common/HoopBuilder.h"
#include "scenes/common/SceneCommon.h"
#include "scenes/common/SettingsWidgets.h"
#include "scenes/common/WidgetKit.h"
#include "scenes/court/CourtBall.h"
#include "scenes/court/CourtGeometry.h"
#include "scenes/court/CourtWidgets.h"

namespace swish {

namespace {

using namespace court;

constexpr float FLOOR_EXTENT = 60;
// Advert boards take ray-cast touches on this layer.
constexpr int ADVERT_LAYER = 11;

struct Materials {
  std::shared_ptr<Material> field;
  std::shared_ptr<Material> rebound;
  std::shared_ptr<Material> basketry;
  std::shared_ptr<Material> ads;
  std::shared_ptr<Material> net;
  std::shared_ptr<Material> surround;
  std::shared_ptr<Material> rack;
  std::shared_ptr<Material> clockFace;
};

Materials MakeMaterials() {
  Materials m;
  m.field = Material::Make("field", {1, 1, 1, 1}, std::string(art::COURT_FLOOR_A));
  m.rebound = Material::Make("rebound", {1, 1, 1, 1}, std::string(art::COURT_HOOP_A));
  m.basketry = Material::Make("basketry", {1, 1, 1, 1}, std::string(art::COURT_HOOP_A));
  m.ads = Material::Make("ads", {1, 1, 1, 1}, std::string(art::COURT_ADS_A));
  m.net = Material::Make("net", {1, 1, 1, 1}, std::string(art::NET));
  m.net->shading = Material::Shading::Unlit;
  m.surround = Material::Make("surround", {0.45f, 0.3f, 0.2f, 1});
  m.rack = Material::Make("rack", {0.25f, 0.25f, 0.28f, 1});
  m.clockFace = Material::Make("clockFace", {0.08f, 0.08f, 0.1f, 1});
  return m;
}

// Maps a mesh's UVs into the band of texture rows v0..v1 (v counted from the
// picture's top row, as the art lays its textures out). Mesh UVs run the
// other way (uv.y = 0 samples the bottom row), so a face's bottom edge takes
// the band's lower row v1 and its top edge the upper row v0: upright.
std::shared_ptr<Mesh> InBand(std::shared_ptr<Mesh> mesh, float v0, float v1) {
  for (Vector2& uv : mesh->uv) uv.y = (1 - v1) + uv.y * (v1 - v0);
  return mesh;
}

GameObject& Visual(Scene& scene, std::string name, GameObject* parent, Vector3 localPosition,
                   std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
  GameObject& o = scene.CreateObject(std::move(name), parent);
  o.transform().SetLocalPosition(localPosition);
  auto& view = o.AddComponent<MeshRenderer>();
  view.mesh = std::move(mesh);
  view.material = std::move(material);
  return o;
}

GameObject& SolidBox(Scene& scene, std::string name, GameObject* parent, Vector3 localPosition,
                     Vector3 size, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
  GameObject& o =
      Visual(scene, std::move(name), parent, localPosition, std::move(mesh), std::move(material));
  o.AddComponent<BoxCollider>().size = size;
  return o;
}

void BuildFloor(Scene& scene, const Materials& m) {
  // The painted half court: its rim mark lies under the rim.
  const float size = art::COURT_FLOOR_SIZE;
  const float centreZ = RIM_Z - art::COURT_FLOOR_RIM_V * size + size * 0.5f;
  // The picture's top row (v = 0, behind the baseline) goes to the far end,
  // -Z; a plane's UVs put the bottom row there, so they are turned round.
  auto painted = Mesh::Plane(size, size);
  for (Vector2& uv : painted->uv) uv.y = 1 - uv.y;
  GameObject& floor = Visual(scene, "qiuchang", nullptr, {RIM_X, 0, centreZ}, painted, m.field);
  // One thick slab: nothing thrown can pass through it in a sub-step.
  auto& slab = floor.AddComponent<BoxCollider>();
  slab.size = {FLOOR_EXTENT, 1, FLOOR_EXTENT};
  slab.center = {0, -0.5f, 0};
  slab.material = {0.6f, 0.7f};
  Visual(scene, "surround", nullptr, {RIM_X, -0.005f, centreZ},
         Mesh::Plane(FLOOR_EXTENT, FLOOR_EXTENT, 8), m.surround);
}

void BuildBackboard(Scene& scene, const Materials& m) {
  const float boardZ = RIM_Z - BOARD_GAP - BOARD_THICKNESS * 0.5f;
  const float boardY = RIM_Y - BOARD_BOTTOM_BELOW_RIM + BOARD_HEIGHT * 0.5f;
  const Vector3 size(BOARD_WIDTH, BOARD_HEIGHT, BOARD_THICKNESS);
  GameObject& board = SolidBox(scene, "lanban", nullptr, {RIM_X, boardY, boardZ}, size,
                               InBand(Mesh::Box(size), 0, art::HOOP_BOARD_V1), m.rebound);
  board.GetComponent<BoxCollider>()->material = {0.4f, 0.55f};

  // The support behind the board: a pole on the floor and an arm to the board.
  GameObject& support = scene.CreateObject("basketry");
  const float poleZ = boardZ - 1.2f;
  support.transform().SetPosition({RIM_X, 0, poleZ});
  const float poleHeight = boardY + 0.2f;
  SolidBox(scene, "pole", &support, {0, poleHeight * 0.5f, 0}, {0.2f, poleHeight, 0.2f},
           InBand(Mesh::Box({0.2f, poleHeight, 0.2f}), art::HOOP_POLE_V0, 1), m.basketry);
  SolidBox(scene, "arm", &support, {0, boardY, 0.6f}, {0.12f, 0.12f, 1.15f},
           InBand(Mesh::Box({0.12f, 0.12f, 1.15f}), art::HOOP_POLE_V0, 1), m.basketry);
  SolidBox(scene, "base", &support, {0, 0.15f, 0}, {1.0f, 0.3f, 1.4f},
           InBand(Mesh::Box({1.0f, 0.3f, 1.4f}), art::HOOP_POLE_V0, 1), m.basketry);
}

// The hoop assembly "Hoop", with the bracket that holds the ring to the board.
GameObject& BuildCourtHoop(Scene& scene, const Materials& m, GameObject*& goalOut) {
  const HoopParts parts = BuildHoop(scene, HOOP, {m.basketry, m.net}, [&](GameObject& hoop) {
    // Drawn only.
    Visual(scene, "bracket", &hoop, {0, -0.03f, -(RIM_RING_RADIUS + BOARD_GAP) * 0.5f - 0.05f},
           InBand(Mesh::Box({0.16f, 0.04f, BOARD_GAP - RIM_RING_RADIUS + 0.02f}), art::HOOP_RIM_V0,
                  art::HOOP_RIM_V1),
           m.basketry);
  });
  parts.rim->AddComponent<LanhuanHit>();
  InBand(parts.rim->GetComponent<MeshRenderer>()->mesh, art::HOOP_RIM_V0, art::HOOP_RIM_V1);
  goalOut = parts.goal;
  return *parts.hoop;
}

void BuildAdverts(Scene& scene, const Materials& m) {
  // Four boards behind the baseline and one along each side line; the ray cast
  // of a touch finds them on their layer by the "guanggao" in their names.
  struct Board {
    Vector3 position;
    float yaw;
    int picture;
  };
  const Board boards[] = {
      {{RIM_X - 4.5f, 0.5f, RIM_Z - 3.2f}, 180, 0}, {{RIM_X - 1.5f, 0.5f, RIM_Z - 3.2f}, 180, 1},
      {{RIM_X + 1.5f, 0.5f, RIM_Z - 3.2f}, 180, 2}, {{RIM_X + 4.5f, 0.5f, RIM_Z - 3.2f}, 180, 3},
      {{RIM_X - 9.0f, 0.5f, RIM_Z + 4}, 270, 1},    {{RIM_X + 9.0f, 0.5f, RIM_Z + 4}, 90, 2},
  };
  int n = 0;
  for (const Board& b : boards) {
    const Vector3 size(2.8f, 1, 0.1f);
    const float v0 = static_cast<float>(b.picture) / art::ADS_BOARD_COUNT;
    GameObject& board =
        SolidBox(scene, "guanggao" + std::to_string(++n), nullptr, b.position, size,
                 InBand(Mesh::Box(size), v0, v0 + 1.0f / art::ADS_BOARD_COUNT), m.ads);
    board.transform().SetEulerAngles({0, b.yaw, 0});
    board.SetLayer(ADVERT_LAYER);
  }
}

// A low rack beside each station's ball place, to the shooter's right, with
// the rest of the rack's balls on it (drawn only: the thrown balls come from
// the template).
void BuildRacks(Scene& scene, const Materials& m) {
  static const std::shared_ptr<Mesh> spare = Mesh::Sphere(BALL_RADIUS, 16, 10);
  const auto spareMaterial = Material::Make("spareBall", {1, 1, 1, 1}, std::string(art::BALL));
  const auto colourMaterial =
      Material::Make("spareColorBall", {1, 1, 1, 1}, std::string(art::COLOR_BALL));
  int station = 0;
  for (const Params& p : Config::paramList) {
    ++station;
    GameObject& rack = scene.CreateObject("Rack" + std::to_string(station));
    rack.transform().SetRotation(Euler(0, p.ballRotationY, 0));
    const Vector3 ball(p.ballPositionX, 0, p.ballPositionZ);
    rack.transform().SetPosition(ball + rack.transform().rotation() * Vector3(0.75f, 0, 0.35f));
    Visual(scene, "frame", &rack, {0, 0.2f, 0}, Mesh::Box({0.35f, 0.4f, 1.3f}), m.rack);
    for (int i = 0; i < 5; ++i)
      Visual(scene, "spare" + std::to_string(i + 1), &rack,
             {0, 0.4f + BALL_RADIUS, -0.5f + 0.25f * static_cast<float>(i)}, spare,
             i == 4 ? colourMaterial : spareMaterial);
  }
}

// The three shot clocks: one over the backboard, one on each side of the
// court; each is a caption and a count.
void BuildClocks(Scene& scene, const Materials& m) {
  struct Clock {
    const char* text;
    const char* count;
    Vector3 position;
    float yaw;
  };
  const Clock clocks[] = {
      {"TimeFrontText", "TimeFrontCount", {RIM_X, RIM_Y + 1.25f, RIM_Z - 0.5f}, 180},
      {"TimeLeftText", "TimeLeftCount", {RIM_X + 9.2f, 2.2f, RIM_Z + 3.2f}, 270},
      {"TimeRightText", "TimeRightCount", {RIM_X - 9.2f, 2.2f, RIM_Z + 3.2f}, 90},
  };
  for (const Clock& c : clocks) {
    GameObject& face = Visual(scene, std::string(c.text) + "Face", nullptr, c.position,
                              Mesh::Box({0.9f, 0.55f, 0.08f}), m.clockFace);
    face.transform().SetEulerAngles({0, c.yaw, 0});
    face.AddComponent<FaceStation>();
    GameObject& caption = scene.CreateObject(c.text, &face);
    caption.transform().SetLocalPosition({0, 0.17f, -0.05f});
    auto& captionText = caption.AddComponent<TextMesh>();
    captionText.text = std::string(
        LanguageConfig::Pick(LanguageConfig::cn_time_text, LanguageConfig::en_time_text));
    captionText.characterSize = 0.12f;
    GameObject& count = scene.CreateObject(c.count, &face);
    count.transform().SetLocalPosition({0, -0.07f, -0.05f});
    auto& countText = count.AddComponent<TextMesh>();
    countText.text = std::to_string(Config::THREEPOINT_TIME);
    countText.characterSize = 0.26f;
  }
}

// The hall around the court: walls and crowd stands, far enough away that no
// throw reaches them (drawn only).
void BuildHouse(Scene& scene) {
  GameObject& house = scene.CreateObject("House");
  house.SetTag("House");
  const float centreZ = RIM_Z + 6;
  house.transform().SetPosition({RIM_X, 0, centreZ});
  const auto wall = Material::Make("arenaWall", {1, 1, 1, 1}, std::string(art::ARENA_WALL));
  const auto crowd = Material::Make("crowd", {1, 1, 1, 1}, std::string(art::CROWD));
  crowd->textureScale = {4, 1};
  wall->textureScale = {6, 1};
  struct Side {
    Vector3 position;
    float yaw;
    float width;
  };
  const Side sides[] = {
      {{0, 0, -12}, 180, 30}, {{0, 0, 14}, 0, 30}, {{-14, 0, 1}, 270, 26}, {{14, 0, 1}, 90, 26}};
  int n = 0;
  for (const Side& side : sides) {
    ++n;
    GameObject& w = Visual(scene, "wall" + std::to_string(n), &house,
                           side.position + Vector3(0, 6, 0), Mesh::Quad(side.width, 12), wall);
    w.transform().SetLocalEulerAngles({0, side.yaw, 0});
    // The stands lean back from the floor towards the wall.
    GameObject& stands = Visual(scene, "stands" + std::to_string(n), &house,
                                side.position * 0.93f + Vector3(0, 2, 0),
                                Mesh::Quad(side.width * 0.9f, 4.5f), crowd);
    stands.transform().SetLocalEulerAngles({-35, side.yaw, 0});
  }
}

void BuildCamera(Scene& scene) {
  // The contest camera: it starts at station 1 and glides between stations.
  GameObject& cam = scene.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  const Params& first = Config::paramList.front();
  cam.transform().SetPosition(
      {first.cameraPositionX, first.cameraPositionY, first.cameraPositionZ});
  cam.transform().SetEulerAngles(
      {first.cameraRotationX, first.cameraRotationY, first.cameraRotationZ});
  auto& camera = cam.AddComponent<Camera>();
  camera.fieldOfView = 60;
  camera.nearClipPlane = 0.1f;
  camera.farClipPlane = 120;
  camera.backgroundColor = {0.12f, 0.12f, 0.16f, 1};
  cam.AddComponent<SecurityCamera>();
}

void BindScreens(const CourtWidgets& w, GameObject& camera) {
  auto& hud = w.page->AddComponent<ThreePointPageUI>();
  hud.pauseObj = w.pauseObj;
  hud.pauseNativeAD = w.pauseNativeAD;
  hud.mCamera = &camera;
  BindButtons(*w.page, hud);
  for (GameObject* panel : {w.pauseObj, w.pauseNativeAD}) BindPausePanel(*panel, *w.page);
  BuildFirstThrowHint(w.root->scene(), *w.root, FirstThrowHint::Mode::Contest);
  auto& gameOver = w.gameOverObj->AddComponent<ThreePoingGameOverUI>();
  gameOver.threepointPageObj = w.page;
  gameOver.nextBtn = w.nextBtn;
  BindButtons(*w.gameOverObj, gameOver);
}

void BuildController(Scene& scene, const CourtWidgets& w) {
  GameObject& manager = scene.CreateObject("ThreePointBallManager");
  manager.SetTag("BallManager");
  manager.AddComponent<AudioSource>();
  auto& shoot = manager.AddComponent<ThreePointShoot>();
  shoot.TimeFrontText = scene.FindIncludingInactive("TimeFrontText");
  shoot.TimeFrontCount = scene.FindIncludingInactive("TimeFrontCount");
  shoot.TimeLeftText = scene.FindIncludingInactive("TimeLeftText");
  shoot.TimeLeftCount = scene.FindIncludingInactive("TimeLeftCount");
  shoot.TimeRightText = scene.FindIncludingInactive("TimeRightText");
  shoot.TimeRightCount = scene.FindIncludingInactive("TimeRightCount");
  auto& hudClock = w.page->AddComponent<HudClock>();
  hudClock.source = shoot.TimeFrontCount;
  hudClock.count = w.clockCount;
  hudClock.caption = w.clockCaption;
  shoot.nameValue = w.nameValue;
  shoot.scoreValue = w.scoreValue;
  shoot.roundOneObj = w.roundOneObj;
  shoot.roundTwoObj = w.roundTwoObj;
  shoot.goObj = w.goObj;
  shoot.finishObj = w.finishObj;
  shoot.timeUpObj = w.timeUpObj;
  shoot.nextOneObj = w.nextOneObj;
  shoot.skipObj = w.skipObj;
  shoot.gameOverObj = w.gameOverObj;
  const AudioSystem& audio = scene.engine().audio();
  shoot.timeClip = audio.GetClip(sound::COUNTDOWN_TICK);
  shoot.timeupClip = audio.GetClip(sound::BUZZER);
  shoot.winClip = audio.GetClip(sound::WIN_FANFARE);
  shoot.startTimeClip = audio.GetClip(sound::START_WHISTLE);
  shoot.cheerClip = audio.GetClip(sound::CROWD_CHEER);
  if (GameObject* cam = scene.FindIncludingInactive("Main Camera"))
    shoot.ballCamera = cam->GetComponent<Camera>();
  shoot.normalTexture = std::string(art::BALL);
  shoot.colorTexture = std::string(art::COLOR_BALL);
  ContestResults& r = shoot.results;
  r.gameOverItemObjs = w.gameOverItemObjs;
  r.nextBtn = w.nextBtn;
  r.replayBtn = w.replayBtn;
  r.tipObj = w.tipObj;
  r.drawGameObj = w.drawGameObj;
  r.congratulationObj = w.congratulationObj;
  r.threepointPageObj = w.page;
  r.gameOverObj = w.gameOverObj;

  auto& counter = w.rackCounter->AddComponent<RackCounterUI>();
  counter.ballIcons = w.rackIcons;
  counter.controller = &shoot;
}

BasketPopUI& BuildBasketPops(Scene& scene, const CourtWidgets& w, GameObject& hoop) {
  w.basketPopper->AddComponent<AudioSource>();
  auto& pops = w.basketPopper->AddComponent<BasketPopUI>();
  pops.popObjs = w.basketPops;
  pops.hoopObj = &hoop;
  pops.plainSprite = std::string(art::SCORE_PLUS_1);
  pops.colorSprite = std::string(art::SCORE_PLUS_2_COLOR);
  pops.crowdClip = scene.engine().audio().GetClip(sound::CROWD_ROAR);
  return pops;
}

}  // namespace

void BuildScene2(Scene& scene) {
  Engine& engine = scene.engine();
  if (!engine.resources().HasPrefab(ResourcePath::basketball)) RegisterCourtPrefabs(engine);
  // The station presets place the racks and the camera; the Config component
  // refills them when the scene wakes.
  if (Config::paramList.empty()) Config::InitParamList();

  AddConfigObject(scene).AddComponent<StatsRecorder>();
  {
    GameObject& sun = scene.CreateObject("Directional Light");
    sun.transform().SetEulerAngles({55, 160, 0});
    sun.AddComponent<Light>();
  }
  const Materials m = MakeMaterials();
  BuildCamera(scene);
  BuildFloor(scene, m);
  BuildBackboard(scene, m);
  GameObject* goalObj = nullptr;
  GameObject& hoop = BuildCourtHoop(scene, m, goalObj);
  BuildAdverts(scene, m);
  BuildRacks(scene, m);
  BuildClocks(scene, m);
  BuildHouse(scene);
  {
    auto& skin = scene.CreateObject("courtSkin").AddComponent<ChangeScene>();
    skin.field = m.field;
    skin.rebound = m.rebound;
    skin.basketry = m.basketry;
    skin.ads = m.ads;
    for (std::string_view t : art::COURT_LOOK_1) skin.scene1.emplace_back(t);
    for (std::string_view t : art::COURT_LOOK_2) skin.scene2.emplace_back(t);
  }
  const CourtWidgets widgets = BuildCourtWidgets(scene);
  auto* goal = goalObj->GetComponent<BasketballTrigger>();
  goal->scoreObj = widgets.scoreObj;
  goal->basketPop = &BuildBasketPops(scene, widgets, hoop);
  BuildController(scene, widgets);
  BindScreens(widgets, *scene.FindIncludingInactive("Main Camera"));
}

}  // namespace swish
