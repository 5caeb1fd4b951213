# The browser device (built only by tools/web/web.cmake).
set(kt_platform_web_sources
  web_audio.cpp
  web_device.cpp
  web_download.cpp
  web_keymap.cpp
  web_language.cpp
  web_store.cpp
  web_text.cpp
  web_video.cpp
)
list(TRANSFORM kt_platform_web_sources PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
