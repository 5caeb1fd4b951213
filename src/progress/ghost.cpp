// The ghost of a best run: its marks loaded once, then only counted against the fight's clock.
#include "progress/ghost.h"

#include <algorithm>

#include "progress/profile.h"
#include "shared/settings.h"

Ghost ghost;

void ghost_begin(int stage, int normal_mode, long daily_day, const std::string& word_list, int level) {
  ghost = Ghost{};
  if (!ghost_shown) return;
  const StoreGhostRun best = store_ghost_run(stage, normal_mode, daily_day, word_list, level);
  for (const StoreMark& m : best.marks) (m.kind == MARK_FALL ? ghost.falls : ghost.wave_ends).push_back(m.fight_ms);
  // A best stored before runs kept their marks has no ghost.
  ghost.on = best.run_id != 0 && !best.marks.empty();
  ghost.run_id = ghost.on ? best.run_id : 0;
}

void ghost_at(long fight_ms) {
  if (!ghost.on) return;
  ghost.beaten = (int)(std::upper_bound(ghost.falls.begin(), ghost.falls.end(), fight_ms) - ghost.falls.begin());
  const int won = (int)(std::upper_bound(ghost.wave_ends.begin(), ghost.wave_ends.end(), fight_ms) - ghost.wave_ends.begin());
  ghost.wave = std::min(5, won + 1);
}

void ghost_wave_won(int wave, long fight_ms, long fight_frame) {
  if (!ghost.on || wave < 1 || wave > (int)ghost.wave_ends.size()) return;
  ghost.lead_known = true;
  ghost.lead_wave = wave;
  ghost.lead_ms = ghost.wave_ends[wave - 1] - fight_ms;
  ghost.lead_frame = fight_frame;
}

void ghost_end() { ghost = Ghost{}; }

void reset_ghost_state() { ghost = Ghost{}; }
