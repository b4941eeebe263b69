/*
 * Builds a scene with one object, runs a frame and finds the object again.
 */
#include <gtest/gtest.h>
#include "engine/Engine.h"
#include "engine/Scene.h"
using namespace swish;
TEST(Smoke, Builds) { Engine e; e.scenes().Register("A", [](Scene& s){ s.CreateObject("x"); }); e.LoadSceneNow("A"); e.Frame(1/60.f); EXPECT_NE(e.activeScene()->Find("x"), nullptr); }
