# The web build (emcmake, see the README): trickshot.js and trickshot.wasm, the
# content and the font packed into trickshot.data (preloaded before the game
# starts), and the page's own files from web/ beside them.
set_target_properties(trickshot PROPERTIES SUFFIX ".js")

# Static builds of SDL2 and its libraries name their targets NAME-static.
foreach(t SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_image::SDL2_image)
  if(NOT TARGET ${t} AND TARGET ${t}-static)
    add_library(${t} INTERFACE IMPORTED)
    target_link_libraries(${t} INTERFACE ${t}-static)
  endif()
endforeach()

if(NOT EXISTS ${EMSCRIPTEN_SYSROOT}/include/c++/v1/coroutine)
  target_include_directories(engine SYSTEM PUBLIC ${CMAKE_SOURCE_DIR}/web/compat)
  target_compile_options(engine PUBLIC -Wno-deprecated-experimental-coroutine)
endif()

set(TRICKSHOT_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)  # where TextCache looks for it
file(GLOB_RECURSE TRICKSHOT_CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)

target_link_options(trickshot PRIVATE
  -sUSE_SDL=0                # SDL2 comes from our own build, not emscripten's ports
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -lidbfs.js
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json  # used by SDL2's audio
  "SHELL:-s EXPORTED_FUNCTIONS=[\"_main\",\"_trickshot_dump\"]"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=[\"UTF8ToString\"]"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${TRICKSHOT_FONT}@${TRICKSHOT_FONT}")
set_property(TARGET trickshot APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js ${TRICKSHOT_CONTENT_FILES})

set(TRICKSHOT_PAGE_FILES index.html page.js manifest.webmanifest icon.svg icon-192.png icon-512.png)
set(TRICKSHOT_PAGE_OUTPUTS)
foreach(f ${TRICKSHOT_PAGE_FILES})
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${f}
                     COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${f} ${CMAKE_BINARY_DIR}/${f}
                     DEPENDS ${CMAKE_SOURCE_DIR}/web/${f})
  list(APPEND TRICKSHOT_PAGE_OUTPUTS ${CMAKE_BINARY_DIR}/${f})
endforeach()
add_custom_target(page ALL DEPENDS ${TRICKSHOT_PAGE_OUTPUTS})
