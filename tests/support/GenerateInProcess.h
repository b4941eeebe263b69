// The suites that check the painters and synthesizers themselves include
// this: their engines get art made in this process, never the build's baked
// copy of it (whose equality with the generators tests/assets checks).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

namespace swish::testing {

class GenerateInProcess : public ::testing::Environment {
 public:
  void SetUp() override { setenv("SWISH_BAKED_ASSETS", "", 1); }
};

// Registered once per test program, however many files include this.
[[maybe_unused]] inline ::testing::Environment* const GENERATE_IN_PROCESS =
    ::testing::AddGlobalTestEnvironment(new GenerateInProcess);

}  // namespace swish::testing
