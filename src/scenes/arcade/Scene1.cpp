// The arcade basketball machine. The player stands at z < 0 looking along +Z
// into the machine: a front tray and a back ramp meet in a trough where the
// balls gather, the hoop hangs over the back ramp in front of the back wall,
// and guard boards close the sides. The hoop assembly is one object so the
// controller can slide it sideways with its rim, board, net and volumes.
//
// Tuned with the real Bullet world (tests/arcade): a ball held 1.2 in front of
// the camera at the middle of the holding band and thrown with the strong
// flick (0, 4.8, 2.6) drops through the rim; the weak one (0, 3, 2.6) lands
// on the ramp well short of it.
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/art/ArtNames.h"
#include "assets/audio/SoundNames.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ObjectPool.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Widget.h"
#include "game/arcade/ContinueUI.h"
#include "game/arcade/ToulanPageUI.h"
#include "game/arcade/ToulanjiGameOverUI.h"
#include "game/arcade/ToulanjiShoot.h"
#include "game/dressing/ChangeMachine.h"
#include "game/hoop/BasketballTrigger.h"
#include "game/hoop/ButtomTrigger.h"
#include "game/hoop/ToulanjiLanHuan.h"
#include "game/persistence/StatsRecorder.h"
#include "scenes/SceneBuilders.h"
#include "scenes/arcade/ArcadeBall.h"
#include "scenes/arcade/ArcadeHoop.h"
#include "scenes/arcade/ArcadeWidgets.h"
#include "scenes/common/HoopBuilder.h"
#include "scenes/common/SceneCommon.h"
#include "scenes/common/SettingsWidgets.h"
#include "scenes/common/WidgetKit.h"

