# Box2D compiled with the game, from Debian's source package (scripts/setup fetches and unpacks it
# into the same cache as the browser build's libraries), as a static library at -O3: the shared
# libbox2d is built at -O2 and nothing of it can be inlined across the library's boundary.
# -ffp-contract=off keeps every multiply and add rounded on its own (no fused multiply-add, even
# where a -march would allow one), so the floats, and with them the traces, are the same bits as
# with Debian's library (the golden trace hashes check it).
set(QUILLMOOR_BOX2D_SOURCE "" CACHE PATH "Box2D's unpacked source (empty: the setup's cache)")
set(box2d_source "${QUILLMOOR_BOX2D_SOURCE}")
if(NOT box2d_source)
  if(DEFINED ENV{QUILLMOOR_WEB_CACHE})
    set(box2d_source "$ENV{QUILLMOOR_WEB_CACHE}/src/box2d")
  else()
    set(box2d_source "$ENV{HOME}/.cache/quillmoor-web/src/box2d")
  endif()
endif()
if(NOT EXISTS "${box2d_source}/src/dynamics/b2_world.cpp")
  # A machine whose mirror keeps no sources still builds and plays: same floats, a little slower.
  message(WARNING "Box2D's source is not at ${box2d_source} (scripts/setup could not fetch it): "
                  "linking Debian's shared libbox2d instead")
  find_package(box2d CONFIG REQUIRED)
  return()
endif()
message(STATUS "Box2D: built from ${box2d_source}")

file(GLOB_RECURSE box2d_sources CONFIGURE_DEPENDS "${box2d_source}/src/*.cpp")
# The engine's physics defines b2Timer itself (no clock reads for a step profile nobody reads:
# src/platform/box2d/box2d_world.cpp); Box2D's own clock is a library of its own, for programs
# that use Box2D without the engine (the bare program of bench/bare/).
list(FILTER box2d_sources EXCLUDE REGEX "/b2_timer\\.cpp$")
add_library(quillmoor_box2d_clock STATIC "${box2d_source}/src/common/b2_timer.cpp")
target_include_directories(quillmoor_box2d_clock PRIVATE "${box2d_source}/include")
target_compile_options(quillmoor_box2d_clock PRIVATE -w)
add_library(quillmoor_box2d STATIC ${box2d_sources})
target_include_directories(quillmoor_box2d SYSTEM PUBLIC "${box2d_source}/include")
target_include_directories(quillmoor_box2d PRIVATE "${box2d_source}/src")
target_compile_options(quillmoor_box2d PRIVATE -O3 -w)
# Also for the code that inlines Box2D's maths from its headers (link-time optimisation mixes both).
target_compile_options(quillmoor_box2d PUBLIC -ffp-contract=off)
set_target_properties(quillmoor_box2d PROPERTIES CXX_STANDARD 11)
add_library(box2d::box2d ALIAS quillmoor_box2d)
