# The typing library: rings, the strike, the key guide, the typist's figures, the strict rule, romaji,
# the word list and the words on the enemies.
set(kt_typing_sources
  enemy_words.cpp
  own_words.cpp
  key_guide_view.cpp
  rings.cpp
  romaji.cpp
  stage_level.cpp
  strict_rule.cpp
  strike.cpp
  typing_stats.cpp
  word_label_place.cpp
  word_list.cpp
)
list(TRANSFORM kt_typing_sources PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
