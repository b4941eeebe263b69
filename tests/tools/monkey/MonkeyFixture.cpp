/*
 * Builds two tiny scenes of two buttons each, whose clicks all go to one receiver. Build hangs
 * that receiver on the UI root and points both buttons at it; the receiver then decides by the
 * clicked button's name, so Noise has no effect. RegisterFaultyScenes has to run on an engine
 * before a launch from FixtureLaunch can find either scene.
 */
#include "MonkeyFixture.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/Widget.h"
#include "game/core/GameEnums.h"
#include "game/screens/PlayState.h"
#include "scenes/common/WidgetKit.h"

namespace swish::testing {

namespace {

class FaultyScreen : public Component, public ClickReceiver {
 public:
  void UIActive(GameObject& button) override {
    if (button.name() == "Finish") {
      engine().TraceEvent("result", TraceFields().Add("mode", "computer").Add("round", 1));
    } else if (button.name() == "Trap") {
      SetPlayState(engine(), GameStatusMode::Pause);
      std::vector<Button*> all;
      scene().FindObjectsOfType(all);
      // The buttons were gathered into a list first, so switching them off cannot disturb the
      // search.
      for (Button* b : all) b->gameObject().SetActive(false);
    }
  }
};

// The name in special must match one that UIActive compares, or its button does nothing either.
void Build(Scene& scene, const char* special) {
  GameObject& root = scene.CreateObject("UI Root");
  root.AddComponent<UIRoot>();
  root.AddComponent<UIInput>();
  auto& screen = root.AddComponent<FaultyScreen>();
  MakeButton(scene, special, &root, "", "", {-150, 0, 0}, 240, 160)
      .GetComponent<Button>()
      ->receiver = &screen;
  MakeButton(scene, "Noise", &root, "", "", {150, 0, 0}, 240, 160)
      .GetComponent<Button>()
      ->receiver = &screen;
}

}  // namespace

void RegisterFaultyScenes(Engine& engine) {
  engine.scenes().Register("Results", [](Scene& scene) { Build(scene, "Finish"); });
  engine.scenes().Register("Trap", [](Scene& scene) { Build(scene, "Trap"); });
}

monkey::LaunchSpec FixtureLaunch(const std::string& scene, double seconds) {
  monkey::LaunchSpec setup;
  setup.scene = scene;
  setup.seconds = seconds;
  return setup;
}

}  // namespace swish::testing
