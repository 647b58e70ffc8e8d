# Builds with CMAKE_UNITY_BUILD (the asan, fuzz and web presets) compile the engine's and
# the game's sources in batches: one translation unit of many sources parses the shared
# headers and emits their inline code once, at a fraction of the time per source. The
# debug preset stays file by file, so a source that misses an include still fails there,
# and so do the test programs (their file-local helpers share names). Sources whose
# file-local names clash with a neighbour's compile on their own (listed here); a clash
# that is not listed fails its batch, and scripts/build-batched then builds without
# batches, saying so.
if(NOT CMAKE_UNITY_BUILD)
  return()
endif()
set(engine_alone render/texture.cpp render/triangle_tiler.cpp anim/skeleton_data.cpp anim/video_clip.cpp)
set(game_alone input/touch_game_object.cpp minigames/bubbles/game_controller_ice_bubbles.cpp
               minigames/salon/input_detection.cpp minigames/bubbles/lanzar_hueso.cpp)
list(TRANSFORM engine_alone PREPEND ${CMAKE_SOURCE_DIR}/engine/src/)
list(TRANSFORM game_alone PREPEND ${CMAKE_SOURCE_DIR}/game/)
set_source_files_properties(${engine_alone} DIRECTORY ${CMAKE_SOURCE_DIR}/engine
                            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(${game_alone} DIRECTORY ${CMAKE_SOURCE_DIR}/game
                            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# The harness stays file by file: a test program links only the parts of it that it uses
# (its screen points need the render and input modules, which a module's tests may lack).
if(TARGET toy_testing)
  set_target_properties(toy_testing PROPERTIES UNITY_BUILD OFF)
endif()
