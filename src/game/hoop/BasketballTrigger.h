// The hoop's goal component, on the goal volume that a made ball passes
// through. It turns a ball entering the volume into points (contest: plain and
// colour balls; arcade: points, streak and praise), shows the score pop-ups,
// and owns the logical net: coarse rings of points that hug the scoring ball
// as it falls, stretch no further than a per-ring limit and spring back, each
// point carrying the visible-net vertices that lie on it.
//
// Scene references to scene objects are plain pointers (they live as long as
// the scene); the scoring ball is weak, since balls are destroyed or pooled.
#pragma once

#include <array>
#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "game/hoop/logicNetLayer.h"
#include "game/hoop/logicPoint.h"

namespace swish {

class BasketPopUI;
class GameObject;
class Mesh;

class BasketballTrigger : public Component {
 public:
  static constexpr int MAX_LAYERS = 13;
  // Below these heights the scoring ball has left the net.
  static constexpr float CONTEST_NET_FLOOR = 2.1f;
  static constexpr float ARCADE_NET_FLOOR = 1.4f;
  static constexpr std::string_view MISMATCH_TEXT =
      "wrong total verteces, mismatch!!!!!!!!!!!!!!!! ";
  // Seconds the arcade's streak and praise pops stay up once they have grown
  // in: long enough to read in the middle of a throw.
  static constexpr float POP_HOLD_SECONDS = 1.2f;

  // ---- goal and feedback ----
  Handle<GameObject> ballObject;
  GameObject* scoreObj = nullptr;
  GameObject* addScoreObj = nullptr;
  GameObject* comboObj = nullptr;
  GameObject* num1Obj = nullptr;
  GameObject* num2Obj = nullptr;
  GameObject* num3Obj = nullptr;
  GameObject* coolObj = nullptr;
  GameObject* goodObj = nullptr;
  GameObject* greatObj = nullptr;
  GameObject* perfectObj = nullptr;
  // The contest's points pop at the hoop; none in the arcade.
  BasketPopUI* basketPop = nullptr;
  static constexpr std::array<std::string_view, 10> numSpritName = {
      "ts_combo_0", "ts_combo_1", "ts_combo_2", "ts_combo_3", "ts_combo_4",
      "ts_combo_5", "ts_combo_6", "ts_combo_7", "ts_combo_8", "ts_combo_9"};
  // The scoring ball is in the net.
  static bool onHit;
  // The net has come back (mostly) to rest since the last goal.
  static bool isRestore;

  // ---- logical net ----
  GameObject* netObject = nullptr;
  GameObject* logicMeshObj = nullptr;
  Vector3 logicnetWorldCenter{0};
  Vector3 deltaLogicNet2Net{0};
  // Top ring first; ring 0 never moves.
  std::vector<logicNetLayer> logicMesh;
  int totalverteces = 0;
  static constexpr std::array<float, MAX_LAYERS> disarray = {0,      0.595f, 1.115f, 0.421f, 0.431f,
                                                             0.298f, 0.343f, 0.236f, 0.253f, 0.23f,
                                                             0.259f, 0.292f, 0.249f};
  float rBall = 0.18f;
  float rBallBig = 0.22f;
  float netElasticity = 5;
  float restoreRate = 0;

  // Back to program start (onHit false, isRestore true). For tests.
  static void ResetStatics();

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  void InitParams();
  void intializeLogicMesh();
  static bool IsSame(float a, float b) { return std::abs(a - b) < 0.001f; }
  static bool IsFather(Vector3 a, Vector3 b, float dis) {
    return std::abs(a.y - b.y) < dis + 0.01f;
  }
  static bool IsGroup(Vector3 a, Vector3 b) { return glm::length(a - b) < 0.04f; }
  void updateLogicMesh();
  std::vector<Vector3>& getMesh(std::vector<Vector3>& ori_vertece) const;
  float RestoreNet(bool isFinalFrame);

  void ComboShow(std::string_view content);
  // Starts the praise for the streak. A new streak or praise pop takes the
  // place of one still showing: the old one goes at once and its closing
  // step never runs, so it cannot cut the new one short.
  void PerformanceShow(int continueCount);
  Routine StartScoreAnimation();
  Routine ScoreShow(int score);
  Routine StartCombo();
  Routine StartPerformance(GameObject* obj);
  Routine StartPerfect(GameObject* obj);

  // The visible net's mesh, or null when the scene gave none.
  Mesh* NetMesh() const;
  // Every logical point, in layer order.
  const std::vector<std::unique_ptr<logicPoint>>& Points() const { return points_; }

 private:
  void ContestGoal(GameObject& ball);
  void PopCombo();
  void PopPraise(GameObject* obj, bool perfect);
  void TracePop(std::string_view kind, std::string_view text, const GameObject* replaced);
  void ArcadeGoal(GameObject& ball);
  void ResetNetForGoal(GameObject& ball);
  void WriteNet();
  void DeformAround(Vector3 b);
  // False (with one log line per field) when the scene left it unset.
  bool Require(GameObject* ref, std::string_view field);

  std::vector<std::unique_ptr<logicPoint>> points_;
  std::vector<Vector3> scratch_;
  RoutineId comboPop_ = 0;
  RoutineId praisePop_ = 0;
  // The praise picture of the running praise pop.
  GameObject* praiseShown_ = nullptr;
  // Scene references already reported missing, so each is logged once.
  std::vector<std::string_view> reportedMissing_;
};

}  // namespace swish
