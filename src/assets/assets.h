// Every picture, sound, colour and font handle of the game, the keyboard guide table, and load_assets.
#pragma once

extern int img_title_logo;
extern int img_title_logo0;
extern int img_title_bg;
extern int img_title_bg_wide;  // the same night with a scroll wide enough for two columns of items
extern int img_battle_bg;  // the dusk battlefield: stages 3 and 4, and every stage under --classic
extern int img_field_morning;  // stages 1 and 2
extern int img_field_autumn;   // the daily training
extern int img_field_winter;   // the word stages
extern int img_timer;
extern int img_gauge;
extern int img_gauge2;

extern int fighter_frames[128];    // 8 sheets of 4x4 cells, row by row
extern int img_letter_target[26];  // the letter to type
extern int img_letter[26];         // the other ring letters
extern int img_blank_letter;       // RING OFF placeholder

struct KeyGuideEntry {
  int letter;
  int image;
  int width;
  int height;
  int x;
  int y;
};
extern KeyGuideEntry key_guide[26];  // on-screen keyboard, indexed by letter

extern int voices[4];  // two hurt grunts, the defeat cry, the SP shout
extern int snd_bgm;
extern int snd_bom003;
extern int snd_lightning;
extern int snd_powerup;
extern int snd_bom004;
extern int snd_enemy_default;
extern int snd_gun01;
extern int snd_fire02;
extern int snd_freeze08;
extern int snd_bom002;
extern int snd_miss;  // a wrong key under the strict rule
extern int snd_word;  // a word finished in a word stage
// Beyond --classic: strikes of a rising pitch (a streak climbs them), the sword's strike, attacks for
// the enemies without a sound of their own, an enemy's death in ink, and the fighter's voices again.
constexpr int STRIKE_STEPS = 8;
extern int snd_strike[STRIKE_STEPS];
extern int snd_strike_sword;
extern int snd_ink_burst;
extern int voices_heard[3];  // two hurt cries and the defeat cry
// The attack sound played for an enemy's attack sound handle: a rush for an enemy of none of its own,
// a slam for one whose sound was the explosion's thump.
int attack_sound_heard(int attack_sound);
// The music of each place and the stings of a won and a lost fight (--classic plays snd_bgm everywhere).
extern int bgm_title;
extern int bgm_battle_early;  // stages 1 and 2, and the daily training
extern int bgm_battle_late;   // stages 3 and 4
extern int bgm_boss;          // the fifth wave
extern int bgm_words;
extern int snd_victory_sting;
extern int snd_defeat_sting;

extern int colour_white;
extern int colour_green;
extern int colour_blue;
extern int colour_red;
extern int colour_near_black;
// The menus' palette beside --classic's: ink on the washi scroll, a vermilion mark at the selected item,
// and pale washi for the help lines over the dark night.
extern int colour_ink;
extern int colour_ink_selected;
extern int colour_vermilion;
extern int colour_help;

extern int font_main;
extern int font_menu;
extern int font_small;
extern int font_label;  // 12 px: the threat readout beyond --classic

// Loads everything once at start-up. False when a data file could not be read (already reported).
bool load_assets();
void reset_asset_handles();
