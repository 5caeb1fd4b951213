# The combatants library: the fighter, the enemy wave, hit reactions.
set(kt_combatants_sources
  enemies.cpp
  fight_feel.cpp
  fighter.cpp
  hit_reaction.cpp
  wave.cpp
)
list(TRANSFORM kt_combatants_sources PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
