# The typing library: rings, the strike, the key guide, the typist's figures, the strict rule, the run
# record, the weak keys and the daily training, romaji, the word list and the words on the enemies.
set(kt_typing_sources
  enemy_words.cpp
  key_guide_view.cpp
  rings.cpp
  romaji.cpp
  run_record.cpp
  strict_rule.cpp
  strike.cpp
  training.cpp
  typing_stats.cpp
  weak_keys.cpp
  word_label_place.cpp
  word_list.cpp
)
list(TRANSFORM kt_typing_sources PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
