# The shell library (main.cpp, the program's entry, is built beside it).
set(kt_shell_sources
  autoplay.cpp
  autoplay_human.cpp
  comforts.cpp
  command_line.cpp
  frame_loop.cpp
  game_main.cpp
  module_resets.cpp
  key_script.cpp
  place_music.cpp
  state_dump.cpp
  summary.cpp
)
list(TRANSFORM kt_shell_sources PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
