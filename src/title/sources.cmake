# The title library: the title screen, the records and settings screens, the start-up question.
set(kt_title_sources
  goal_badge.cpp
  records_bests.cpp
  records_cells.cpp
  records_chart.cpp
  records_daily.cpp
  records_keys.cpp
  records_own.cpp
  records_scores.cpp
  records_screen.cpp
  screen_frame.cpp
  settings_screen.cpp
  start_question.cpp
  title.cpp
)
list(TRANSFORM kt_title_sources PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
