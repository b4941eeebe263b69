/*
 * Keeps a ring's centre and its points in step: moving the centre shifts each point by the same
 * offset, so the ring's shape is kept, and Reset restores both.
 */
#include "game/hoop/logicNetLayer.h"

namespace swish {

logicNetLayer::logicNetLayer(std::vector<logicPoint*> points) : CurrentLevel(std::move(points)) {
  Vector3 sum(0);
  for (const logicPoint* p : CurrentLevel) sum += p->Location;
  // An empty ring skips the division and keeps its centre at the origin.
  if (!CurrentLevel.empty()) sum /= static_cast<float>(CurrentLevel.size());
  m_location = sum;
  ori_location = sum;
}

void logicNetLayer::SetLocation(Vector3 value) {
  const Vector3 offset = value - m_location;
  for (logicPoint* p : CurrentLevel) p->Location += offset;
  m_location = value;
}

void logicNetLayer::Reset() {
  m_location = ori_location;
  for (logicPoint* p : CurrentLevel) p->Location = p->OriginalLocation;
}

}  // namespace swish
