# The browser build (Emscripten): the game's folders with the web device in place of SDL, the page in
# page/ under the build folder. No tools or tests here: the generated material/ comes from a desktop build
# folder.
set(KENTOUKI_WEB_MATERIAL "${CMAKE_SOURCE_DIR}/build/run/material" CACHE PATH
    "The generated material/ (pictures, sounds, music) to put in the page's package")
if(NOT EXISTS "${KENTOUKI_WEB_MATERIAL}/graphic")
  message(FATAL_ERROR "No generated pictures in ${KENTOUKI_WEB_MATERIAL}; tools/web/build.sh makes them first")
endif()

set(kt_web_dir "${CMAKE_SOURCE_DIR}/src/platform/web")

# Every game folder and the platform's portable core, with the web device as the only device.
set(kt_web_sources "${CMAKE_SOURCE_DIR}/src/shell/main.cpp")
foreach(folder shell title battle progress typing combatants shared assets platform platform/web)
  include("${CMAKE_SOURCE_DIR}/src/${folder}/sources.cmake")
  string(REPLACE "/" "_" list_name "kt_${folder}_sources")
  list(APPEND kt_web_sources ${${list_name}})
endforeach()

# SQLite from its C source (tools/web/sqlite_source.sh fetches it): one thread, no extensions, and
# exclusive locking, under which WAL keeps its index in memory instead of a shared-memory file; only what
# the store uses (no JSON, SQLite's recommended options), as the code comes before the title.
set(KENTOUKI_WEB_SQLITE "${CMAKE_BINARY_DIR}/sqlite" CACHE PATH "Folder with SQLite's sqlite3.c and sqlite3.h")
if(NOT EXISTS "${KENTOUKI_WEB_SQLITE}/sqlite3.c")
  message(FATAL_ERROR "No sqlite3.c in ${KENTOUKI_WEB_SQLITE}; tools/web/build.sh fetches it first")
endif()
add_library(kt_sqlite STATIC "${KENTOUKI_WEB_SQLITE}/sqlite3.c")
target_compile_definitions(kt_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_DEFAULT_LOCKING_MODE=1
                           SQLITE_MAX_MMAP_SIZE=0 SQLITE_OMIT_DEPRECATED SQLITE_DQS=0 SQLITE_OMIT_JSON
                           SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_LIKE_DOESNT_MATCH_BLOBS SQLITE_MAX_EXPR_DEPTH=0
                           SQLITE_OMIT_DECLTYPE SQLITE_OMIT_PROGRESS_CALLBACK SQLITE_OMIT_SHARED_CACHE SQLITE_USE_ALLOCA)
target_compile_options(kt_sqlite PRIVATE -w -Oz -flto)

# The same catalogues as the desktop's, packed at /locale; the page's own texts come from them too.
kt_catalogues(web_catalogues "${CMAKE_BINARY_DIR}/locale")
set(kt_catalogue_mo "")
foreach(pair ${KT_CATALOGUE_FILES})
  string(REGEX REPLACE "^[^=]*=" "" mo "${pair}")
  list(APPEND kt_catalogue_mo "${mo}")
endforeach()
set(kt_web_marked index.html page.js profile.js packs.js pictures.js text.js sound.js announce.js offline.js words.js)
list(TRANSFORM kt_web_marked PREPEND "${kt_web_dir}/")
add_custom_command(
  OUTPUT "${CMAKE_BINARY_DIR}/page_texts.json"
  COMMAND python3 "${CMAKE_SOURCE_DIR}/tools/web/page_texts.py" "${CMAKE_BINARY_DIR}/page_texts.json"
          ${kt_web_marked} ${KT_CATALOGUE_FILES}
  DEPENDS ${kt_catalogue_mo} ${kt_web_marked} "${CMAKE_SOURCE_DIR}/tools/web/page_texts.py"
  COMMENT "The page's own texts in every language")
add_custom_target(web_page_texts DEPENDS "${CMAKE_BINARY_DIR}/page_texts.json")

# fast_float's headers from Debian's libfast-float-dev, copied into a folder of their own: the system's
# include folder would bring the desktop's C library headers in.
set(KENTOUKI_WEB_FAST_FLOAT "/usr/include/fast_float" CACHE PATH "The fast_float headers (libfast-float-dev)")
if(NOT EXISTS "${KENTOUKI_WEB_FAST_FLOAT}/fast_float.h")
  message(FATAL_ERROR "No fast_float.h in ${KENTOUKI_WEB_FAST_FLOAT}; install libfast-float-dev")
endif()
file(COPY "${KENTOUKI_WEB_FAST_FLOAT}" DESTINATION "${CMAKE_BINARY_DIR}/fast_float_include")

add_executable(kentouki ${kt_web_sources})
target_include_directories(kentouki PRIVATE "${CMAKE_SOURCE_DIR}/src" "${KENTOUKI_WEB_SQLITE}"
                           "${CMAKE_BINARY_DIR}/fast_float_include")
target_link_libraries(kentouki PRIVATE kt_sqlite)
string(JOIN " " kt_language_list ${KT_LANGUAGES})
target_compile_definitions(kentouki PRIVATE KENTOUKI_VERSION="${PROJECT_VERSION}"
                           KENTOUKI_LANGUAGES="${kt_language_list}")
