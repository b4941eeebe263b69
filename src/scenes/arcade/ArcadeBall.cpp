/*
 * Assembles the arcade ball as one object with its look, physics, sound and game scripts, and
 * registers that builder as a prefab, which the arcade scene's ball pool then asks for by name.
 */
#include "scenes/arcade/ArcadeBall.h"

#include <string>

#include "assets/art/ArtNames.h"
#include "assets/audio/SoundNames.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/hoop/BallRoationRandom.h"
#include "game/hoop/ToulanBasketball.h"

namespace swish {

GameObject& BuildArcadeBall(Scene& scene) {
  GameObject& ball = scene.CreateObject("ball");
  ball.SetTag("basketball");
  ball.SetLayer(ARCADE_BALL_LAYER);
  auto& view = ball.AddComponent<MeshRenderer>();
  // Mesh and collider share one radius constant, so the drawn ball and the one physics sees keep
  // the same size.
  view.mesh = Mesh::Sphere(ARCADE_BALL_RADIUS, 20, 14);
  view.material = Material::Make("toulanjiBall", {1, 1, 1, 1}, std::string(art::BALL));
  view.castShadows = true;
  auto& body = ball.AddComponent<Rigidbody>();
  body.mass = 0.6f;
  body.drag = 0.04f;
  body.angularDrag = 5.0f;
  // Thrown balls are small and fast: sweep them so no board is skipped.
  body.collisionDetectionMode = CollisionDetectionMode::Continuous;
  auto& collider = ball.AddComponent<SphereCollider>();
  collider.radius = ARCADE_BALL_RADIUS;
  collider.material = {0.5f, 0.6f};
  ball.AddComponent<AudioSource>();
  const AudioSystem& audio = scene.engine().audio();
  auto& arcadeBall = ball.AddComponent<ToulanBasketball>();
  // Clips are looked up while the ball is being made, so the sounds have to be registered before
  // the first ball.
  arcadeBall.twoPointClip = audio.GetClip(sound::BALL_LAUNCH);
  arcadeBall.lanhuanClip = audio.GetClip(sound::RIM_HIT);
  arcadeBall.lanwangClip = audio.GetClip(sound::NET_SWISH);
  ball.AddComponent<BallRoationRandom>();
  return ball;
}

void RegisterArcadePrefabs(Engine& engine) {
  // Passes the builder function itself; no ball is made at this point.
  engine.resources().RegisterPrefab(std::string(ARCADE_BALL_PREFAB), BuildArcadeBall);
}

}  // namespace swish
