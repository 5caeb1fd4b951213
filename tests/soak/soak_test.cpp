// Random key mashing through title and battle: the game must never crash or leave its invariants.
// KT_SOAK_FRAMES, KT_SOAK_SEEDS and KT_SOAK_FIRST_SEED make it a long run (tools/scripts/soak.sh).
#include <cstdio>
#include <cstdlib>
#include <random>

#include "assets/data_files.h"
#include "combatants/fighter.h"
#include "battle/battle_flow.h"
#include "combatants/hit_reaction.h"
#include "combatants/wave.h"
#include "game_support/game_harness.h"
#include "shared/keyboard.h"
#include "shared/run_state.h"
#include "shell/shell.h"
#include "title/settings_screen.h"
#include "title/title.h"
#include "typing/rings.h"

namespace {

long env_or(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// Keys a player could mash: letters, menu keys, confirm, ESC (never F12, which only quits).
const int mash_keys[] = {KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K,
                         KEY_L, KEY_M, KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V,
                         KEY_W, KEY_X, KEY_Y, KEY_Z, KEY_SPACE, KEY_ENTER, KEY_ESC, KEY_UP, KEY_DOWN};

void check_invariants(long frame) {
  SCOPED_TRACE("frame " + std::to_string(frame));
  ASSERT_TRUE(scene >= SCENE_QUIT && scene <= SCENE_SETTINGS);
  ASSERT_GE(battle_phase, 1);
  ASSERT_LE(battle_phase, 5);
  ASSERT_GE(group_index, 0);
  ASSERT_LT(group_index, GROUP_COUNT);
  ASSERT_GE(waves_won, 0);
  ASSERT_LE(waves_won, 5);
  ASSERT_GE(enemies_alive, 0);
  ASSERT_LE(enemies_alive, MAX_MEMBERS);
  ASSERT_GE(player_hp, 0);
  ASSERT_LE(player_hp, player_max_hp);
  ASSERT_GE(player_sp, 0);
  ASSERT_LE(player_sp, player_max_sp);
  ASSERT_GE(title_cursor, 0);
  ASSERT_LT(title_cursor, title_item_count());
  ASSERT_GE(settings_cursor, 0);
  ASSERT_LT(settings_cursor, SETTINGS_ITEMS);
  ASSERT_GE(prebattle_cursor, 0);
  ASSERT_LE(prebattle_cursor, 2);
  for (int s = 0; s < MAX_MEMBERS; ++s) {
    ASSERT_GE(ring_state[s], 0);
    ASSERT_LE(ring_state[s], 2);
    ASSERT_GE(ring_step[s], 0);
    ASSERT_LE(ring_step[s], 7);
  }
}

TEST(Soak, RandomKeysNeverBreakTheGame) {
  const long frames_per_seed = env_or("KT_SOAK_FRAMES", 6000);
  const long seeds = env_or("KT_SOAK_SEEDS", 2);
  const long first_seed = env_or("KT_SOAK_FIRST_SEED", 1);
  for (long seed = first_seed; seed < first_seed + seeds; ++seed) {
    std::mt19937 rng(static_cast<unsigned>(seed));
    ASSERT_TRUE(kt::start_game(static_cast<unsigned>(seed)));
    platform_clear_calls();
    long battles = 0, restarts = 0;
    bool phase_seen[6] = {};
    const unsigned periods[] = {6, 6, 30, 400};
    unsigned period = 6;
    int last_scene = scene;
    for (long f = 0; f < frames_per_seed; ++f) {
      // Fast and slow spells, so runs are won and lost; sometimes a burst of keys in one frame.
      if (f % 1200 == 0) period = periods[rng() % std::size(periods)];
      int presses = rng() % period == 0 ? 1 + static_cast<int>(rng() % 4) : 0;
      for (int p = 0; p < presses; ++p) {
        int key = mash_keys[rng() % std::size(mash_keys)];
        // ESC rarely, or no run would last long enough to reach its later waves.
        if (key == KEY_ESC && rng() % 20 != 0) continue;
        kt::tap(key);
      }
      if (!kt::frame()) {  // EXIT chosen on the title: start the game again
        kt::stop_game();
        ASSERT_TRUE(kt::start_game(static_cast<unsigned>(seed * 1000 + ++restarts)));
      }
      if (platform_calls().size() > 100000) platform_clear_calls();
      battles += last_scene == 1 && scene == 2;
      last_scene = scene;
      if (scene == 2) phase_seen[battle_phase] = true;
      check_invariants(f);
      if (HasFatalFailure()) return;
    }
    kt::stop_game();
    EXPECT_GT(battles, 0) << "the mashing never started a stage";
    EXPECT_TRUE(phase_seen[3]) << "the mashing never reached a fight";
    std::printf("seed %ld: %ld stage starts, %ld restarts, phases seen:%s%s%s%s%s\n", seed, battles, restarts,
                phase_seen[1] ? " 1" : "", phase_seen[2] ? " 2" : "", phase_seen[3] ? " 3" : "",
                phase_seen[4] ? " 4" : "", phase_seen[5] ? " 5" : "");
  }
}

}  // namespace
