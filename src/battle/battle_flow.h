// The battle's five phases: intro, pre-battle menu, fight, victory, defeat.
#pragma once

extern int stage;             // 1..4, picks the letter pool
extern int battle_phase;      // 1 intro, 2 pre-battle menu, 3 fight, 4 victory, 5 defeat
extern int waves_won;         // victories in this stage run, 0..5
extern int group_index;       // group of the wave being fought, 0..39
extern int prebattle_cursor;  // 0 "戦闘開始", 1 ring switch; kept across waves and runs
extern const char* const prebattle_items[2][2];

void battle_step();
void intro_step();
void prebattle_step();
void victory_step();
void defeat_step();
void reset_battle_flow_state();
