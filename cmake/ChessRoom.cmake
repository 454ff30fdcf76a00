# Helpers shared by the subsystem folders.

# Adds every direct subfolder of the current folder that has a CMakeLists.txt.
function(chessroom_add_subfolders)
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(d ${entries})
    if(IS_DIRECTORY ${d} AND EXISTS ${d}/CMakeLists.txt)
      add_subdirectory(${d})
    endif()
  endforeach()
endfunction()

# chessroom_add_test(<name> LIBS <targets...> [SOURCES <files...>] [ENVIRONMENT <VAR=value...>])
# Builds one GoogleTest executable from the given sources (default: every *_test.cpp in the
# current folder) and registers its tests with CTest. CHESSROOM_TEST_DATA_DIR points at
# tests/data so fixtures are found wherever the build folder is.
function(chessroom_add_test name)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES;ENVIRONMENT" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    CHESSROOM_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    CHESSROOM_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(ARG_ENVIRONMENT)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT 600 ENVIRONMENT "${ARG_ENVIRONMENT}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
  endif()
endfunction()

# stb from Debian's libstb: headers under the include folder its pkg-config file names, the
# implementations compiled into libstb. One imported target, PkgConfig::STB, for every user.
if(NOT TARGET PkgConfig::STB)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(STB REQUIRED IMPORTED_TARGET GLOBAL stb)
endif()

# chessroom_check_headers(<target> <folder>)
# Compiles every header of <folder> in a translation unit of its own (included twice, so a
# missing include guard shows too), so a header that leans on what another header happened to
# include before it fails the build. The object library is built with <target>'s include
# folders and is part of the default build.
function(chessroom_check_headers target folder)
  file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  set(sources)
  foreach(h ${headers})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${h})
    string(MAKE_C_IDENTIFIER ${rel} id)
    set(src ${CMAKE_CURRENT_BINARY_DIR}/header_check/${id}.cpp)
    set(text "#include \"${rel}\"\n#include \"${rel}\"\n")
    # Written only when it changes, so a configure run does not rebuild the checks.
    if(EXISTS ${src})
      file(READ ${src} old)
    else()
      set(old "")
    endif()
    if(NOT old STREQUAL text)
      file(WRITE ${src} ${text})
    endif()
    list(APPEND sources ${src})
  endforeach()
  add_library(${target}_header_check OBJECT ${sources})
  target_link_libraries(${target}_header_check PRIVATE ${target})
endfunction()
