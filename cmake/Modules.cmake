# Each engine/game subsystem is its own static library built from the sources in its
# folder, so one subsystem's half-finished file never breaks another's build.
set(FERNWICK_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Wno-unused-parameter)

function(fw_warnings target)
  target_compile_options(${target} PRIVATE ${FERNWICK_WARNINGS})
  if(FERNWICK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# fw_module(<target> DIR <dir> [DEPS <targets...>] [PRIVATE_DEPS <targets...>])
function(fw_module target)
  cmake_parse_arguments(M "" "DIR" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
  fw_warnings(${target})
endfunction()

# fw_tests(<target> DIR <dir> DEPS <targets...>): one GoogleTest binary per folder.
function(fw_tests target)
  cmake_parse_arguments(M "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${target} ${srcs})
  target_link_libraries(${target} PRIVATE ${M_DEPS} GTest::gtest GTest::gmock fw_test_main)
  fw_warnings(${target})
  # The test environment (audio/video drivers, source folder) is set by tests/TestMain.cpp.
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
endfunction()
