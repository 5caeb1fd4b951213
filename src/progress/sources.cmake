# The progress library: the profile's schema and queries, the run record, the bests, the weak keys,
# the daily training's plan, the daily test, the daily goal and the ghost of a best, the records' figures and what the
# device's copy holds.
set(kt_progress_sources
  bests.cpp
  daily.cpp
  daily_goal.cpp
  daily_score.cpp
  daily_store.cpp
  ghost.cpp
  export.cpp
  profile_reads.cpp
  profile_runs.cpp
  profile_schema.cpp
  records.cpp
  records_figures.cpp
  score.cpp
  run_record.cpp
  settings_copy.cpp
  settings_store.cpp
  training.cpp
  weak_keys.cpp
)
list(TRANSFORM kt_progress_sources PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
