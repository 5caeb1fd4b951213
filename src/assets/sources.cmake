# The assets library: data files and their checks, the handles.
set(kt_assets_sources
  assets.cpp
  check_data.cpp
  data_checks.cpp
  data_files.cpp
)
list(TRANSFORM kt_assets_sources PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