namespace swish {

namespace {

// The machine's inside spans x in [-INNER_HALF_WIDTH, INNER_HALF_WIDTH].
constexpr float INNER_HALF_WIDTH = 0.62f;
constexpr float WALL = 0.04f;
constexpr float FRONT_Z = 0.25f;
constexpr float TROUGH_Z = 1.3f;
constexpr float BACK_Z = 3.42f;
constexpr float TROUGH_Y = 0.5f;
// The back ramp returns the balls quickly; the front tray only has to tip a
// dropped ball back into the trough.
constexpr float BACK_SLOPE_DEGREES = 12;
constexpr float FRONT_SLOPE_DEGREES = 10;
constexpr float WALL_TOP = 2.7f;
constexpr float BOARD_THICKNESS = 0.05f;

const Vector3 CAMERA_POSITION(0, 1.84f, -0.45f);
constexpr float CAMERA_PITCH = 18;

// Long play never makes more balls than this: once the pool is full a spawn
// takes back the oldest ball that is neither in flight, nor in hand, nor the
// one the net follows (the controller gives the pool that test).
constexpr int BALL_POOL_CAP = 8;

// A region of the machine skin (u0, v0) to (u1, v1); every skin texture is
// laid out the same way.
struct UvRect {
  float u0, v0, u1, v1;
};
constexpr UvRect SKIN_SIDE{0, 0, 0.5f, 1};
constexpr UvRect SKIN_BOARD{0.5f, 0, 1, 0.5f};
constexpr UvRect SKIN_RAMP{0.5f, 0.5f, 1, 1};

std::shared_ptr<Mesh> SkinnedBox(Vector3 size, UvRect r) {
  auto mesh = Mesh::Box(size);
  for (Vector2& uv : mesh->uv) uv = {r.u0 + uv.x * (r.u1 - r.u0), r.v0 + uv.y * (r.v1 - r.v0)};
  return mesh;
}

struct Materials {
  std::shared_ptr<Material> machine;
  std::shared_ptr<Material> rim;
  std::shared_ptr<Material> net;
  std::shared_ptr<Material> ground;
};

Materials MakeMaterials() {
  Materials m;
  m.machine = Material::Make("machine", {1, 1, 1, 1}, std::string(art::MACHINE_SKINS[0]));
  m.rim = Material::Make("toulanjiRim", {1, 1, 1, 1}, std::string(art::RIM));
  m.net = Material::Make("toulanjiNet", {1, 1, 1, 1}, std::string(art::NET));
  m.net->shading = Material::Shading::Unlit;
  m.net->blend = Material::Blend::Transparent;
  m.net->doubleSided = true;
  m.ground = Material::Make("arcadeHall", {0.28f, 0.26f, 0.3f, 1});
  return m;
}

// A solid box part of the machine.
GameObject& Board(Scene& scene, std::string name, GameObject* parent, Vector3 position,
                  Vector3 size, const std::shared_ptr<Material>& material, UvRect uv,
                  PhysicsMaterial surface, Vector3 euler = Vector3(0)) {
  GameObject& o = scene.CreateObject(std::move(name), parent);
  o.transform().SetLocalPosition(position);
  o.transform().SetLocalEulerAngles(euler);
  auto& renderer = o.AddComponent<MeshRenderer>();
  renderer.mesh = SkinnedBox(size, uv);
  renderer.material = material;
  auto& box = o.AddComponent<BoxCollider>();
  box.size = size;
  box.material = surface;
  return o;
}

void BuildCabinet(Scene& scene, const Materials& m) {
  const float width = 2 * INNER_HALF_WIDTH;
  const PhysicsMaterial ramp{0.5f, 0.3f};
  const PhysicsMaterial guard{0.3f, 0.5f};

  GameObject& ground = scene.CreateObject("ground");
  ground.transform().SetLocalPosition({0, -0.05f, 1.5f});
  auto& groundView = ground.AddComponent<MeshRenderer>();
  groundView.mesh = Mesh::Box({8, 0.1f, 10});
  groundView.material = m.ground;
  ground.AddComponent<BoxCollider>().size = {8, 0.1f, 10};

  // The back ramp: every thrown ball lands on it sooner or later, so it is the
  // machine's bottom that reports each throw.
  {
    const float tanSlope = std::tan(BACK_SLOPE_DEGREES * kDegToRad);
    const float cosSlope = std::cos(BACK_SLOPE_DEGREES * kDegToRad);
    const float run = BACK_Z - TROUGH_Z;
    const float length = run / cosSlope;
    const float midY = TROUGH_Y + 0.5f * run * tanSlope - 0.5f * BOARD_THICKNESS / cosSlope;
    Board(scene, "Buttom", nullptr, {0, midY, TROUGH_Z + 0.5f * run},
          {width, BOARD_THICKNESS, length}, m.machine, SKIN_RAMP, ramp, {-BACK_SLOPE_DEGREES, 0, 0})
        .AddComponent<ButtomTrigger>();
  }
  // The front tray under the holding place slopes back into the trough, so a
  // ball dropped from the hand rolls to the others.
  {
    const float tanSlope = std::tan(FRONT_SLOPE_DEGREES * kDegToRad);
    const float cosSlope = std::cos(FRONT_SLOPE_DEGREES * kDegToRad);
    const float run = TROUGH_Z - FRONT_Z;
    const float length = run / cosSlope;
    const float midY = TROUGH_Y + 0.5f * run * tanSlope - 0.5f * BOARD_THICKNESS / cosSlope;
    Board(scene, "tray", nullptr, {0, midY, FRONT_Z + 0.5f * run}, {width, BOARD_THICKNESS, length},
          m.machine, SKIN_RAMP, ramp, {FRONT_SLOPE_DEGREES, 0, 0});
  }
  // Base under the ramps, down to the ground.
  {
    GameObject& base = scene.CreateObject("cabinet");
    base.transform().SetLocalPosition({0, 0.22f, 0.5f * (FRONT_Z + BACK_Z)});
    auto& view = base.AddComponent<MeshRenderer>();
    view.mesh = SkinnedBox({width + 2 * WALL, 0.44f, BACK_Z - FRONT_Z + 2 * WALL}, SKIN_SIDE);
    view.material = m.machine;
  }
  // Guard boards: both sides, the front lip and the back wall.
  const float wallLength = BACK_Z - FRONT_Z + 2 * WALL;
  const float wallMidZ = 0.5f * (FRONT_Z + BACK_Z);
  const float wallHeight = WALL_TOP - 0.3f;
  const float wallMidY = 0.3f + 0.5f * wallHeight;
  for (float side : {-1.0f, 1.0f})
    Board(scene, "dangban", nullptr, {side * (INNER_HALF_WIDTH + 0.5f * WALL), wallMidY, wallMidZ},
          {WALL, wallHeight, wallLength}, m.machine, SKIN_SIDE, guard);
  Board(scene, "dangban", nullptr, {0, 0.6f, FRONT_Z - 0.5f * WALL}, {width + 2 * WALL, 0.4f, WALL},
        m.machine, SKIN_SIDE, guard);
  Board(scene, "dangban", nullptr, {0, wallMidY, BACK_Z + 0.5f * WALL},
        {width + 2 * WALL, wallHeight, WALL}, m.machine, SKIN_BOARD, guard);
}

// The hoop assembly "lankuang", with the backboard and the bracket that
// travel with it.
GameObject& BuildMachineHoop(Scene& scene, const Materials& m) {
  using namespace arcade;
  const HoopParts parts = BuildHoop(scene, HOOP, {m.rim, m.net}, [&](GameObject& hoop) {
    // The backboard, just behind the rim; narrow enough to travel with the
    // hoop between the guard boards.
    const float boardZ = RIM_RING_RADIUS + RIM_TUBE_RADIUS + 0.06f + 0.5f * 0.03f;
    MoveWithHoop(Board(scene, "lanban", &hoop, {0, 0.17f, boardZ}, {0.6f, 0.45f, 0.03f}, m.machine,
                       SKIN_BOARD, {0.3f, 0.55f}));
    GameObject& bracket = scene.CreateObject("bracket", &hoop);
    bracket.transform().SetLocalPosition({0, -0.01f, 0.5f * (RIM_RING_RADIUS + boardZ)});
    auto& view = bracket.AddComponent<MeshRenderer>();
    view.mesh = Mesh::Box({0.08f, 0.02f, boardZ - RIM_RING_RADIUS});
    view.material = m.rim;
  });
  parts.rim->AddComponent<ToulanjiLanHuan>();
  // The machine's net is drawn in the cord's plain colour: every point
  // samples the middle of the texture.
  for (Vector2& uv : parts.net->GetComponent<MeshRenderer>()->mesh->uv) uv = {0.5f, 0.5f};
  return *parts.hoop;
}

GameObject& BuildCamera(Scene& scene) {
  GameObject& cam = scene.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetLocalPosition(CAMERA_POSITION);
  cam.transform().SetLocalEulerAngles({CAMERA_PITCH, 0, 0});
  auto& camera = cam.AddComponent<Camera>();
  camera.fieldOfView = 60;
  camera.nearClipPlane = 0.05f;
  camera.farClipPlane = 50;
  return cam;
}

GameObject& BuildPool(Scene& scene) {
  GameObject& balls = scene.CreateObject("Balls");
  // New balls appear in the trough, among the others.
  balls.transform().SetLocalPosition({0, TROUGH_Y + 0.2f, TROUGH_Z});
  balls.AddComponent<ObjectPool>().AddItem("ball", std::string(ARCADE_BALL_PREFAB), BALL_POOL_CAP);
  return balls;
}

void BindScreens(const ArcadeWidgets& w, GameObject& camera) {
  auto& hud = w.page->AddComponent<ToulanPageUI>();
  hud.basketballCount = w.basketballCount;
  hud.timeCount = w.timeCount;
  hud.level = w.level->GetComponent<Label>();
  hud.nextScore = w.nextScore->GetComponent<Label>();
  hud.pauseObj = w.pauseObj;
  hud.pauseNativeAD = w.pauseNativeAD;
  hud.mCamera = &camera;
  BindButtons(*w.page, hud);

  for (GameObject* panel : {w.pauseObj, w.pauseNativeAD}) BindPausePanel(*panel, *w.page);
  BuildFirstThrowHint(w.root->scene(), *w.root, FirstThrowHint::Mode::Arcade);

  BindButtons(*w.continueUI, w.continueUI->AddComponent<ContinueUI>());

  for (GameObject* panel : {w.gameOverObj, w.gameOverObjNativeAD}) {
    auto& results = panel->AddComponent<ToulanjiGameOverUI>();
    results.ToulanjiPageObj = w.page;
    results.shootCountText = Child(*Child(*panel, "Item1"), "Title");
    results.ratioText = Child(*Child(*panel, "Item2"), "Title");
    results.scoreText = Child(*Child(*panel, "Item3"), "Title");
    results.highscoreText = Child(*Child(*panel, "Item4"), "Title");
    results.replayBtn = Child(*panel, "Replay");
    BindButtons(*panel, results);
  }
}

}  // namespace

void BuildScene1(Scene& scene) {
  if (!scene.engine().resources().HasPrefab(ARCADE_BALL_PREFAB))
    RegisterArcadePrefabs(scene.engine());
  AddConfigObject(scene).AddComponent<StatsRecorder>();
  const Materials m = MakeMaterials();
  GameObject& camera = BuildCamera(scene);
  AddSun(scene, 50, 20);
  BuildCabinet(scene, m);
  GameObject& hoop = BuildMachineHoop(scene, m);
  {
    auto& skin = scene.CreateObject("machineSkin").AddComponent<ChangeMachine>();
    skin.machine = m.machine;
    for (std::string_view t : art::MACHINE_SKINS) skin.machineTexture.emplace_back(t);
  }
  BuildPool(scene);
  const ArcadeWidgets widgets = BuildArcadeWidgets(scene);
  BindScreens(widgets, camera);
  if (auto* goal = hoop.GetComponentInChildren<BasketballTrigger>()) {
    goal->addScoreObj = widgets.addScore;
    goal->comboObj = widgets.combo;
    goal->num1Obj = widgets.num[0];
    goal->num2Obj = widgets.num[1];
    goal->num3Obj = widgets.num[2];
    goal->coolObj = widgets.cool;
    goal->goodObj = widgets.good;
    goal->greatObj = widgets.great;
    goal->perfectObj = widgets.perfect;
  }

  GameObject& manager = scene.CreateObject("BallManager");
  manager.SetTag("BallManager");
  manager.AddComponent<AudioSource>();
  auto& shoot = manager.AddComponent<ToulanjiShoot>();
  shoot.netObj = &hoop;
  shoot.readyObj = widgets.readyObj;
  shoot.goObj = widgets.goObj;
  shoot.timeUpObj = widgets.timeUpObj;
  shoot.levelUpObj = widgets.levelUpObj;
  shoot.levelGoalObj = widgets.levelGoal;
  shoot.continueUI = widgets.continueUI;
  shoot.gameOverObj = widgets.gameOverObj;
  shoot.gameOverObjNativeAD = widgets.gameOverObjNativeAD;
  AudioSystem& audio = scene.engine().audio();
  shoot.timeupClip = audio.GetClip(sound::COUNTDOWN_TICK);
  shoot.timeuprenshengClip = audio.GetClip(sound::TIME_UP_VOICE);
  shoot.startTimeClip = audio.GetClip(sound::START_WHISTLE);
  // Six places along the trough, two rows.
  for (int i = 0; i < 6; ++i) {
    const float x = -0.4f + 0.16f * static_cast<float>(i);
    shoot.ballInitPostion.emplace_back(x, TROUGH_Y + 0.16f + 0.12f * static_cast<float>(i % 2),
                                       TROUGH_Z + (i % 2 ? 0.18f : -0.1f));
  }
}

}  // namespace swish
