// The records screen, read from the profile when it opens, in pages switched with the left and right
// keys: the personal bests with the day streak and today's practice; speed and accuracy per day; the
// keyboard coloured by the typist's recent strength on each key, the weakest keys and the commonest
// confusions. The pages of bests and best runs show one difficulty level's, the setting's first, L the
// next. ENTER (or SPACE) or ESC goes back to the title.
#pragma once

void records_step();
void reset_records_screen_state();
