// Every module's reset, in the order they run, so that a test or a second run in one process starts from
// what a fresh program holds. tools/scripts/check_resets.py holds every global above the platform to one
// of them.
#include "assets/assets.h"
#include "assets/data_files.h"
#include "battle/battle_flow.h"
#include "battle/battlefield.h"
#include "battle/ghost_view.h"
#include "battle/results_screen.h"
#include "combatants/enemies.h"
#include "combatants/fight_feel.h"
#include "combatants/fighter.h"
#include "combatants/hit_reaction.h"
#include "combatants/wave.h"
#include "progress/profile_runs.h"
#include "progress/daily.h"
#include "progress/daily_goal.h"
#include "progress/ghost.h"
#include "progress/run_record.h"
#include "progress/settings_store.h"
#include "progress/training.h"
#include "shared/difficulty.h"
#include "shared/difficulty_rules.h"
#include "shared/keyboard.h"
#include "shared/keyboard_layout.h"
#include "shared/play_options.h"
#include "shared/run_state.h"
#include "shared/settings.h"
#include "shell/autoplay.h"
#include "shell/comforts.h"
#include "shell/place_music.h"
#include "shell/shell.h"
#include "title/records_screen.h"
#include "title/settings_screen.h"
#include "title/start_question.h"
#include "title/title.h"
#include "typing/enemy_words.h"
#include "typing/own_words.h"
#include "typing/rings.h"
#include "typing/strict_rule.h"
#include "typing/typing_stats.h"
#include "typing/word_list.h"

// Puts the game's global state back to its starting values by walking one table of plain
// functions, each of which takes nothing and returns nothing, so none can report a failure to the
// loop. reset_all_game_state calls them one after another from top to bottom, so moving a line
// here changes the order of the calls. A new module takes part only once its reset is listed, and
// the array's length follows from the list.
static void (*const module_resets[])() = {
    reset_shell_state,
    reset_run_state,
    reset_keyboard_state,
    reset_comforts_state,
    reset_asset_handles,
    reset_data_state,
    reset_title_state,
    reset_battle_flow_state,
    reset_battlefield_state,
    reset_results_screen_state,
    reset_wave_state,
    reset_enemies_state,
    reset_hit_reaction_state,
    reset_fight_feel_state,
    reset_fighter_state,
    reset_rings_state,
    reset_autoplay_state,
    reset_keyboard_layout_state,
    reset_play_options_state,
    reset_difficulty_state,
    reset_difficulty_rules_state,
    reset_typing_stats_state,
    reset_strict_rule_state,
    reset_settings_state,
    reset_settings_store_state,
    reset_run_record_state,
    forget_run,
    reset_word_list_state,
    reset_own_words_state,
    reset_enemy_words_state,
    reset_training_state,
    reset_daily_state,
    reset_ghost_state,
    reset_daily_goal_state,
    reset_ghost_view_state,
    reset_settings_screen_state,
    reset_start_question_state,
    reset_records_screen_state,
    reset_place_music_state,
};

// game_main runs this before parse_command_line, and that order matters: reset_shell_state assigns
// an empty RunOptions to run_options, so a call after parsing would throw the command line away.
// It also sets run_exit_code to 0, so a failed run's code does not carry over into the next.
void reset_all_game_state() {
  // Entries are called without a null check, so each must name a real function.
  for (auto reset : module_resets) reset();
}
