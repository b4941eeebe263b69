/*
 * Captures the net's shape when a basketball enters, then blends the visible mesh between that
 * shape and the shared rest shape. OnTriggerEnter raises the static isSwing flag, and Update does
 * the work once BasketballTrigger::isRestore is true. A phase ends when its accumulated rate
 * passes PHASE_DONE.
 */
#include "game/hoop/OutTrigger.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/hoop/BasketballTrigger.h"

namespace swish {

std::vector<Vector3> OutTrigger::originalNetMeshvertices;
bool OutTrigger::isSwing = false;

namespace {
constexpr float PHASE_DONE = 0.9f;
}  // namespace

Mesh* OutTrigger::NetMesh() const {
  if (!netObject) return nullptr;
  auto* renderer = netObject->GetComponent<MeshRenderer>();
  return renderer ? renderer->mesh.get() : nullptr;
}

void OutTrigger::ResetStatics() {
  originalNetMeshvertices.clear();
  isSwing = false;
}

void OutTrigger::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("basketball")) return;
  Mesh* net = NetMesh();
  if (!net) return;
  targetNetMeshvertices = net->vertices;
  totalCount = 5;
  curCount = 1;
  isSwing = true;
}

float OutTrigger::StepFactor() const {
  // The constant keeps the step at 0.12 or more however short the frame: with netSwing 5, a 1/60 s
  // frame gives about 0.083 + 0.12 = 0.203, so a phase starting at rate 0 takes 11 frames to pass
  // 0.9.
  return engine().time().deltaTime * netSwing + 0.12f;
}

float OutTrigger::SwingNetIn() {
  const float r = StepFactor();
  const float t = std::clamp(r, 0.0f, 1.0f);
  // The shortest array bounds the loop, so an empty rest shape moves nothing.
  const size_t n =
      std::min({targetNetMeshvertices.size(), vertices.size(), originalNetMeshvertices.size()});
  for (size_t i = 0; i < n; ++i) vertices[i] = Lerp(vertices[i], originalNetMeshvertices[i], t);
  return r;
}

float OutTrigger::SwingNetOut() {
  const float r = StepFactor();
  const float t = std::clamp(r, 0.0f, 1.0f);
  const size_t n =
      std::min({targetNetMeshvertices.size(), vertices.size(), originalNetMeshvertices.size()});
  // The far shape shrinks with the cycle: a vertex captured 0.10 from rest aims for 0.10 in cycle
  // 1, 0.05 in cycle 2 and 0.02 in cycle 5.
  const float share = 1.0f / static_cast<float>(std::max(curCount, 1));
  for (size_t i = 0; i < n; ++i) {
    const Vector3 rest = originalNetMeshvertices[i];
    const Vector3 far = rest + (targetNetMeshvertices[i] - rest) * share;
    vertices[i] = Lerp(vertices[i], far, t);
  }
  return r;
}

bool OutTrigger::SwingFirstCompleteIn() {
  const float r = SwingNetIn();
  restoreRate1 += (1 - restoreRate1) * r;
  return restoreRate1 > PHASE_DONE;
}

bool OutTrigger::SwingFirstCompleteOut() {
  const float r = SwingNetOut();
  restoreRate2 += (1 - restoreRate2) * r;
  return restoreRate2 > PHASE_DONE;
}

void OutTrigger::Update() {
  if (!isSwing || !BasketballTrigger::isRestore) return;
  Mesh* net = NetMesh();
  if (!net) return;
  // Reloading from the mesh makes each step build on the last frame's result and keeps the sizes
  // equal for the copy back.
  vertices.assign(net->vertices.begin(), net->vertices.end());
  const float r = SwingNetIn();
  restoreRate1 += (1 - restoreRate1) * r;
  if (curCount <= totalCount) {
    if (restoreRate1 > PHASE_DONE) {
      const float r2 = SwingNetOut();
      restoreRate2 += (1 - restoreRate2) * r2;
      if (restoreRate2 > PHASE_DONE) {
        restoreRate1 = 0;
        restoreRate2 = 0;
        curCount += 1;
      }
    }
  } else if (restoreRate1 > PHASE_DONE) {
    // After the last out phase curCount exceeds totalCount, so one more in phase runs before the
    // swing stops.
    isSwing = false;
  }
  std::copy(vertices.begin(), vertices.end(), net->vertices.begin());
  net->MarkChanged();
}

}  // namespace swish
