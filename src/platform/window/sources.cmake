# The window device, and the native device choice.
set(kt_platform_window_sources
  choose_device.cpp
  display_watch.cpp
  keymap.cpp
  present.cpp
  quiet_alsa.cpp
  single_copy_lock.cpp
  window_device.cpp
)
list(TRANSFORM kt_platform_window_sources PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