add_dependencies(kentouki web_page_texts)
# Small over fast: the page's code is downloaded and compiled before the title, and the game is light.
target_compile_options(kentouki PRIVATE -Oz -flto -fno-exceptions -fno-rtti)
# The page's half of the web device, in this order: page.js makes Module.kt, the others add to it (the
# page's texts are in index.html, which says a start that fails before this code runs).
set(kt_web_glue page.js profile.js packs.js pictures.js text.js sound.js announce.js offline.js words.js)
list(TRANSFORM kt_web_glue PREPEND "${kt_web_dir}/")
list(TRANSFORM kt_web_glue PREPEND "--pre-js=" OUTPUT_VARIABLE kt_web_pre_js)
# A 64 KB stack under every Emscripten: 3.1.25 made it the default (it was 5 MB), and a page built by
# an older one must fail on too large a stack frame as the newer one does.
if(EMSCRIPTEN_VERSION VERSION_LESS 3.1.25)
  set(kt_web_stack -sTOTAL_STACK=65536)
else()
  set(kt_web_stack -sSTACK_SIZE=65536)
endif()
# What the page is made of goes to built/; page_files.py makes the served folder, page/, from it: only
# what a server needs, under versioned names.
set(kt_built "${CMAKE_BINARY_DIR}/built")
set(kt_page "${CMAKE_BINARY_DIR}/page")
target_link_options(kentouki PRIVATE
  -Oz -flto -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 ${kt_web_stack}
  -sEXPORTED_FUNCTIONS=_main,_kt_summary,_kt_state_json,_kt_run_count -lidbfs.js ${kt_web_pre_js})
set_target_properties(kentouki PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${kt_built}"
                      LINK_DEPENDS "${kt_web_glue}")

# Debian's Python, which has fontTools (python3-fonttools).
set(KENTOUKI_WEB_PYTHON "/usr/bin/python3" CACHE FILEPATH "Python 3 with fontTools")
set(KENTOUKI_WEB_FONT "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf" CACHE FILEPATH
    "IPAGothic (Debian's fonts-ipafont-gothic)")
set(KENTOUKI_WEB_FONT_LICENCE "/usr/share/doc/fonts-ipafont-gothic/copyright" CACHE FILEPATH
    "The IPA Font License that comes with it")

# The packs of data/ and material/ in their web forms, and the font cut down to the game's characters. Both
# scripts run on every build: they read the whole material/ and the source's texts, redo only what
# changed, and leave their outputs untouched when nothing did.
# The font's characters come from the game's source and data and from the translations (po/).
set(kt_text_dirs "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/data" "${CMAKE_SOURCE_DIR}/po")
# The title is drawn first with a font of only its own characters, which is a tenth of the whole one's size.
# (with the page's loading texts, which are drawn in it).
set(kt_title_texts "${CMAKE_SOURCE_DIR}/src/title/title.cpp" "${CMAKE_SOURCE_DIR}/src/shared/keyboard_layout.cpp"
    "${kt_web_dir}/page.js")
add_custom_target(web_files ALL
  COMMAND "${KENTOUKI_WEB_PYTHON}" "${CMAKE_SOURCE_DIR}/tools/web/web_pack.py"
          --data "${CMAKE_SOURCE_DIR}/data" --material "${KENTOUKI_WEB_MATERIAL}"
          --locale "${CMAKE_BINARY_DIR}/locale"
          --work "${CMAKE_BINARY_DIR}/web-forms" --out "${kt_built}"
  COMMAND "${KENTOUKI_WEB_PYTHON}" "${CMAKE_SOURCE_DIR}/tools/web/web_font.py"
          --font "${KENTOUKI_WEB_FONT}" --text ${kt_text_dirs} --html "${kt_web_dir}/index.html" --no-hinting
          --out "${kt_built}/kentouki-gothic.woff2"
  COMMAND "${KENTOUKI_WEB_PYTHON}" "${CMAKE_SOURCE_DIR}/tools/web/web_font.py"
          --font "${KENTOUKI_WEB_FONT}" --text ${kt_title_texts} --html "${kt_web_dir}/index.html" --no-hinting
          --out "${kt_built}/kentouki-title.woff2"
  COMMENT "Packing data/, material/ and locale/ for the page, and its font"
  VERBATIM)
add_dependencies(web_files web_catalogues)

# The font's licence and note, then the served folder.
add_custom_command(
  OUTPUT "${kt_built}/FONT.txt" "${kt_built}/IPA_Font_License.txt"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${kt_built}"
  COMMAND ${CMAKE_COMMAND} -E copy "${kt_web_dir}/FONT.txt" "${kt_built}"
  COMMAND ${CMAKE_COMMAND} -E copy "${KENTOUKI_WEB_FONT_LICENCE}" "${kt_built}/IPA_Font_License.txt"
  DEPENDS "${kt_web_dir}/FONT.txt" "${KENTOUKI_WEB_FONT_LICENCE}"
  COMMENT "Copying the font's licence and note")
add_custom_target(web_notes DEPENDS "${kt_built}/FONT.txt" "${kt_built}/IPA_Font_License.txt")
add_custom_target(web_page ALL
  COMMAND "${KENTOUKI_WEB_PYTHON}" "${CMAKE_SOURCE_DIR}/tools/web/page_files.py" --built "${kt_built}"
          --html "${kt_web_dir}/index.html" --worker "${kt_web_dir}/sw.js"
          --texts "${CMAKE_BINARY_DIR}/page_texts.json"
          --icons "${KENTOUKI_WEB_MATERIAL}/graphic/hicolor" --out "${kt_page}"
  COMMENT "The served folder, page/: versioned names, precompressed copies, the worker and the manifest"
  VERBATIM)
add_dependencies(web_page kentouki web_files web_notes web_page_texts)
