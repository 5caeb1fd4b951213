# The title library.
set(kt_title_sources
  title.cpp
)
list(TRANSFORM kt_title_sources PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
