/*
 * Scores a ball that enters the hoop and bends the net around it. The net is simulated on a coarse
 * set of points grouped into rings by height; each point carries the visible vertices near it, and
 * Start builds that link once. A goal adds to the counters of the current mode, starts the pop-ups
 * and hands the ball to the net. From then on Update eases the points back to rest, pushes them
 * clear of the ball while it is in the net, and copies them into the visible mesh.
 */
#include "game/hoop/BasketballTrigger.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Widget.h"
#include "game/arcade/ToulanjiShoot.h"
#include "game/contest/BasketPopUI.h"
#include "game/core/Config.h"
#include "game/core/Data.h"
#include "game/hoop/BasketballDestory.h"
#include "game/hoop/OutTrigger.h"
#include "game/hoop/ToulanBasketball.h"
#include "game/hoop/Vector3Comparer.h"
#include "game/persistence/StatsRecorder.h"

namespace swish {

// Static, so every instance shares the two flags and they outlast a scene; ResetStatics restores
// these same starting values.
bool BasketballTrigger::onHit = false;
bool BasketballTrigger::isRestore = true;

namespace {

// Factor on the ball's velocity for each Update in the net: 60 such frames leave about 30 percent
// of the speed.
constexpr float BALL_DRAG_IN_NET = 0.98f;
constexpr float RESTORED_ENOUGH = 0.7f;
constexpr float PUSH_OUT_MARGIN = 1.1f;
// From this streak on a basket is worth 3.
constexpr int LONG_STREAK = 8;

Mesh* MeshOf(GameObject* object) {
  if (!object) return nullptr;
  auto* renderer = object->GetComponent<MeshRenderer>();
  return renderer ? renderer->mesh.get() : nullptr;
}

void SetSprite(GameObject* object, std::string_view name) {
  if (!object) return;
  if (auto* sprite = object->GetComponent<Sprite>()) sprite->spriteName = std::string(name);
}

void SetActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void BasketballTrigger::ResetStatics() {
  onHit = false;
  isRestore = true;
}

void BasketballTrigger::Start() {
  InitParams();
}

// ---- the logical net -------------------------------------------------------

void BasketballTrigger::InitParams() {
  Mesh* net = MeshOf(netObject);
  Mesh* logic = MeshOf(logicMeshObj);
  if (!net || !logic) {
    engine().log().Error(std::string("BasketballTrigger on \"") + gameObject().name() + "\": no " +
                         (net ? "logical net mesh (logicMeshObj)" : "net mesh (netObject)") +
                         "; the net stays still");
    return;
  }
  const Vector3 logicPosition = logicMeshObj->transform().position();
  // Added to a point's local position, this gives the same place in the net's local frame, as long
  // as the two objects differ by position alone.
  deltaLogicNet2Net = logicPosition - netObject->transform().position();
  logicnetWorldCenter = logicPosition;
  // Copied before intializeLogicMesh, which ends by writing to these vertices.
  OutTrigger::originalNetMeshvertices = net->vertices;
  intializeLogicMesh();
}

void BasketballTrigger::intializeLogicMesh() {
  Mesh* net = MeshOf(netObject);
  Mesh* logic = MeshOf(logicMeshObj);
  if (!net || !logic) return;
  logicMesh.clear();
  points_.clear();

  // Equal heights keep the mesh's own order, so which point of a ring comes
  // first (and so who hangs from whom) is the scene's choice, not the sort's.
  std::vector<Vector3> sorted = logic->vertices;
  std::stable_sort(sorted.begin(), sorted.end(), Vector3Comparer());

  std::vector<std::vector<std::unique_ptr<logicPoint>>> groups;
  float reference = 99999.9f;
  for (const Vector3& v : sorted) {
    // A height is compared with the first of its group, not with its neighbour, so a run of small
    // steps cannot stretch one ring without end.
    if (groups.empty() || !IsSame(v.y, reference)) {
      groups.emplace_back();
      reference = v.y;
    }
    groups.back().push_back(std::make_unique<logicPoint>(v));
  }
  // Highest group first; the points are kept in layer order.
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
    std::vector<logicPoint*> ring;
    for (auto& p : *it) {
      ring.push_back(p.get());
      // Ownership moves to points_, but the point stays at its heap address, so the pointer just
      // put in the ring remains good.
      points_.push_back(std::move(p));
    }
    logicMesh.emplace_back(std::move(ring));
  }

  std::vector<Vector3>& vertices = net->vertices;
  totalverteces = static_cast<int>(vertices.size());

