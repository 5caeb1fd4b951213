// The battle's five phases: intro, pre-battle menu, fight, victory, defeat.
#pragma once

extern int prebattle_cursor;  // 0 "戦闘開始", 1 ring switch; kept across waves and runs

void battle_step();
void intro_step();
void prebattle_step();
void victory_step();
void defeat_step();
void reset_battle_flow_state();
