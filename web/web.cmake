# The browser build (emcmake): the game's sources with their browser seams, linked into a
# page (index.html, .js, .wasm and the packed data) and into a command-line copy for node
# that replays recorded matches. The libraries come from STRIKELINE_WEB_PREFIX, built once
# by tools/web/build-deps.sh.
if(NOT STRIKELINE_WEB_PREFIX)
  message(FATAL_ERROR "STRIKELINE_WEB_PREFIX names the folder of the browser's libraries")
endif()
set(WEB_PREFIX ${STRIKELINE_WEB_PREFIX})
set(WEB_DIR ${CMAKE_SOURCE_DIR}/web)
set(WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
if(NOT EXISTS ${WEB_FONT})
  message(FATAL_ERROR "${WEB_FONT} is missing: install the Debian package fonts-dejavu-core")
endif()

file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS src/*.cpp)
# The desktop's modules and PNG files have browser stand-ins (src/platform/web).
list(FILTER WEB_SOURCES EXCLUDE REGEX
     "src/app/(web_)?main\\.cpp$|src/platform/module\\.cpp$|src/platform/headless/png_file\\.cpp$")
list(FILTER WEB_SOURCES EXCLUDE REGEX "src/services/curl/")

# em++ puts its own SDL 1 headers on the path: the SDL2 folder goes first, by name.
set(WEB_INCLUDES ${WEB_PREFIX}/include/SDL2 ${WEB_PREFIX}/include ${WEB_PREFIX}/include/freetype2)
add_library(strikeline_core OBJECT ${WEB_SOURCES})
target_include_directories(strikeline_core BEFORE PUBLIC ${WEB_INCLUDES})
target_include_directories(strikeline_core PUBLIC src)
# The window is linked in and called through its table directly.
target_compile_definitions(strikeline_core PUBLIC STRIKELINE_ASSETS_DIR="/assets"
                           STRIKELINE_STATIC_WINDOW)
# The standard library's coroutines are still the experimental ones there.
target_compile_options(strikeline_core PUBLIC -Wno-deprecated-experimental-coroutine)

set(WEB_LIBS ${WEB_PREFIX}/lib/libSDL2_ttf.a ${WEB_PREFIX}/lib/libfreetype.a
             ${WEB_PREFIX}/lib/libSDL2.a ${WEB_PREFIX}/lib/libbox2d.a
             ${WEB_PREFIX}/lib/libpugixml.a ${WEB_PREFIX}/lib/libsqlite3.a)
set(WEB_LINK -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB)

# The page. Its data package holds the assets and the typeface where the game reads them.
set(WEB_OUT ${CMAKE_SOURCE_DIR}/build/web)
add_executable(strikeline_page src/app/web_main.cpp)
target_link_libraries(strikeline_page PRIVATE strikeline_core ${WEB_LIBS})
target_link_options(strikeline_page PRIVATE ${WEB_LINK} -lidbfs.js -sFORCE_FILESYSTEM=1 -sMINIFY_HTML=0
  # SDL's audio and callbacks call these page functions (listed in a file: "$" is the shell's).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${WEB_DIR}/sdl_js_funcs.json
  -sEXPORTED_RUNTIME_METHODS=[UTF8ToString,ccall,cwrap] "SHELL:--shell-file ${WEB_DIR}/shell.html"
  "SHELL:--pre-js ${WEB_DIR}/page.js" "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${WEB_FONT}@${WEB_FONT}")
set_target_properties(strikeline_page PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                      RUNTIME_OUTPUT_DIRECTORY ${WEB_OUT}
                      LINK_DEPENDS "${WEB_DIR}/shell.html;${WEB_DIR}/page.js")
file(GLOB_RECURSE WEB_ASSETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET strikeline_page APPEND PROPERTY LINK_DEPENDS ${WEB_ASSETS})

# The command-line game under node, on the machine's own files: replays and headless matches.
add_executable(strikeline_node src/app/main.cpp)
target_link_libraries(strikeline_node PRIVATE strikeline_core ${WEB_LIBS})
target_link_options(strikeline_node PRIVATE ${WEB_LINK} -sNODERAWFS=1 -sENVIRONMENT=node
  -sEXIT_RUNTIME=1 "SHELL:--pre-js ${WEB_DIR}/node_env.js")
set_target_properties(strikeline_node PROPERTIES SUFFIX ".js"
                      LINK_DEPENDS ${WEB_DIR}/node_env.js)
