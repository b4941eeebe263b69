/*
 * Checks the two components that dress a scene with randomly chosen textures. ChangeMachine puts
 * one texture of a list on the machine's material, and ChangeScene picks one of two looks and
 * spreads its entries over four court materials. The choice follows from the engine's seed, so a
 * test that wants variety builds a new fixture for each seed, and its results repeat from run to
 * run. A fixture registers the scene in its constructor, the test loads it, and the outcome is
 * read from the texture names.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "game/dressing/ChangeMachine.h"
#include "game/dressing/ChangeScene.h"

namespace swish::testing {
namespace {

// A machine of two parts that share one material.
struct MachineFixture {
  explicit MachineFixture(uint64_t seed, std::vector<std::string> textures)
      : engine(Settings(seed)) {
    engine.log().SetEchoToStderr(false);
    // The builder keeps a pointer to this fixture and reads the material at load time, so the
    // fixture has to stay where it is until the scene is loaded.
    engine.scenes().Register("Scene1", [this, textures](Scene& s) {
      GameObject& cabinet = s.CreateObject("Machine");
      cabinet.AddComponent<MeshRenderer>().material = material;
      s.CreateObject("Rail", &cabinet).AddComponent<MeshRenderer>().material = material;
      auto& skin = cabinet.AddComponent<ChangeMachine>();
      skin.machine = material;
      skin.machineTexture = textures;
    });
  }
  // Static, so that it can be called while the engine member is still being built, and by
  // CourtFixture as well.
  static EngineSettings Settings(uint64_t seed) {
    EngineSettings s;
    s.seed = seed;
    return s;
  }
  std::string TextureOf(const char* name) {
    return engine.activeScene()->Find(name)->GetComponent<MeshRenderer>()->material->textureName;
  }

  Engine engine;
  std::shared_ptr<Material> material = Material::Make("machine", {1, 1, 1, 1}, "plain");
};

TEST(ChangeMachine, EverySkinCanComeUpAndAllPartsShowIt) {
  std::map<std::string, int> seen;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    MachineFixture f(seed, {"red", "blue", "green"});
    f.engine.LoadSceneNow("Scene1");
    // No frame is run after the load: the skin has to be in place when LoadSceneNow returns.
    EXPECT_EQ(f.TextureOf("Machine"), f.TextureOf("Rail"));
    ++seen[f.TextureOf("Machine")];
  }
  // Three different names with "plain" not among them: each texture came up at least once, and no
  // load left the material undressed.
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen.count("plain"), 0u);
}

TEST(ChangeMachine, NoTexturesLeavesTheMachineAsItWas) {
  MachineFixture f(1, {});
  // Capturing has to begin before the load, since the warning is logged during it.
  LogCapture log(f.engine.log());
  f.engine.LoadSceneNow("Scene1");
  EXPECT_EQ(f.TextureOf("Machine"), "plain");
  EXPECT_EQ(log.Count(LogLevel::Warning, "ChangeMachine"), 1);
}

// A court whose four materials are set from a look.
struct CourtFixture {
  CourtFixture(uint64_t seed, std::vector<std::string> look1, std::vector<std::string> look2)
      : engine(MachineFixture::Settings(seed)) {
    engine.log().SetEchoToStderr(false);
    engine.scenes().Register("Scene2", [this, look1, look2](Scene& s) {
      auto& skin = s.CreateObject("qiuchang").AddComponent<ChangeScene>();
      skin.field = field;
      skin.rebound = rebound;
      skin.basketry = basketry;
      skin.ads = ads;
      skin.scene1 = look1;
      skin.scene2 = look2;
    });
  }
  // The order here is field, rebound, basketry, ads, which is not the order of the entries in a
  // look.
  std::string Look() const {
    return field->textureName + "," + rebound->textureName + "," + basketry->textureName + "," +
           ads->textureName;
  }

  Engine engine;
  std::shared_ptr<Material> field = Material::Make("field", {1, 1, 1, 1}, "f0");
  std::shared_ptr<Material> rebound = Material::Make("rebound", {1, 1, 1, 1}, "r0");
  std::shared_ptr<Material> basketry = Material::Make("basketry", {1, 1, 1, 1}, "b0");
  std::shared_ptr<Material> ads = Material::Make("ads", {1, 1, 1, 1}, "a0");
};

TEST(ChangeScene, EachLookSetsItsEntriesOnTheRightMaterials) {
  std::map<std::string, int> looks;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    // Entry 0 goes to both rebound and basketry, entry 1 to the field and entry 2 to the ads. So
    // board1, floor1, ads1 reads as "floor1,board1,board1,ads1". The fourth entry, "extra", has no
    // material and must be ignored.
    CourtFixture f(seed, {"board1", "floor1", "ads1"}, {"board2", "floor2", "ads2", "extra"});
    f.engine.LoadSceneNow("Scene2");
    ++looks[f.Look()];
  }
  // Checked before the lookups, because operator[] on a map would add a missing look with count 0.
  // An even choice gives about 30 of 60 each; more than 15 leaves room for chance.
  ASSERT_EQ(looks.size(), 2u);
  EXPECT_GT(looks["floor1,board1,board1,ads1"], 15);
  EXPECT_GT(looks["floor2,board2,board2,ads2"], 15);
}

TEST(ChangeScene, AnEmptyLookIsNeverChosen) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    CourtFixture f(seed, {}, {"board2", "floor2", "ads2"});
    f.engine.LoadSceneNow("Scene2");
    // Twenty seeds in a row give the second look, so the empty first one takes no part in the
    // draw.
    EXPECT_EQ(f.Look(), "floor2,board2,board2,ads2");
  }
}

TEST(ChangeScene, AShortLookSetsWhatItHasAndWarns) {
  CourtFixture f(1, {"board1", "floor1"}, {});
  LogCapture log(f.engine.log());
  f.engine.LoadSceneNow("Scene2");
  // The missing third entry leaves the ads at "a0", while the two entries present are still
  // applied.
  EXPECT_EQ(f.Look(), "floor1,board1,board1,a0");
  EXPECT_EQ(log.Count(LogLevel::Warning, "ChangeScene"), 1);
}

TEST(ChangeScene, NoTexturesAtAllOnlyWarns) {
  CourtFixture f(1, {}, {});
  LogCapture log(f.engine.log());
  f.engine.LoadSceneNow("Scene2");
  EXPECT_EQ(f.Look(), "f0,r0,b0,a0");
  EXPECT_EQ(log.Count(LogLevel::Warning, "ChangeScene"), 1);
}

}  // namespace
}  // namespace swish::testing
