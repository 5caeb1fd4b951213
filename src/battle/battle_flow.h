// The battle's five phases: intro, pre-battle menu, fight, victory, defeat.
#pragma once

extern int prebattle_cursor;  // 0 "戦闘開始", 1 ring switch, 2 the level (a run's first wave); kept across waves and runs
extern int defeat_cursor;  // 0 "もう一度" (the same wave again), 1 the title; not under --classic

void battle_step();
void intro_step();
void prebattle_step();
void victory_step();
void defeat_step();
void retry_wave();  // the lost wave again: full HP, SP as its fight began
void reset_battle_flow_state();
