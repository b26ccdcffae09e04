# Each engine/game subsystem is its own static library built from the sources in its
# folder, so one subsystem's half-finished file never breaks another's build.
set(FERNWICK_WARNINGS -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wno-unused-parameter)
# clang has no local-only shadow warning; its plain -Wshadow flags every member-named argument.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND FERNWICK_WARNINGS -Wshadow=local)
endif()

function(fw_warnings target)
  target_compile_options(${target} PRIVATE ${FERNWICK_WARNINGS})
  if(FERNWICK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# fw_expose_headers(<target> <visibility> <dir>): the target sees <dir>'s headers as
# "<dir relative to the source root>/X.h" and nothing else of the source tree. The include
# root is a folder of the build tree holding one link to <dir>, so a module cannot reach a
# header of a library it does not link (the engine cannot include game/, for one).
function(fw_expose_headers target visibility dir)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${rel} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${rel})
    file(CREATE_LINK ${dir} ${root}/${rel} SYMBOLIC)
  endif()
  target_include_directories(${target} ${visibility} ${root})
endfunction()

# fw_module(<target> DIR <dir> [DEPS <targets...>] [PRIVATE_DEPS <targets...>])
function(fw_module target)
  cmake_parse_arguments(M "" "DIR" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  add_library(${target} STATIC ${srcs})
  fw_expose_headers(${target} PUBLIC ${M_DIR})
  target_link_libraries(${target} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
  fw_warnings(${target})
  fw_use_pch(${target} CODE)
endfunction()

# fw_tests(<target> DIR <dir> DEPS <targets...> [COST <n>]): one GoogleTest binary per folder.
# COST: ctest starts the costliest tests first when it has no timings of its own yet (a fresh
# clone), so a minute-long test does not start last and leave the other cores idle.
function(fw_tests target)
  cmake_parse_arguments(M "" "DIR;COST" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${target} ${srcs})
  target_link_libraries(${target} PRIVATE ${M_DEPS} GTest::gtest GTest::gmock fw_test_main)
  fw_warnings(${target})
  fw_use_pch(${target} TEST)
  # The test environment (audio/video drivers, source folder) is set by tests/TestMain.cpp.
  if(M_COST)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES COST ${M_COST})
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# fw_link_content(<dir>): programs built into <dir> find the source tree's content/ beside
# them, the way the installed game finds its own (see engine/core/Resources.h).
function(fw_link_content dir)
  file(MAKE_DIRECTORY ${dir})
  if(NOT EXISTS ${dir}/content)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/content ${dir}/content SYMBOLIC)
  endif()
endfunction()
