// The net's swing after a ball has dropped out through its bottom: once the
// net has first come back (mostly) to rest from the goal, it swings out and in
// five times with a shrinking far shape, then settles. One step per frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace swish {

class GameObject;
class Mesh;

class OutTrigger : public Component {
 public:
  GameObject* netObject = nullptr;
  // The net's rest shape, kept by the goal component when it starts.
  static std::vector<Vector3> originalNetMeshvertices;
  static bool isSwing;
  // The net's shape when the ball dropped out; empty until then.
  std::vector<Vector3> targetNetMeshvertices;
  std::vector<Vector3> vertices;
  float netSwing = 5;
  float restoreRate1 = 0;
  float restoreRate2 = 0;
  int32_t totalCount = 5;
  int32_t curCount = 1;

  // Back to program start (no rest shape, no swing). For tests.
  static void ResetStatics();

  void OnTriggerEnter(Collider& other) override;
  void Update() override;

  // One in-step (towards rest) or out-step (towards this cycle's far shape) on
  // `vertices`; each returns its step factor.
  float SwingNetIn();
  float SwingNetOut();
  bool SwingFirstCompleteIn();
  bool SwingFirstCompleteOut();

 private:
  float StepFactor() const;
  Mesh* NetMesh() const;
};

}  // namespace swish
