# The browser build (PB_WEB): Emscripten's compiler, no SDL, no threads. Included by the top-level
# CMakeLists.txt in place of the host's packages; pb_web_link() makes the page's game.js/game.wasm.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "PB_WEB needs Emscripten: configure with emcmake (see tools/web-build.sh)")
endif()
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "" FORCE)
endif()
# -O2: as fast as -O3 here and a smaller download. Measured against it (game.wasm as brotli sends it,
# and the first title frame in headless Chromium, median of 7): -O2 376 KB, 281 ms; -Os 307 KB and
# -Oz 306 KB, both about 550 ms (even with the art's own files at -O2);
# -Oz -flto 293 KB, 490 ms; -O2 -flto 369 KB; -sEVAL_CTORS 0.1 KB less; a further wasm-opt -Oz
# --converge 3 KB less; --closure needs a compiler that Debian's Emscripten does not have. The page
# meets its download goal at -O2 (tools/web-wire.sh), so start-up keeps its speed.
set(PB_WEB_OPT "-O2" CACHE STRING "the browser build's optimisation level (compile and link)")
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
