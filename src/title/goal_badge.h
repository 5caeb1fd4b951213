// The daily goal's progress on the title (progress/daily_goal.h), beside the classic game's screen.
#pragma once

void draw_goal_badge();  // nothing without a goal or a profile
