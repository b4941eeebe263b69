/*
 * Builds the contest ball and its floor shadow as scene objects and registers both builders as
 * prefabs. The ball holds no pointer to a shadow: it carries the shadow's prefab name in
 * BasketballDestory, so that name has to be registered before it can be resolved. Meshes are built
 * once and shared, while each ball gets a material of its own.
 */
#include "scenes/court/CourtBall.h"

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
#include "game/core/ResourcePath.h"
#include "game/hoop/BasketballDestory.h"
#include "scenes/court/CourtGeometry.h"

namespace swish {

namespace {
// Lifts the shadow off y = 0, because two surfaces in the same plane flicker against each other.
constexpr float SHADOW_HEIGHT = 0.01f;
}  // namespace

GameObject& BuildCourtBall(Scene& scene) {
  using namespace court;
  GameObject& ball = scene.CreateObject("ball");
  ball.SetTag("basketball");
  auto& view = ball.AddComponent<MeshRenderer>();
  // Built on the first call and shared from then on, so editing this mesh would change every ball.
  // The collider below uses the same BALL_RADIUS, which keeps the drawn and the touched ball the
  // same size.
  static const std::shared_ptr<Mesh> mesh = Mesh::Sphere(BALL_RADIUS, 20, 14);
  view.mesh = mesh;
  // Must not become static like the mesh: a texture swapped on one ball would then appear on all
  // of them.
  view.material = Material::Make("ball", {1, 1, 1, 1}, std::string(art::BALL));
  view.castShadows = true;
  auto& body = ball.AddComponent<Rigidbody>();
  body.mass = BALL_MASS;
  body.drag = BALL_DRAG;
  body.angularDrag = 0.5f;
  body.useGravity = false;
  // A throw has to undo both holds. With the axes still frozen the ball would not move, and with
  // gravity still off it would fly without an arc.
  body.constraints = RigidbodyConstraints::FreezeAll;
  auto& collider = ball.AddComponent<SphereCollider>();
  collider.radius = BALL_RADIUS;
  collider.material = {BALL_FRICTION, BALL_BOUNCINESS};
  ball.AddComponent<AudioSource>();
  const AudioSystem& audio = scene.engine().audio();
  auto& contestBall = ball.AddComponent<BasketballDestory>();
  contestBall.toulanClip = audio.GetClip(sound::BALL_THROW);
  contestBall.lanhuanClip = audio.GetClip(sound::RIM_HIT);
  contestBall.lanwangClip = audio.GetClip(sound::NET_SWISH);
  contestBall.lanbanClip = audio.GetClip(sound::BACKBOARD_HIT);
  contestBall.luodiClip = audio.GetClip(sound::FLOOR_BOUNCE);
  contestBall.colorToulanClip = audio.GetClip(sound::COLOR_BALL_THROW);
  contestBall.colorLanwangClip = audio.GetClip(sound::COLOR_BALL_SWISH);
  contestBall.shadowPre = std::string(COURT_SHADOW_PREFAB);
  return ball;
}

GameObject& BuildCourtBallShadow(Scene& scene) {
  GameObject& shadow = scene.CreateObject("ballShadow");
  shadow.SetTag("Shadow");
  shadow.transform().SetPosition({0, SHADOW_HEIGHT, 0});
  // A quad faces -Z; tipped forward it lies face up on the floor.
  shadow.transform().SetEulerAngles({90, 0, 0});
  auto& view = shadow.AddComponent<MeshRenderer>();
  static const std::shared_ptr<Mesh> mesh = Mesh::Quad(0.34f, 0.34f);
  // All shadows share this material, set up once by the lambda, so fading it for one shadow would
  // fade them all. Transparent blending is what makes the 0.8 alpha count.
  static const std::shared_ptr<Material> material = [] {
    auto m = Material::Make("ballShadow", {1, 1, 1, 0.8f}, std::string(art::BALL_SHADOW));
    m->shading = Material::Shading::Unlit;
    m->blend = Material::Blend::Transparent;
    return m;
  }();
  view.mesh = mesh;
  view.material = material;
  return shadow;
}

void RegisterCourtPrefabs(Engine& engine) {
  engine.resources().RegisterPrefab(std::string(ResourcePath::basketball), BuildCourtBall);
  // The same constant fills the ball's shadowPre, so the two names cannot drift apart.
  engine.resources().RegisterPrefab(std::string(COURT_SHADOW_PREFAB), BuildCourtBallShadow);
}

}  // namespace swish
