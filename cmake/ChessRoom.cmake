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

# chessroom_add_test(<name> LIBS <targets...> [SOURCES <files...>])
# Builds one GoogleTest executable from the given sources (default: every *_test.cpp in the
# current folder) and registers its tests with CTest. CHESSROOM_TEST_DATA_DIR points at
# tests/data so fixtures are found wherever the build folder is.
function(chessroom_add_test name)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    CHESSROOM_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    CHESSROOM_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()
