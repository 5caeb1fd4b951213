# The typing library: rings, the strike, the key guide, the typist's figures, the strict rule, the run record.
set(kt_typing_sources
  key_guide_view.cpp
  rings.cpp
  run_record.cpp
  strict_rule.cpp
  strike.cpp
  typing_stats.cpp
)
list(TRANSFORM kt_typing_sources PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
