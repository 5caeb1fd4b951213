// The ghost of the player's best: where the best run of the same stage, mode and level was at this moment of
// fighting, from its own stored marks (read once as the run begins, never per frame), and at each wave's
// end how far ahead of it or behind the run is.
#pragma once
#include <string>
#include <vector>

struct Ghost {
  bool on = false;
  long long run_id = 0;
  std::vector<long> falls;      // fight ms of each enemy the best beat, in order
  std::vector<long> wave_ends;  // fight ms of each wave it won
  int beaten = 0;  // at this moment
  int wave = 1;    // 1..5
  bool lead_known = false;  // a wave's end has been compared
  int lead_wave = 0;
  long lead_ms = 0;         // the best's end minus ours: positive, ahead of it
  long lead_frame = 0;      // run fight frame of the comparison, to show it for a while
};
extern Ghost ghost;

// A run of this stage (the daily test: of that day, else -1; an own word list: of that list), mode and
// difficulty level begins.
void ghost_begin(int stage, int normal_mode, long daily_day, const std::string& word_list, int level);
void ghost_at(long fight_ms);  // the run's fight time now
void ghost_wave_won(int wave, long fight_ms, long fight_frame);
void ghost_end();
void reset_ghost_state();