  if (logicMesh.size() > MAX_LAYERS)
    engine().log().Warning("BasketballTrigger: logical net \"" + logicMeshObj->name() + "\" has " +
                           std::to_string(logicMesh.size()) + " height levels, more than " +
                           std::to_string(MAX_LAYERS) + "; the extra rings have no stretch limit");
  int orphans = 0;
  for (size_t i = 0; i < logicMesh.size(); ++i) {
    const float limit = i < MAX_LAYERS ? disarray[i] : std::numeric_limits<float>::infinity();
    for (logicPoint* p : logicMesh[i].CurrentLevel) {
      p->Father = nullptr;
      // The top ring is what the rest hangs from. Each of its points is its own father, so its
      // distance is 0 and updateLogicMesh leaves it in place.
      if (i == 0) {
        p->Father = p;
        continue;
      }
      for (logicPoint* q : logicMesh[i - 1].CurrentLevel)
        if (IsFather(q->Location, p->Location, limit)) {
          p->Father = q;
          break;
        }
      if (!p->Father) {
        p->Father = p;
        ++orphans;
      }
    }
  }
  if (orphans > 0)
    engine().log().Warning("BasketballTrigger: " + std::to_string(orphans) +
                           " point(s) of logical net \"" + logicMeshObj->name() +
                           "\" have no point to hang from in the ring above; each hangs from "
                           "itself");

  int count = 0;
  // A vertex near two points joins both and counts twice; one near none is not counted and does
  // not move with the net.
  for (logicNetLayer& layer : logicMesh)
    for (logicPoint* p : layer.CurrentLevel)
      for (int k = 0; k < totalverteces; ++k) {
        const Vector3& v = vertices[static_cast<size_t>(k)];
        if (!IsGroup(p->Location + deltaLogicNet2Net, v)) continue;
        p->Indxs.push_back(k);
        // The delta takes in the offset between the two objects: for a point at height 1 and an
        // offset of 2, a vertex at 3 gets delta 2, and getMesh gives back 1 + 2 = 3.
        p->Deltas.push_back(v - p->Location);
        ++count;
      }
  if (count != totalverteces)
    engine().log().Warning(std::string(MISMATCH_TEXT) + std::to_string(count) + "  " +
                           std::to_string(totalverteces));

