// The words on the enemies of a word stage: each front enemy's kana word, the letters its ring holds
// (the word's shown spelling, then the words that follow), the bonus strike of a finished word and its
// flash. Outside a word stage none of this is used and the rings keep their random letters.
#pragma once
#include <string>
#include <vector>

#include "typing/romaji.h"
#include "typing/word_label_place.h"

// The word stages fight the whole alphabet's waves with their HP scaled by these, levels 1..3: a
// word's letters come quicker than single ones and its last one strikes twice.
extern const double word_stage_hp_scale[3];
constexpr int WORD_FLASH_FRAMES = 30;  // a finished word stays on screen, brightening, this long

struct EnemyWord {
  std::string text;   // the kana being typed
  std::string kanji;  // shown beside it; may be empty
  RomajiWord typing;
  std::string typed;                    // the letters typed of it so far
  int kana_done = 0;                    // kana of the word already typed in full
  std::vector<int> upcoming;            // indices into word_list of the words that follow, in order
  std::string flash_text;               // the word just finished
  int flash = 0;                        // frames left of its flash
  int serial = 0;  // a new number with every letter typed and every word begun, never one used before
};
extern EnemyWord enemy_words[5];
extern int words_finished;  // words finished in the wave's fight (the typing figures read it)
extern int word_lock;       // the slot whose word is being typed: every letter goes to it; -1 none
// An enemy struck mid-word keeps this much HP until its word ends: none falls with its word half typed.
constexpr double WORD_HELD_HP = 1e-6;

int word_level();       // 1..3 in a word stage with words of that level, else 0
bool word_stage_on();   // word_level() > 0
// Index of a word of the stage's level for the wave being fought: the boss wave draws the longest.
int draw_stage_word();
void setup_enemy_words();             // with the rings, once the wave is in place
void fill_word_ring(int slot);        // the ring's letters: the shown spelling on, target first
bool enemy_word_accepts(int slot, int letter);  // the letter (0..25) goes on some accepted spelling
bool enemy_word_takes(int slot, char c);        // the same for a-z or '
// The spelling the slot's word is being typed in: the letters typed, then the rest as shown.
std::string enemy_word_spelling(int slot);
void restart_enemy_word(int slot);  // the same word from its start, its ring re-spelt
// The letter strikes the ready ring of the slot: its target, or in a word stage any accepted letter.
bool ring_takes_letter(int slot, int letter);
// Types the letter on the slot's word and re-spells its ring; true when it finished the word, whose
// follower is then begun.
bool type_enemy_word(int slot, int letter);
bool type_enemy_word_char(int slot, char c);  // the same for a-z or ' 
// The kana the slot's word is at (with a small ゃゅょぁぃぅぇぉ after it); empty outside a word stage.
std::string enemy_word_kana_now(int slot);
// How much smaller than in a letter stage the slot's ring is drawn, so that it touches no neighbour's
// (1: as large), and from the enemy's centre to the outside of its letters at that size.
double word_ring_scale(int slot);
int word_ring_reach(int slot);
// What a word label must not cover: the front rings, every countdown bar at its full length and the
// FPS readout; and the labels drawn by the last draw_enemy_words.
std::vector<LabelBox> word_label_obstacles();
extern std::vector<LabelBox> word_labels_drawn;
// Each front enemy's word over its ring (kana, kanji, and the romaji of the spelling followed).
void draw_enemy_words();
void reset_enemy_words_state();
