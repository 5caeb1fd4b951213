// The run's summary: the fields a headless run prints at its end and the state dump begins with.
#include <cstdio>

#include "assets/data_files.h"
#include "combatants/fighter.h"
#include "combatants/wave.h"
#include "progress/score.h"
#include "shared/difficulty.h"
#include "shared/difficulty_rules.h"
#include "shared/play_options.h"
#include "shared/run_state.h"
#include "shell/shell.h"
#include "typing/typing_stats.h"

// Turns the live game state and the run's typing tally into an ordered list of names and
// ready-formatted values. The one-line summary and the JSON dump both build on that list, so they
// show the same digits for the same moment.
static SummaryField whole(const char* name, long value) { return {name, std::to_string(value)}; }

std::vector<SummaryField> summary_fields(long frames) {
  char hp[32], kpm[32], score[32];
  std::snprintf(hp, sizeof hp, "%.2f", player_hp);
  // Presses that hit, not enemies struck: 200 presses with 15 misses give 185.
  const int struck = run_tally.presses - run_tally.misses;
  // Fight time is counted in frames at 60 a second, so 5400 frames make 90 seconds.
  const double seconds = run_tally.fight_frames / 60.0;
  // Kept unrounded, since the rank is taken from this value and not from the one-decimal text.
  const double points = run_score(run_tally.presses, struck, seconds);
  std::snprintf(kpm, sizeof kpm, "%.1f", keys_per_minute(struck, seconds));
  std::snprintf(score, sizeof score, "%.1f", points);
  // The state dump copies a value unquoted unless its text flag is set, so a new field holding a
  // word must set it or the JSON breaks.
  std::vector<SummaryField> fields = {
      whole("frames", frames),
      whole("scene", scene),
      whole("stage", stage),
      whole("group_index", group_index),
      whole("battle_phase", battle_phase),
      whole("waves_won", waves_won),
      whole("enemies_alive", enemies_alive),
      whole("normal_mode", normal_mode),
      whole("ring_mode", ring_mode),
      {"player_hp", hp},
      whole("player_sp", player_sp),
      whole("presses", run_tally.presses),
      whole("strikes", run_tally.enemies_struck),  // enemies struck: the name scripts read
      whole("presses_struck", run_tally.presses - run_tally.misses),
      whole("misses", run_tally.misses),
      {"kpm", kpm},
      {"score", score},
      {"rank", run_rank(points), true}};
  // The level played; the classic game has none.
  if (!classic_screens) fields.push_back({"difficulty", difficulty_code(summary_level()), true});
  return fields;
}

std::string run_summary(long frames) {
  std::string line;
  // The line is empty only before the first field, so no space leads it: "frames=600 scene=2".
  for (const SummaryField& f : summary_fields(frames)) line += (line.empty() ? "" : " ") + f.name + "=" + f.value;
  return line;
}
