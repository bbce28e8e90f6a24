# The browser build (PB_WEB): Emscripten's compiler, no SDL, no threads. Included by the top-level
# CMakeLists.txt in place of the host's packages; pb_web_link() makes the page's game.js/game.wasm.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "PB_WEB needs Emscripten: configure with emcmake (see tools/web-build.sh)")
endif()
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "" FORCE)
endif()
# -O2: as fast as -O3 here and a smaller download; -Os is smaller still but makes the pictures that
# the game draws at start-up take twice as long.
set(PB_WEB_OPT "-O2" CACHE STRING "the browser build's optimisation level (compile and link)")
set(PB_WEB_FAST_LIBS "" CACHE STRING "libraries compiled with PB_WEB_FAST_OPT instead")
set(PB_WEB_FAST_OPT "-O2" CACHE STRING "the optimisation level of PB_WEB_FAST_LIBS")
set(CMAKE_CXX_FLAGS_RELEASE "${PB_WEB_OPT} -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "${PB_WEB_OPT}")

# C++ exceptions caught as on the desktop, so that a content error ends the game with its message.
# WebAssembly's own exception handling (every current phone browser has it: Chrome 95, Firefox 100,
# Safari 15.2 and later) costs about 110 KB of download; the JavaScript-based kind cost 330 KB.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# nlohmann-json is header-only: the host's copy is used, from a folder of its own so that the
# host's other headers never shadow Emscripten's C library.
find_path(PB_HOST_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include /usr/local/include NO_CMAKE_FIND_ROOT_PATH
          NO_DEFAULT_PATH)
if(NOT PB_HOST_NLOHMANN_DIR)
  message(FATAL_ERROR "nlohmann/json.hpp not found: install the Debian package nlohmann-json3-dev")
endif()
file(COPY ${PB_HOST_NLOHMANN_DIR}/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/web_include)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
                      INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/web_include
                      INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/web_include)
# The page is single-threaded: nothing to link for threads.
add_library(Threads::Threads INTERFACE IMPORTED)

# clang's spelling of the project's warnings; libc++ 13 only has the experimental coroutines, and
# EM_ASM blocks name their arguments $0, $1...
set_property(TARGET pb_warnings PROPERTY INTERFACE_COMPILE_OPTIONS
             -Wall -Wextra -Wpedantic -Wshadow-uncaptured-local -Wnon-virtual-dtor
             -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension $<$<BOOL:${PB_WERROR}>:-Werror>)
if(PB_SANITIZE)
  message(FATAL_ERROR "PB_SANITIZE is for the native builds")
endif()

# Debian's Emscripten runs its JavaScript tools under Node.js, which finds their parser (package
# node-acorn) through NODE_PATH: set for the link, so that a plain `cmake --build` works too.
set(PB_NODE_PATH "$ENV{NODE_PATH}")
if(PB_NODE_PATH STREQUAL "")
  set(PB_NODE_PATH /usr/share/nodejs)
endif()
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${PB_NODE_PATH})

function(pb_web_link target outdir)
  # The libraries whose speed shows: the pictures and sounds that the game makes at start-up.
  foreach(lib IN LISTS PB_WEB_FAST_LIBS)
    target_compile_options(${lib} PRIVATE ${PB_WEB_FAST_OPT})
  endforeach()
  set(web ${CMAKE_SOURCE_DIR}/src/platform/hosts/web)
  set(libs ${web}/web_canvas.js ${web}/web_audio.js ${web}/web_page.js)
  file(GLOB_RECURSE content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME game SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${outdir}
                        LINK_DEPENDS "${libs};${content}")
  set(opts -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=web -sEXIT_RUNTIME=0
           "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/content@/content")
  foreach(lib IN LISTS libs)
    list(APPEND opts "SHELL:--js-library ${lib}")
  endforeach()
  target_link_options(${target} PRIVATE ${opts})
  configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${outdir}/index.html COPYONLY)
endfunction()
