// The contest's result panel as the court builds it, in a scene of its own,
// with the results bound to it over a fresh save store.
#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Widget.h"
#include "game/contest/ContestResults.h"
#include "game/core/CoreFixture.h"
#include "game/core/Data.h"
#include "scenes/court/CourtWidgets.h"

namespace swish::testing {

inline std::shared_ptr<ThreePointModel> Record(const std::string& name, int normal, int color,
                                               int highScore = 0) {
  auto r = std::make_shared<ThreePointModel>();
  r->playerName = name;
  r->shootNormalCount = normal;
  r->shootColorCount = color;
  r->DeriveFromCounts();
  r->highScore = highScore;
  return r;
}

// The turn that just ended, as goal detection leaves it.
inline void Turn(int normal, int color) {
  Data::New();
  Data::Current.shootNormalNum = normal;
  Data::Current.shootColorNum = color;
  Data::Current.scoreNum = normal + 2 * color;
}

class ResultsFixture : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Open();
  }

  // A new run of the app on the same data folder, with the panel built anew.
  void Reopen() {
    Restart();
    Open();
  }

  void Open() {
    engine().scenes().Register("Panel", [this](Scene& s) { widgets_ = BuildCourtWidgets(s); });
    engine().LoadSceneNow("Panel");
    results_.gameOverItemObjs = widgets_.gameOverItemObjs;
    results_.nextBtn = widgets_.nextBtn;
    results_.replayBtn = widgets_.replayBtn;
    results_.tipObj = widgets_.tipObj;
    results_.drawGameObj = widgets_.drawGameObj;
    results_.congratulationObj = widgets_.congratulationObj;
    results_.threepointPageObj = widgets_.page;
    results_.gameOverObj = widgets_.gameOverObj;
    results_.log = &engine().log();
  }

  std::string Cell(size_t row, const char* name) {
    Transform* t = widgets_.gameOverItemObjs[row]->transform().Find(name);
    return t ? t->gameObject().GetComponent<Label>()->text : "?";
  }
  std::string RowSprite(size_t row) {
    return widgets_.gameOverItemObjs[row]
        ->transform()
        .Find("ItemBg")
        ->gameObject()
        .GetComponent<Sprite>()
        ->spriteName;
  }
  bool RowShown(size_t row) { return widgets_.gameOverItemObjs[row]->activeSelf(); }
  Label& NextLabel() {
    return *widgets_.nextBtn->transform().Find("Label")->gameObject().GetComponent<Label>();
  }

  ContestOutcome Result() { return results_.ThreePointResult(isSkip_, plans_); }

  CourtWidgets widgets_;
  ContestResults results_;
  bool isSkip_ = false;
  std::vector<AIModel> plans_;
};

}  // namespace swish::testing
