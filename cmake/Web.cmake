# The browser build (emscripten; scripts/web.sh drives it): the engine, the game and the program
# compiled to WebAssembly, with the content packed into veldaro.data beside veldaro.wasm and the
# page. No tests or benchmarks here: those run on the desktop, and tests/web plays this build.
set(VELDARO_WEB_SDL2 "" CACHE PATH "SDL2 built for the web (its install folder)")
if(NOT EXISTS "${VELDARO_WEB_SDL2}/lib/libSDL2.a")
  message(FATAL_ERROR "VELDARO_WEB_SDL2 must name SDL2 built for the web (scripts/web.sh builds it)")
endif()

# Debian's header-only libraries, without the rest of /usr/include (whose C library headers would
# shadow emscripten's).
set(VELDARO_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${VELDARO_WEB_INCLUDE})
foreach(dir nlohmann stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing (scripts/deps.sh installs it)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${VELDARO_WEB_INCLUDE}/${dir} SYMBOLIC)
endforeach()

file(GLOB_RECURSE VELDARO_ENGINE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/*.cpp)
file(GLOB_RECURSE VELDARO_GAME_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/*.cpp)
file(GLOB VELDARO_APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/veldaro/*.cpp)

add_library(veldaro_engine STATIC ${VELDARO_ENGINE_SOURCES})
target_include_directories(veldaro_engine PUBLIC ${CMAKE_SOURCE_DIR})
target_include_directories(veldaro_engine SYSTEM PUBLIC ${VELDARO_WEB_INCLUDE} ${VELDARO_WEB_INCLUDE}/stb
                           ${VELDARO_WEB_SDL2}/include/SDL2 ${EMSCRIPTEN_SYSROOT}/include/AL)
target_compile_definitions(veldaro_engine PUBLIC VELDARO_HAVE_SDL=1)
# Exceptions on (the code catches a few); the library pieces libc++ 13 lacks come first.
# libc++ 13 has coroutines only as std::experimental (engine/routine/Coroutine.h picks them).
target_compile_options(veldaro_engine PUBLIC -fexceptions -Wno-deprecated-experimental-coroutine
                       "SHELL:-include ${CMAKE_SOURCE_DIR}/engine/platform/web/LibcxxCompat.h")

add_library(veldaro_game STATIC ${VELDARO_GAME_SOURCES})
target_link_libraries(veldaro_game PUBLIC veldaro_engine)

# The text faces the content names by their system path go into the package at that same path.
set(VELDARO_FONTS_JSON ${CMAKE_SOURCE_DIR}/content/Fonts/Fonts.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VELDARO_FONTS_JSON})
file(READ ${VELDARO_FONTS_JSON} VELDARO_FONTS)
set(VELDARO_WEB_FONT_FILES "")
foreach(face regular bold)
  string(JSON font ERROR_VARIABLE no_face GET "${VELDARO_FONTS}" ${face})
  if(no_face OR NOT font)
    continue()
  endif()
  if(NOT EXISTS "${font}")
    message(FATAL_ERROR "the font ${font} named in content/Fonts/Fonts.json is missing")
  endif()
  list(APPEND VELDARO_WEB_FONT_FILES "SHELL:--preload-file ${font}@${font}")
endforeach()

add_executable(veldaro ${VELDARO_APP_SOURCES})
set_target_properties(veldaro PROPERTIES SUFFIX ".js")
# Whole archives: components register themselves from static initialisers. (CMake's WHOLE_ARCHIVE
# feature does not know emscripten's linker yet.)
target_link_libraries(veldaro PRIVATE -Wl,--whole-archive veldaro_game veldaro_engine -Wl,--no-whole-archive
                      ${VELDARO_WEB_SDL2}/lib/libSDL2.a)
target_link_options(veldaro PRIVATE
  -fexceptions
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sEXPORTED_FUNCTIONS=_main,_engine_web_page_hidden,_engine_web_summary,_engine_web_frame_report
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  -sFORCE_FILESYSTEM=1
  -lopenal -lidbfs.js
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/engine/platform/web/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  ${VELDARO_WEB_FONT_FILES})
# veldaro.data is written by the link: a changed content file links again.
file(GLOB_RECURSE VELDARO_CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET veldaro APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/engine/platform/web/pre.js
             ${VELDARO_CONTENT_FILES})

# The page beside the program.
configure_file(${CMAKE_SOURCE_DIR}/app/veldaro/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
