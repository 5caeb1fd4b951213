# The headless device.
set(kt_platform_headless_sources
  headless_device.cpp
)
list(TRANSFORM kt_platform_headless_sources PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
