# The battle library: its phases, the fight frame, the typing panel, the run's results.
set(kt_battle_sources
  battle_flow.cpp
  battlefield.cpp
  daily_view.cpp
  fight.cpp
  fight_effects.cpp
  ghost_view.cpp
  results_screen.cpp
  typing_panel.cpp
)
list(TRANSFORM kt_battle_sources PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
