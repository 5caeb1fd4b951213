// Golden screenshots: whole frames rendered headless with a fixed seed, compared with tests/golden/*.png
// within the tolerance of picture_match.h. KT_UPDATE_GOLDEN=1 rewrites the stored pictures instead.
// Each screen's folder instantiates Screens/Golden with its own cases.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "game_support/game_harness.h"

namespace kt {

struct GoldenCase {
  const char* name;  // tests/golden/<name>.png
  void (*reach)();   // the frames that lead to the screen
  int scene;
  int phase;  // 0: not in battle
  const char* language = "ja";
};

class Golden : public GameTest, public ::testing::WithParamInterface<GoldenCase> {};

// Reaches the case's screen and compares the presented frame with its stored picture.
void expect_golden_frame(const GoldenCase& c);

inline std::string golden_name(const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.name; }

}  // namespace kt
