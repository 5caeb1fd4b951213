# The browser build (Emscripten): the game's folders with the web backend in place of SDL, one page in
# the build folder. No tools or tests here: the generated material/ comes from a desktop build folder.
set(KENTOUKI_WEB_MATERIAL "${CMAKE_SOURCE_DIR}/build/run/material" CACHE PATH
    "The generated material/ (pictures, sounds, music) to put in the page's package")
if(NOT EXISTS "${KENTOUKI_WEB_MATERIAL}/graphic")
  message(FATAL_ERROR "No generated pictures in ${KENTOUKI_WEB_MATERIAL}; tools/web/build.sh makes them first")
endif()

# Every game folder, but of src/platform only the web backend.
file(GLOB_RECURSE kt_web_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/*.cpp")
list(FILTER kt_web_sources EXCLUDE REGEX "/src/platform/")
file(GLOB kt_web_backend CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/platform/web/*.cpp")
# The platform's plain POSIX parts serve the page too: bounded file reads and writes, message excerpts.
list(APPEND kt_web_backend "${CMAKE_SOURCE_DIR}/src/platform/platform_files.cpp"
     "${CMAKE_SOURCE_DIR}/src/platform/platform_excerpt.cpp"
     "${CMAKE_SOURCE_DIR}/src/platform/translate.cpp"
     "${CMAKE_SOURCE_DIR}/src/platform/store_sqlite.cpp")

# SQLite from its C source (tools/web/sqlite_source.sh fetches it): one thread, no extensions, and
# exclusive locking, under which WAL keeps its index in memory instead of a shared-memory file.
set(KENTOUKI_WEB_SQLITE "${CMAKE_BINARY_DIR}/sqlite" CACHE PATH "Folder with SQLite's sqlite3.c and sqlite3.h")
if(NOT EXISTS "${KENTOUKI_WEB_SQLITE}/sqlite3.c")
  message(FATAL_ERROR "No sqlite3.c in ${KENTOUKI_WEB_SQLITE}; tools/web/build.sh fetches it first")
endif()
add_library(kt_sqlite STATIC "${KENTOUKI_WEB_SQLITE}/sqlite3.c")
target_compile_definitions(kt_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_DEFAULT_LOCKING_MODE=1
                           SQLITE_MAX_MMAP_SIZE=0 SQLITE_OMIT_DEPRECATED SQLITE_DQS=0)
target_compile_options(kt_sqlite PRIVATE -w -Os)
set(kt_web_dir "${CMAKE_SOURCE_DIR}/src/platform/web")

add_executable(kentouki ${kt_web_sources} ${kt_web_backend})
target_include_directories(kentouki PRIVATE "${CMAKE_SOURCE_DIR}/src" "${KENTOUKI_WEB_SQLITE}")
target_link_libraries(kentouki PRIVATE kt_sqlite)
target_compile_definitions(kentouki PRIVATE KENTOUKI_VERSION="${PROJECT_VERSION}")
# The page's half of the backend, in this order: page.js makes Module.kt, the others add to it.
set(kt_web_glue page.js pictures.js text.js sound.js)
list(TRANSFORM kt_web_glue PREPEND "${kt_web_dir}/")
list(TRANSFORM kt_web_glue PREPEND "--pre-js=" OUTPUT_VARIABLE kt_web_pre_js)
target_link_options(kentouki PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1
  -sEXPORTED_FUNCTIONS=_main,_kt_summary,_kt_run_count -lidbfs.js ${kt_web_pre_js})
set_target_properties(kentouki PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}"
                      LINK_DEPENDS "${kt_web_glue}")

# The package of data/ and material/, loaded beside the code behind the page's progress bar. Pictures and
# sounds are decoded by the browser while it loads (the page's preload plugins).
file(GLOB_RECURSE kt_web_files CONFIGURE_DEPENDS "${KENTOUKI_WEB_MATERIAL}/*" "${CMAKE_SOURCE_DIR}/data/*")
add_custom_command(
  OUTPUT "${CMAKE_BINARY_DIR}/kentouki.data" "${CMAKE_BINARY_DIR}/kentouki_data.js"
  COMMAND python3 "${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py" kentouki.data
          --preload "${KENTOUKI_WEB_MATERIAL}@/material" "${CMAKE_SOURCE_DIR}/data@/data"
          --exclude "*.md" "*.py" --use-preload-plugins --no-node --js-output=kentouki_data.js
  DEPENDS ${kt_web_files}
  WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
  COMMENT "Packing data/ and material/ for the page")

# The page itself and the font, shipped unmodified with its licence.
set(KENTOUKI_WEB_FONT "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf" CACHE FILEPATH
    "IPAGothic (Debian's fonts-ipafont-gothic)")
set(KENTOUKI_WEB_FONT_LICENCE "/usr/share/doc/fonts-ipafont-gothic/copyright" CACHE FILEPATH
    "The IPA Font License that comes with it")
set(kt_font "${KENTOUKI_WEB_FONT}")
set(kt_font_licence "${KENTOUKI_WEB_FONT_LICENCE}")
add_custom_command(
  OUTPUT "${CMAKE_BINARY_DIR}/index.html" "${CMAKE_BINARY_DIR}/ipag.ttf" "${CMAKE_BINARY_DIR}/IPA_Font_License.txt"
  COMMAND ${CMAKE_COMMAND} -E copy "${kt_web_dir}/index.html" "${CMAKE_BINARY_DIR}/index.html"
  COMMAND ${CMAKE_COMMAND} -E copy "${kt_font}" "${CMAKE_BINARY_DIR}/ipag.ttf"
  COMMAND ${CMAKE_COMMAND} -E copy "${kt_font_licence}" "${CMAKE_BINARY_DIR}/IPA_Font_License.txt"
  DEPENDS "${kt_web_dir}/index.html" "${kt_font}"
  COMMENT "Copying the page and the IPAGothic font")
add_custom_target(web_page ALL DEPENDS
  "${CMAKE_BINARY_DIR}/kentouki.data" "${CMAKE_BINARY_DIR}/kentouki_data.js"
  "${CMAKE_BINARY_DIR}/index.html" "${CMAKE_BINARY_DIR}/ipag.ttf")
