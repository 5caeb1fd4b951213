// The daily test's result after its last fight: the day, score and rank, and the line to share.
#pragma once

void draw_daily_result();
void copy_share_line_on_key();  // C copies the line to share
