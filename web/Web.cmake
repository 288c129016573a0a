# The web build (emcmake, see the README): trickshot.js and trickshot.wasm, and
# the content (minified) and the font (cut to the characters the game draws)
# packed into trickshot.data. scripts/web-site.py then puts them and the page's
# own files from web/ together into the folder that is served.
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
file(GLOB_RECURSE TRICKSHOT_SOURCE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*)
set(TRICKSHOT_PACK ${CMAKE_BINARY_DIR}/pack)
add_custom_command(OUTPUT ${TRICKSHOT_PACK}/stamp
                   COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/web-pack.py ${CMAKE_SOURCE_DIR}/content
                           ${CMAKE_SOURCE_DIR}/src ${TRICKSHOT_FONT} ${TRICKSHOT_PACK}
                   COMMAND ${CMAKE_COMMAND} -E touch ${TRICKSHOT_PACK}/stamp
                   DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web-pack.py ${TRICKSHOT_CONTENT_FILES} ${TRICKSHOT_SOURCE_FILES}
                   COMMENT "Packing the minified content and the font subset")
add_custom_target(pack DEPENDS ${TRICKSHOT_PACK}/stamp)
add_dependencies(trickshot pack)

target_link_options(trickshot PRIVATE
  -sUSE_SDL=0                # SDL2 comes from our own build, not emscripten's ports
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web,worker   # the verifier runs the same module in a worker (web/pre.js)
  -lidbfs.js
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json  # used by SDL2's audio
  "SHELL:-s EXPORTED_FUNCTIONS=[\"_main\",\"_trickshot_dump\",\"_trickshot_run\",\"_trickshot_stored\",\"_trickshot_file_chosen\",\"_trickshot_text\"]"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=[\"UTF8ToString\",\"ccall\",\"callMain\",\"FS\"]"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${TRICKSHOT_PACK}/content@/content"
  "SHELL:--preload-file ${TRICKSHOT_PACK}/font.ttf@${TRICKSHOT_FONT}")
set_property(TARGET trickshot APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js ${TRICKSHOT_PACK}/stamp)
