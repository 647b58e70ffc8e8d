# Links the program for a web page and puts the page beside it.
set(font_dir /usr/share/fonts/truetype/dejavu)
set(web_files ${CMAKE_SOURCE_DIR}/content@/content
              ${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf
              ${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf)
# The colour picture font, cut down to the characters the game names (the whole font
# is about 11 MB). Without it, pictures are drawn by their fallbacks.
set(picture_font /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf)
find_program(TOY_FONTTOOLS_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(EXISTS ${picture_font} AND TOY_FONTTOOLS_PYTHON)
  set(picture_subset ${CMAKE_CURRENT_BINARY_DIR}/picture-font.ttf)
  set(picture_folders ${CMAKE_SOURCE_DIR}/content ${CMAKE_SOURCE_DIR}/game ${CMAKE_SOURCE_DIR}/engine/src)
  file(GLOB_RECURSE picture_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*.json
       ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/game/*.h ${CMAKE_SOURCE_DIR}/engine/src/*.cpp)
  add_custom_command(OUTPUT ${picture_subset}
                     COMMAND ${TOY_FONTTOOLS_PYTHON} ${CMAKE_SOURCE_DIR}/web/subset_picture_font.py
                             ${picture_font} ${picture_subset} ${picture_folders}
                     DEPENDS ${CMAKE_SOURCE_DIR}/web/subset_picture_font.py ${picture_sources}
                     COMMENT "Cutting the picture font down to the characters in use")
  add_custom_target(toy_web_picture_font DEPENDS ${picture_subset})
  add_dependencies(toycomputer toy_web_picture_font)
  list(APPEND web_files ${picture_subset}@${picture_font})
  set_property(TARGET toycomputer APPEND PROPERTY LINK_DEPENDS ${picture_subset})
else()
  message(STATUS "No picture font (fonts-noto-color-emoji, python3-fonttools): the page draws pictures' fallbacks")
endif()

set(web_link_options
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
    -sEXPORTED_RUNTIME_METHODS=FS,ccall
    -sFORCE_FILESYSTEM=1 -lidbfs.js "@${CMAKE_CURRENT_BINARY_DIR}/web_link.rsp"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js")
# SDL's sound needs these from the runtime's library; a response file keeps their '$'
# away from the shell.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/web_link.rsp
     "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall\n")
foreach(file ${web_files})
  list(APPEND web_link_options "SHELL:--preload-file ${file}")
endforeach()
target_link_options(toycomputer PRIVATE ${web_link_options})
set_target_properties(toycomputer PROPERTIES SUFFIX .js)
# Relinked when the content or the page's script changes.
file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET toycomputer APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js ${content_files})
configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_CURRENT_BINARY_DIR}/index.html COPYONLY)

# See browser_host.cpp: the frames below the page's loop keep their objects.
target_compile_options(toycomputer PRIVATE -fno-exceptions)
