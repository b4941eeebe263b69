// These suites check the painters and synthesizers themselves, so their
// engines get art made in this process, never the build's baked copy of it
// (whose equality with the generators tests/bake checks).
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class GenerateInProcess : public ::testing::Environment {
 public:
  void SetUp() override { setenv("SWISH_BAKED_ASSETS", "", 1); }
};

[[maybe_unused]] ::testing::Environment* const GENERATE_IN_PROCESS =
    ::testing::AddGlobalTestEnvironment(new GenerateInProcess);

}  // namespace
