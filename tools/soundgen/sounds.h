// The game's sounds, each rendered as mono (effects, voices) or interleaved stereo (music) floats.
#pragma once
#include "synth.h"

// Fighter voices: glottal pulses through formant filters.
Buf make_voice_hurt_long();   // 「ぐああっ！」
Buf make_voice_hurt_short();  // 「ぐっ！」
Buf make_voice_defeat();      // 「ぐああーーっ！」
Buf make_voice_shout();       // ooooo
// The same cries beyond --classic, without the strain heard as a buzz an octave down.
Buf make_voice_hurt_long_heard();
Buf make_voice_hurt_short_heard();
Buf make_voice_defeat_heard();

// Effects.
Buf make_click();        // wooden block tap
Buf make_lightning();    // electric crack
Buf make_powerup();      // rising shimmer with a gong
Buf make_piece_thump();  // soft thump of one explosion piece
Buf make_club();         // club thud
Buf make_flame();        // flame whoosh
Buf make_ice();          // ice crackle
Buf make_thunder();      // thunder clap
Buf make_miss();         // dull knock of a wrong key (strict rule)
Buf make_word();         // bell strokes of a finished word
Buf make_strike(int step);   // the blade's strike, a semitone higher for each step
Buf make_strike_sword();     // the special sword's strike
Buf make_attack_rush();      // an enemy's attack of no sound of its own
Buf make_attack_slam();      // a heavy enemy's attack
Buf make_ink_burst();        // an enemy's death in ink

// Battle theme, stereo interleaved, a whole number of bars that loops without a seam.
constexpr int music_bpm = 140;
constexpr int music_bars = 48;
Buf make_music();

// The music of each place, all at one loudness (EBU R128's integrated loudness, the battle theme's), each
// loop a whole number of bars without a seam; the two stings ring out.
constexpr float music_lufs = -20.0f;
Buf make_title_music();
Buf make_battle_early_music();  // stages 1 and 2, and the daily training
Buf make_battle_late_music();   // stages 3 and 4
Buf make_boss_music();          // the fifth wave
Buf make_words_music();
Buf make_victory_sting();
Buf make_defeat_sting();
