// How long the records screen takes to open on a large profile: a profile seeded with about `presses`
// key presses, then the screen's first frame (the profile read and the page drawn) timed again and
// again on the headless device, and the plans SQLite chose for the heaviest reads.
//   records_open_bench [PRESSES] [ROUNDS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ctime>
#include <string>
#include <vector>

#include "game_support/game_harness.h"
#include "game_support/profile_seed.h"
#include "progress/bests.h"
#include "progress/profile.h"
#include "progress/records_figures.h"
#include "progress/weak_keys.h"
#include "shared/run_state.h"
#include "title/records_pages.h"
#include "title/records_screen.h"

int main(int argc, char** argv) {
  const long presses = argc > 1 ? std::atol(argv[1]) : 100000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 21;
  if (presses < 1000 || rounds < 1) {
    std::fprintf(stderr, "usage: records_open_bench [PRESSES >= 1000] [ROUNDS >= 1]\n");
    return 2;
  }
  if (!kt::start_game(1, KT_RUN_DIR)) return 1;
  const std::string dir = kt::make_temp_dir();
  if (!store_open(dir + "/profile.sqlite3")) return 1;
  // The seeded history fights about 160 waves in its 30 days.
  const long written = kt::seed_profile(30, (int)(presses / 160));
  std::printf("profile: %ld presses in %ld runs\n", written, store_run_count());
  for (const std::string& plan : store_query_plans()) std::printf("plan of %s\n", plan.c_str());

  // CPU time of this thread beside the wall clock: on a machine shared with other work the wall clock
  // also counts the time spent waiting for a core.
  using clock = std::chrono::steady_clock;
  auto cpu_ms = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
  };
  // [0] a title frame, [1] the records screen's opening frame, [2] the frame after it (the presses
  // read), [3] the first frame of its keys page.
  std::vector<double> wall[4], cpu[4];
  auto timed_frame = [&](int which) {
    const auto t0 = clock::now();
    const double c0 = cpu_ms();
    kt::frame();
    cpu[which].push_back(cpu_ms() - c0);
    wall[which].push_back(std::chrono::duration<double, std::milli>(clock::now() - t0).count());
  };
  for (int pass = 0; pass < 3; pass++) {
    if (pass == 2)  // the first pass warmed the file cache
      for (int w = 1; w < 4; w++) wall[w].clear(), cpu[w].clear();
    for (int r = 0; r < rounds; r++) {
      reset_records_screen_state();
      scene = pass == 0 ? SCENE_TITLE : SCENE_RECORDS;
      timed_frame(pass == 0 ? 0 : 1);
      if (pass == 0) continue;
      timed_frame(2);
      records_view.page = 2;
      timed_frame(3);
    }
  }
  // The opening's parts, each the median of the rounds.
  auto part = [&](const char* name, auto work) {
    std::vector<double> times;
    for (int r = 0; r < rounds; r++) {
      const double c0 = cpu_ms();
      work();
      times.push_back(cpu_ms() - c0);
    }
    std::sort(times.begin(), times.end());
    std::printf("  %-34s CPU median %.2f ms\n", name, times[times.size() / 2]);
  };
  RecentKeys recent;
  part("reading the recent presses", [&] { recent = store_recent_keys(STORE_RECENT_DAYS); });
  long recent_presses = 0, times = 0;
  for (const RecentRunKeys& r : recent.runs) recent_presses += r.presses, times += (long)r.times.size();
  std::printf("  (%ld recent presses in %zu runs, %ld distinct letters and times)\n", recent_presses, recent.runs.size(), times);
  part("weak-key scores", [&] {
    WeakKey keys[26];
    weak_key_scores(recent, keys);
  });
  part("confusions", [&] {
    int pairs[5][2], counts[5];
    top_confusions(recent, pairs, counts, 5);
  });
  part("days' figures", [&] { figures_by_day(store_wave_figures(CHART_DAYS)); });
  part("bests, days played, today", [&] {
    for (int s : RECORDS_STAGE_OF)
      for (int m = 0; m < 2; m++) store_best(s, m);
    day_streak(store_play_days(), store_today());
    store_day_seconds(store_today());
  });
  const char* names[4] = {"title frame", "records screen's opening frame", "the frame after (presses read)",
                          "its keys page's first frame (scored)"};
  for (int w = 0; w < 4; w++) {
    std::sort(wall[w].begin(), wall[w].end());
    std::sort(cpu[w].begin(), cpu[w].end());
    std::printf("%s: CPU median %.2f ms (slowest %.2f), wall median %.2f ms, of %d\n", names[w],
                cpu[w][cpu[w].size() / 2], cpu[w].back(), wall[w][wall[w].size() / 2], rounds);
  }
  std::printf("frame budget: 16.67 ms\n");
  kt::stop_game();
  std::filesystem::remove_all(dir);
  return 0;
}
