# The headless backend.
set(kt_platform_headless_sources
  headless_backend.cpp
)
list(TRANSFORM kt_platform_headless_sources PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