  updateLogicMesh();
  getMesh(vertices);
  net->MarkChanged();
}

void BasketballTrigger::updateLogicMesh() {
  const size_t limited = std::min(logicMesh.size(), static_cast<size_t>(MAX_LAYERS));
  // Works from the top down, so a father has had its turn before the points that hang from it are
  // measured. Father must not be null here, which intializeLogicMesh sees to.
  for (size_t i = 0; i < limited; ++i) {
    const float limit = disarray[i];
    for (logicPoint* p : logicMesh[i].CurrentLevel) {
      const float d = glm::length(p->Location - p->Father->Location);
      if (d <= limit) break;
      // d > limit, so the factor d / limit is above 1 and clamps to the father.
      p->Location = p->Father->Location;
    }
  }
}

// Overwrites the linked vertices in the caller's vector and returns that same vector; the rest
// stay as they are. When a vertex belongs to two points, the later one in ring order decides.
std::vector<Vector3>& BasketballTrigger::getMesh(std::vector<Vector3>& ori_vertece) const {
  for (const logicNetLayer& layer : logicMesh)
    for (const logicPoint* p : layer.CurrentLevel)
      for (size_t j = 0; j < p->Indxs.size(); ++j) {
        const auto k = static_cast<size_t>(p->Indxs[j]);
        if (k < ori_vertece.size()) ori_vertece[k] = p->Location + p->Deltas[j];
      }
  return ori_vertece;
}

Mesh* BasketballTrigger::NetMesh() const {
  return MeshOf(netObject);
}

void BasketballTrigger::WriteNet() {
  Mesh* net = MeshOf(netObject);
  if (!net) return;
  getMesh(net->vertices);
  net->MarkChanged();
}

// Moves the rings below the top a share of the way to their rest shape. With netElasticity 6 and a
// 0.02 s frame the share is 0.12 + 0.08 = 0.2. The return value is the share before clamping;
// isFinalFrame snaps the net to rest at once.
float BasketballTrigger::RestoreNet(bool isFinalFrame) {
  const float r = engine().time().deltaTime * netElasticity + 0.08f;
  const float t = std::clamp(r, 0.0f, 1.0f);
  for (size_t i = 0; i < logicMesh.size(); ++i) {
    logicNetLayer& layer = logicMesh[i];
    if (isFinalFrame) layer.Reset();
    for (logicPoint* p : layer.CurrentLevel) {
      if (isFinalFrame || i == 0)
        p->Location = p->OriginalLocation;
      else
        p->Location = Lerp(p->Location, p->OriginalLocation, t);
    }
  }
  WriteNet();
  return r;
}

void BasketballTrigger::Update() {
  GameObject* ball = ballObject.get();
  if (!ball || logicMesh.empty()) return;
  const Vector3 ballWorld = ball->transform().position();
  const Vector3 b = ballWorld - logicnetWorldCenter;

  // Easing comes before the deformation, so the frame ends with the points pushed clear of the
  // ball rather than drawn back into it.
  const float r = RestoreNet(false);
  // Closes the same share of the gap to 1 each frame: at r = 0.2 it reads 0.67 after five frames
  // and 0.74 after six, when isRestore turns true.
  restoreRate += (1 - restoreRate) * r;
  if (restoreRate > RESTORED_ENOUGH) isRestore = true;

  // In these two modes a ball below the floor height releases the net, which then just eases back
  // until the next goal. Other modes bend the net whatever onHit says.
  if (Config::CurScreenMode == ScreenMode::ThreePoint ||
      Config::CurScreenMode == ScreenMode::Toulanji) {
    const float floor =
        Config::CurScreenMode == ScreenMode::ThreePoint ? CONTEST_NET_FLOOR : ARCADE_NET_FLOOR;
    if (ballWorld.y < floor) onHit = false;
    if (!onHit) return;
  }
  if (auto* body = ball->GetComponent<Rigidbody>())
    body->SetVelocity(body->velocity() * BALL_DRAG_IN_NET);
  DeformAround(b);
  WriteNet();
}

void BasketballTrigger::DeformAround(Vector3 b) {
  // Ring 0 is left out, since it stays fixed. A ring whose centre is within rBall of the ball in
  // height follows it sideways and keeps its own height.
  for (size_t i = 1; i < logicMesh.size(); ++i) {
    const Vector3 centre = logicMesh[i].Location();
    if (std::abs(b.y - centre.y) < rBall) logicMesh[i].SetLocation({b.x, centre.y, b.z});
  }
  updateLogicMesh();
  // Comes last so the stretch limit cannot pull a point back into the ball. With rBallBig 0.2, a
  // point 0.1 from the centre is scaled by 2 x 1.1 and ends 0.22 away.
  for (size_t i = 1; i < logicMesh.size(); ++i)
    for (logicPoint* p : logicMesh[i].CurrentLevel) {
      const Vector3 v = p->Location - b;
      const float length = glm::length(v);
      // A point at the ball's very centre has no direction to go; it stays.
      if (length < rBallBig && length > 0)
        p->Location = b + v * (rBallBig / length) * PUSH_OUT_MARGIN;
    }
}

// ---- the goal rule -----------------------------------------------------------

void BasketballTrigger::OnTriggerEnter(Collider& other) {
  GameObject& ball = other.gameObject();
  if (!ball.CompareTag("basketball")) return;
  if (Config::CurScreenMode == ScreenMode::ThreePoint)
    ContestGoal(ball);
  else if (Config::CurScreenMode == ScreenMode::Toulanji)
    ArcadeGoal(ball);
  ResetNetForGoal(ball);
}

void BasketballTrigger::ContestGoal(GameObject& ball) {
  Data& data = Data::Current;
  const auto* contestBall = ball.GetComponent<BasketballDestory>();
  const int index = contestBall ? contestBall->curIndex : 0;
  const bool colour = index == 5;
  const int points = colour ? 2 : 1;
  data.scoreNum += points;
  (colour ? data.shootColorNum : data.shootNormalNum) += 1;
  if (auto* stats = StatsRecorder::InScene(scene())) stats->ContestBasket(ball);
  if (engine().trace().HasSinks())
    engine().TraceEvent("goal", TraceFields()
                                    .Add("mode", "contest")
                                    .Add("ball", ball.id().index)
                                    .Add("index", index)
                                    .Add("points", points)
                                    .Add("score", data.scoreNum)
                                    .Add("station", data.viewIndex));
  if (basketPop) basketPop->ShowGoal(points, colour);
  // The score is already counted here, so a missing scoreObj costs no points.
  if (!Require(scoreObj, "scoreObj")) return;
  scoreObj->transform().SetLocalScale(Vector3(2));
  StartCoroutine(StartScoreAnimation());
}

void BasketballTrigger::ArcadeGoal(GameObject& ball) {
  ToulanjiShoot* shoot = ToulanjiShoot::InScene(scene());
  // Thrown before a restart: its game is over, and the new one's counters
  // are not its to raise (the net still takes it like any ball).
  if (shoot && !shoot->IsOfThisGame(ball)) return;
  Data& data = Data::Current;
  data.progressNum += 1;
  // A third case changes nothing: with isContinue false and shoot->isMove true the streak stands
  // as it was.
  if (Config::isContinue) {
    data.continueNum += 1;
  } else if (!shoot || !shoot->isMove) {
    data.continueNum = 1;
  }
  // Read after the streak is updated, so the eighth basket in a row is the first to pay 3: a run
  // of eight gives 7 x 2 + 3 = 17.
  const int points = data.continueNum < LONG_STREAK ? 2 : 3;
  data.scoreNum += points;
  if (Require(addScoreObj, "addScoreObj")) StartCoroutine(ScoreShow(points));
  data.goalsNum += 1;
  if (auto* arcadeBall = ball.GetComponent<ToulanBasketball>()) arcadeBall->isInLanwang = true;
  if (engine().trace().HasSinks())
    engine().TraceEvent("goal", TraceFields()
                                    .Add("mode", "arcade")
                                    .Add("ball", ball.id().index)
                                    .Add("points", points)
                                    .Add("streak", data.continueNum)
                                    .Add("score", data.scoreNum));
  const std::string streak = std::to_string(data.continueNum);
  ComboShow(streak);
  if (Require(comboObj, "comboObj")) {
    TracePop("combo", streak, IsCoroutineRunning(comboPop_) ? comboObj : nullptr);
    PopCombo();
  }
  PerformanceShow(data.continueNum);
}

// The newest ball takes over the net from an earlier one, and restoreRate goes back to 0 so that
// isRestore has to be reached again.
void BasketballTrigger::ResetNetForGoal(GameObject& ball) {
  ballObject = ball.handle();
  onHit = true;
  isRestore = false;
  restoreRate = 0;
  for (logicNetLayer& layer : logicMesh) layer.Reset();
}

// Reports a field the first time it is found missing and stays silent after that, so later goals
// do not repeat the error.
bool BasketballTrigger::Require(GameObject* ref, std::string_view field) {
  if (ref) return true;
  if (std::find(reportedMissing_.begin(), reportedMissing_.end(), field) ==
      reportedMissing_.end()) {
    reportedMissing_.push_back(field);
    engine().log().Error("BasketballTrigger on \"" + gameObject().name() + "\": " +
                         std::string(field) + " is not set in the scene; its pop-up is skipped");
  }
  return false;
}

// ---- feedback ----------------------------------------------------------------

void BasketballTrigger::ComboShow(std::string_view content) {
  if (!Require(num1Obj, "num1Obj")) return;
  // Expects decimal digits; the modulo keeps the index below 10 for other characters too. For 12
  // the first sprite shows 1 and the second 2.
  auto digit = [&](size_t i) { return numSpritName[static_cast<size_t>(content[i] - '0') % 10]; };
  switch (content.size()) {
    case 0:
      return;
    case 1:
      SetActive(num2Obj, false);
      SetActive(num3Obj, false);
      SetSprite(num1Obj, digit(0));
      break;
    case 2:
      SetActive(num2Obj, true);
      SetActive(num3Obj, false);
      SetSprite(num1Obj, digit(0));
      SetSprite(num2Obj, digit(1));
      break;
    case 3:
      SetActive(num2Obj, true);
      SetActive(num3Obj, true);
      SetSprite(num1Obj, digit(0));
      SetSprite(num2Obj, digit(1));
      SetSprite(num3Obj, digit(2));
      break;
    default:
      // The display caps at 99.
      SetActive(num2Obj, true);
      SetActive(num3Obj, false);
      SetSprite(num1Obj, numSpritName[9]);
      SetSprite(num2Obj, numSpritName[9]);
      break;
  }
}

void BasketballTrigger::PerformanceShow(int continueCount) {
  GameObject* standard = nullptr;
  std::string_view field;
  switch (continueCount) {
    case 2:
      standard = coolObj;
      field = "coolObj";
      break;
    case 4:
      standard = goodObj;
      field = "goodObj";
      break;
    case 6:
      standard = greatObj;
      field = "greatObj";
      break;
    default:
      break;
  }
  // A filled field marks a milestone even when its object is null, so Require can name what is
  // missing. Streaks of 3, 5 and 7 get no praise.
  if (!field.empty()) {
    if (Require(standard, field)) PopPraise(standard, false);
  } else if (continueCount >= LONG_STREAK && Require(perfectObj, "perfectObj")) {
    PopPraise(perfectObj, true);
  }
}

void BasketballTrigger::PopCombo() {
  // The old routine would hide comboObj partway through the new pop, so it stops first. The caller
  // must have checked comboObj.
  StopCoroutine(comboPop_);
  comboObj->transform().SetLocalScale(Vector3(0.01f));
  comboPop_ = StartCoroutine(StartCombo());
}

void BasketballTrigger::PopPraise(GameObject* obj, bool perfect) {
  // Must be read before the stop below, which ends the routine being asked about.
  GameObject* replaced = IsCoroutineRunning(praisePop_) ? praiseShown_ : nullptr;
  TracePop("praise", obj->name(), replaced);
  StopCoroutine(praisePop_);
  if (replaced) {
    // The stopped routine no longer reaches its own clean-up, so its object is hidden and shrunk
    // here. The tween stops first, or it would go on setting the scale. An object praised twice in
    // a row starts again from small.
    scene().tweens().Stop(*replaced, TweenKind::Scale);
    replaced->SetActive(false);
    replaced->transform().SetLocalScale(Vector3(0.01f));
  }
  praiseShown_ = obj;
  praisePop_ = StartCoroutine(perfect ? StartPerfect(obj) : StartPerformance(obj));
}

void BasketballTrigger::TracePop(std::string_view kind, std::string_view text,
                                 const GameObject* replaced) {
  if (!engine().trace().HasSinks()) return;
  engine().TraceEvent("pop", TraceFields()
                                 .Add("mode", "arcade")
                                 .Add("kind", kind)
                                 .Add("text", text)
                                 .Add("replaces", replaced ? replaced->name() : "none"));
}

Routine BasketballTrigger::StartScoreAnimation() {
  scene().tweens().TweenScale(*scoreObj, Vector3(1), 0.5f);
  co_await Wait(0.5f);
}

Routine BasketballTrigger::ScoreShow(int score) {
  GameObject* obj = addScoreObj;
  if (auto* label = obj->GetComponent<Label>()) {
    std::string text = std::to_string(score);
    text.insert(text.begin(), '+');
    label->SetText(std::move(text));
  }
  obj->SetActive(true);
  scene().tweens().TweenPosition(*obj, {132, 484, 0}, 0.5f);
  scene().tweens().TweenAlpha(*obj, 0, 0.5f);
  co_await Wait(0.5f);
  // The wait can end a frame before the tweens' last step; stop them so they
  // do not overwrite the start pose below.
  scene().tweens().Stop(*obj, TweenKind::Position);
  scene().tweens().Stop(*obj, TweenKind::Alpha);
  obj->SetActive(false);
  // Back to the start of the path, 144 units below its end, for the next basket.
  obj->transform().SetLocalPosition({132, 340, 0});
  if (auto* label = obj->GetComponent<Label>()) label->color = {0, 0.917f, 1, 1};
  SetObjectAlpha(*obj, 1);
}

Routine BasketballTrigger::StartCombo() {
  GameObject* obj = comboObj;
  obj->SetActive(true);
  scene().tweens().TweenScale(*obj, Vector3(1), 0.3f);
  // The hold is timed from the start of the tween, so it includes the 0.3 s of growth.
  co_await Wait(POP_HOLD_SECONDS);
  obj->SetActive(false);
  obj->transform().SetLocalScale(Vector3(0.01f));
}

Routine BasketballTrigger::StartPerformance(GameObject* obj) {
  obj->SetActive(true);
  scene().tweens().TweenScale(*obj, Vector3(1), 0.3f);
  co_await Wait(POP_HOLD_SECONDS);
  obj->SetActive(false);
  obj->transform().SetLocalScale(Vector3(0.01f));
}

Routine BasketballTrigger::StartPerfect(GameObject* obj) {
  obj->SetActive(true);
  // Differs from StartPerformance in this end scale alone, which is narrower and lower than full
  // size.
  scene().tweens().TweenScale(*obj, {0.7f, 0.9f, 1}, 0.3f);
  co_await Wait(POP_HOLD_SECONDS);
  obj->SetActive(false);
  obj->transform().SetLocalScale(Vector3(0.01f));
}

}  // namespace swish
