# The shared library: run-wide state, options, key hold counts, the keyboard layout.
set(kt_shared_sources
  difficulty.cpp
  difficulty_rules.cpp
  keyboard.cpp
  keyboard_layout.cpp
  language.cpp
  play_options.cpp
  run_state.cpp
  settings.cpp
)
list(TRANSFORM kt_shared_sources PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
