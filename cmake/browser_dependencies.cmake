# The libraries of the browser build, as the same targets the desktop build links. SDL2, its
# image and font libraries, Box2D, libogg and libvorbis come from the prefix scripts/web builds
# them into; OpenAL and GL are emscripten's own. nlohmann-json is header-only: scripts/web copies
# Debian's headers into the prefix.
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)
# Built static: the same names as the desktop's shared libraries.
foreach(lib SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf)
  if(NOT TARGET ${lib})
    string(REPLACE "::" "_" wrapper "quillmoor_web_${lib}")
    add_library(${wrapper} INTERFACE)
    target_link_libraries(${wrapper} INTERFACE ${lib}-static)
    add_library(${lib} ALIAS ${wrapper})
  endif()
endforeach()

add_library(quillmoor_web_openal INTERFACE)
target_link_options(quillmoor_web_openal INTERFACE -lopenal)
add_library(OpenAL::OpenAL ALIAS quillmoor_web_openal)

add_library(quillmoor_web_json INTERFACE)
target_include_directories(quillmoor_web_json SYSTEM INTERFACE ${QUILLMOOR_WEB_PREFIX}/include)
add_library(nlohmann_json::nlohmann_json ALIAS quillmoor_web_json)

find_library(VORBISFILE_LIBRARY vorbisfile REQUIRED)
find_library(VORBIS_LIBRARY vorbis REQUIRED)
find_library(OGG_LIBRARY ogg REQUIRED)
add_library(quillmoor_web_vorbis INTERFACE)
target_include_directories(quillmoor_web_vorbis SYSTEM INTERFACE ${QUILLMOOR_WEB_PREFIX}/include)
target_link_libraries(quillmoor_web_vorbis INTERFACE ${VORBISFILE_LIBRARY} ${VORBIS_LIBRARY} ${OGG_LIBRARY})
add_library(quillmoor::vorbis ALIAS quillmoor_web_vorbis)

add_library(Threads::Threads INTERFACE IMPORTED)

# The C++20 names the browser's C++ library keeps elsewhere (<coroutine>).
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/src/platform/browser/compat)

# The routines' coroutines hand over control with tail calls, which WebAssembly has as a feature
# (in every current browser). The compiler's warning about its own experimental names is moot.
add_compile_options(-mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call)
