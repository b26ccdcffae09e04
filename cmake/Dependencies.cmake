find_package(PkgConfig REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
if(FERNWICK_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(FERNWICK_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Recast/Detour ship neither a config file nor a .pc on Debian.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
add_library(recast::recast INTERFACE IMPORTED)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
  target_link_libraries(recast::recast INTERFACE ${RECAST_${lib}_LIBRARY})
endforeach()
target_include_directories(recast::recast INTERFACE ${RECAST_INCLUDE_DIR})

# Linking ImGui through pkg-config puts SDL2 before libimgui.a and --as-needed drops it.
find_path(IMGUI_INCLUDE_DIR imgui.h PATH_SUFFIXES imgui REQUIRED)
find_library(IMGUI_LIBRARY NAMES libimgui.a imgui REQUIRED)
add_library(imgui::imgui STATIC IMPORTED)
set_target_properties(imgui::imgui PROPERTIES
  IMPORTED_LOCATION ${IMGUI_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${IMGUI_INCLUDE_DIR})
target_link_libraries(imgui::imgui INTERFACE PkgConfig::STB SDL2::SDL2 ${CMAKE_DL_LIBS})
