// Writes a profile of about `presses` key presses over the 30 days before now (the tests' made-up
// history), for the benchmark to start the game on.
//   big_profile PATH [PRESSES]
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "game_support/game_harness.h"
#include "game_support/profile_seed.h"
#include "progress/profile.h"

int main(int argc, char** argv) {
  const long presses = argc > 2 ? std::atol(argv[2]) : 2000000;
  if (argc < 2 || presses < 1000) {
    std::fprintf(stderr, "usage: big_profile PATH [PRESSES >= 1000]\n");
    return 2;
  }
  if (!kt::start_game(1, KT_RUN_DIR)) return 1;
  if (!store_open(argv[1])) return 1;
  kt::seed_as_of(static_cast<long long>(std::time(nullptr)) - 3600);
  // The seeded history fights about 160 waves in its 30 days.
  const long written = kt::seed_profile(30, (int)(presses / 160));
  store_close();
  std::printf("profile: %ld presses\n", written);
  return 0;
}
