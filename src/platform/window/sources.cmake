# The window backend and the native backend choice.
set(kt_platform_window_sources
  choose_backend.cpp
  keymap.cpp
  present.cpp
  quiet_alsa.cpp
  window_backend.cpp
)
list(TRANSFORM kt_platform_window_sources PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
