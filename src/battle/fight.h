// One fight frame: SP flash, knock-back, special sword and its veil, enemy lunges and attacks, victory.
#pragma once

void fight_step();
