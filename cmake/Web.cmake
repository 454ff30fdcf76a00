# The browser build: the same targets as the desktop build, compiled to WebAssembly by Debian's
# emscripten (`cmake --preset web`, see CMakePresets.json and `make web`). The folders leave
# out what needs the desktop (SDL, libcurl, the score service, tests, benchmarks, tools) and
# add their browser pieces; this file supplies what the emscripten toolchain lacks.

# Header-only Debian libraries without the rest of /usr/include (whose C library headers would
# shadow emscripten's): links to just their folders, behind the imported targets the folders
# link on the desktop too.
set(CHESSROOM_WEB_SYSINC ${CMAKE_BINARY_DIR}/sysinc)
file(MAKE_DIRECTORY ${CHESSROOM_WEB_SYSINC})
foreach(lib nlohmann stb)
  if(NOT EXISTS ${CHESSROOM_WEB_SYSINC}/${lib})
    file(CREATE_LINK /usr/include/${lib} ${CHESSROOM_WEB_SYSINC}/${lib} SYMBOLIC)
  endif()
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${CHESSROOM_WEB_SYSINC})

# stb: the desktop links Debian's compiled libstb; here the same Debian headers are compiled
# once (platform/web/stb_implementations.c).
add_library(chessroom_web_stb STATIC ${PROJECT_SOURCE_DIR}/platform/web/stb_implementations.c)
target_include_directories(chessroom_web_stb SYSTEM PRIVATE ${CHESSROOM_WEB_SYSINC})
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_include_directories(PkgConfig::STB INTERFACE ${CHESSROOM_WEB_SYSINC}
                                                    ${CHESSROOM_WEB_SYSINC}/stb)
target_link_libraries(PkgConfig::STB INTERFACE chessroom_web_stb)

# This libc++ lacks the floating-point std::to_chars and this C library renameat2; the two
# headers, force-included into every source, supply them (see there). The float formatting
# they call sits under every library, as the standard library does.
add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/platform/web/float_to_chars.h"
                    "SHELL:-include ${PROJECT_SOURCE_DIR}/platform/web/rename_noreplace.h")
add_library(chessroom_web_libcxx_fixes STATIC ${PROJECT_SOURCE_DIR}/platform/web/float_format.cpp)
target_include_directories(chessroom_web_libcxx_fixes PUBLIC ${PROJECT_SOURCE_DIR})
link_libraries(chessroom_web_libcxx_fixes)
