# What keeps a cold build of everything (CI builds two of them, on as few as two cores) short.

# A precompiled header is rebuilt with other bytes in every fresh build folder, so under ccache
# every file that uses one misses the cache: builds through ccache go without by default.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(fw_pch_default OFF)
else()
  set(fw_pch_default ON)
endif()
option(FERNWICK_PCH "Precompile the standard library, glm and GoogleTest headers" ${fw_pch_default})
option(FERNWICK_LLD "Link with lld when the compiler can" ON)
option(FERNWICK_LINE_TABLES_ONLY
  "Debug info of line numbers only: backtraces and sanitizer reports keep file and line" OFF)

if(FERNWICK_LINE_TABLES_ONLY)
  # Full DWARF is a quarter of an optimised build's compile time and most of its size; a build
  # that is only tested (and packaged, stripped) never reads it.
  add_compile_options(-g1)
endif()

if(FERNWICK_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld FERNWICK_HAVE_LLD)
  if(FERNWICK_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  else()
    message(STATUS "lld is not usable here; linking with the compiler's default linker")
  endif()
endif()

# Headers nearly every file includes. Only headers from outside this tree: a file still has to
# include what it uses of the engine and the game, or a build without FERNWICK_PCH breaks.
set(FERNWICK_CODE_PCH_HEADERS
  <algorithm> <array> <cmath> <cstddef> <cstdint> <cstring> <functional> <limits> <map>
  <memory> <optional> <string> <string_view> <unordered_map> <unordered_set> <utility> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
set(FERNWICK_TEST_PCH_HEADERS ${FERNWICK_CODE_PCH_HEADERS}
  <filesystem> <fstream> <set> <sstream> <gtest/gtest.h>)

# One precompiled header per kind (code, tests), built once in a target of its own and reused
# by every library and program of that kind: every target compiles with the same flags, so
# one header serves them all.
function(fw_pch_donor kind)
  set(donor fw_pch_${kind})
  set(src ${PROJECT_BINARY_DIR}/pch/${kind}.cpp)
  if(NOT EXISTS ${src})
    file(WRITE ${src} "// Only here so the shared precompiled header has a target to be built in.\n")
  endif()
  add_library(${donor} OBJECT ${src})
  target_link_libraries(${donor} PRIVATE ${ARGN})
  fw_warnings(${donor})
  target_precompile_headers(${donor} PRIVATE ${FERNWICK_${kind}_PCH_HEADERS})
endfunction()

if(FERNWICK_PCH)
  fw_pch_donor(CODE glm::glm)
  if(FERNWICK_TESTS)
    fw_pch_donor(TEST glm::glm GTest::gtest)
  endif()
endif()

# fw_use_pch(<target> CODE|TEST)
function(fw_use_pch target kind)
  if(FERNWICK_PCH AND TARGET fw_pch_${kind})
    target_precompile_headers(${target} REUSE_FROM fw_pch_${kind})
  endif()
endfunction()
