# The platform's portable core: platform.h, control.h and the profile store for every device (no SDL, no Emscripten).
set(kt_platform_sources
  catalogue.cpp
  data_folder.cpp
  device_language.cpp
  platform_calendar.cpp
  platform_calls.cpp
  platform_comforts.cpp
  platform_core.cpp
  platform_excerpt.cpp
  platform_files.cpp
  platform_fonts.cpp
  platform_keys.cpp
  platform_picture_files.cpp
  platform_pictures.cpp
  platform_sounds.cpp
  player_files.cpp
  sound_output.cpp
  store_copy.cpp
  store_path.cpp
  store_sqlite.cpp
  translate.cpp
)
list(TRANSFORM kt_platform_sources PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
