// The profile's record of stage runs: watches the battle each frame and, when a wave's fight ends
// (won, lost, or left by ESC or by quitting), hands the wave, its presses and the run's totals to the
// store in one go. Like the counting, it only watches. Nothing is recorded without a profile.
#pragma once

// What the run that was just cleared beat, for the panel.
struct BestNews {
  bool first_clear = false;   // the stage's first clear in this mode at this level
  bool faster = false;        // a new best speed (accurate enough for one: progress/bests.h)
  bool quicker = false;       // a new fastest clear
  double speed = 0;           // the run's speed, presses that struck per second
  double seconds = 0;         // the run's fight time
  double previous_speed = -1; // the best speed before this run; -1 none
  bool higher = false;        // a new best score (at any accuracy)
  double score = 0;           // the run's score (progress/score.h)
};
extern BestNews best_news;  // of the last cleared run; all false until one

// The difficulty level of the run under way (shared/difficulty.h): normal for the training and the daily test.
int level_played();
void record_frame();  // after the frame's scene step and the ESC test
void record_quit();
int run_enemies_beaten();  // enemies beaten in the stored run so far, as its marks count them   // the program ends: a fight or run under way counts as left
void reset_run_record_state();
