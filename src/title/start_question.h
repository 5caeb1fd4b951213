// The start-up question in the game's own window, in the player's language and the game's font: full
// screen or a window. Yes and No side by side (LEFT and RIGHT), with a profile a second row of the same
// answers that are kept (UP and DOWN); SPACE or ENTER answers with the one chosen, ESC with Yes, as
// the classic game's box does. The shell acts on the answer.
#pragma once

constexpr int START_ANSWER_NONE = -1;  // not answered yet
constexpr int START_ANSWER_NO = 0;
constexpr int START_ANSWER_YES = 1;

struct StartQuestion {
  bool offer_keep = false;  // the second row, "don't ask again", is shown
  int column = 0;           // 0 Yes, 1 No
  int row = 0;              // 0 this time, 1 and don't ask again
  int answer = START_ANSWER_NONE;
  bool keep = false;        // with the answer: don't ask again
};
extern StartQuestion start_question;  // the question's cursor and, once given, its answer

// Puts the question up as the scene (the shell calls it before the first frame).
void begin_start_question(bool offer_keep);
// One frame of the question: its keys, then its picture.
void start_question_step();
// The label of the button at that column and row.
const char* start_question_button(int column, int row);
void reset_start_question_state();
