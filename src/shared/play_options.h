// Choices the player makes on the command line or in the settings, beside the game's own rules.
#pragma once

extern bool classic_screens;  // --classic: the game as it first was (no typist's panel, records or
                              // settings; frames made up after a stall as the original schedule does)
extern bool strict_rule;      // --strict: a letter key that strikes nothing is a miss with a cost
extern int sound_on;          // 0 after F10, --nosound or the setting: every sound silent
extern int sound_volume;      // level while on, 0..100 (--volume, the setting)

// Hands sound_on and sound_volume to the platform.
void apply_sound_setting();

void reset_play_options_state();
