# Engine modules: engine/src/<name>/*.cpp becomes the static library toy_<name>,
# with public headers under engine/include/toy/<name>/. Tests under
# tests/<area>/<name>/ become the executable toy_<name>_tests, linked with the
# whole engine so that every registered type is present. LIBS are part of a
# module's interface (their headers appear in its headers); PRIVATE_LIBS only of
# its sources and its own tests: elsewhere their headers are not found.
set(TOY_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)

function(toy_module name)
  cmake_parse_arguments(M "" "" "DEPS;LIBS;PRIVATE_LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/src/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_library(toy_${name} STATIC ${sources})
  target_include_directories(toy_${name} PUBLIC ${CMAKE_SOURCE_DIR}/engine/include
                                         PRIVATE ${CMAKE_SOURCE_DIR}/engine/src)
  target_compile_options(toy_${name} PRIVATE ${TOY_WARNINGS})
  # Modules are declared in dependency order: a module named before it exists is a mistake.
  foreach(dep ${M_DEPS})
    if(NOT TARGET toy_${dep})
      message(FATAL_ERROR "toy_${name} depends on toy_${dep}, which is declared later or has no sources")
    endif()
    target_link_libraries(toy_${name} PUBLIC toy_${dep})
  endforeach()
  target_link_libraries(toy_${name} PUBLIC ${M_LIBS} PRIVATE ${M_PRIVATE_LIBS})
  set_target_properties(toy_${name} PROPERTIES TOY_PRIVATE_LIBS "${M_PRIVATE_LIBS}")
  set_property(GLOBAL APPEND PROPERTY TOY_MODULES toy_${name})
endfunction()

# One test executable per folder under tests/<area>/, named toy_<folder>_tests.
function(toy_test_suites area)
  if(NOT TOY_BUILD_TESTS)
    return()
  endif()
  file(GLOB dirs LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/${area}/*)
  foreach(dir ${dirs})
    if(NOT IS_DIRECTORY ${dir})
      continue()
    endif()
    get_filename_component(name ${dir} NAME)
    file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT tests)
      continue()
    endif()
    set(exe toy_${area}_${name}_tests)
    add_executable(${exe} ${tests})
    set_target_properties(${exe} PROPERTIES UNITY_BUILD OFF)  # see toy_batches.cmake
    target_compile_options(${exe} PRIVATE ${TOY_WARNINGS})
    target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    # An engine suite named after a module tests that module (and what it depends
    # on); any other suite tests the whole engine (and, for the game, the game).
    if(area STREQUAL "engine" AND TARGET toy_${name})
      target_link_libraries(${exe} PRIVATE -Wl,--whole-archive toy_${name} -Wl,--no-whole-archive toy_${name})
      get_target_property(private_libs toy_${name} TOY_PRIVATE_LIBS)
      target_link_libraries(${exe} PRIVATE ${private_libs})
    else()
      target_link_libraries(${exe} PRIVATE toy_engine ${ARGN})
    endif()
    if(TARGET toy_testing AND NOT name MATCHES "^(core|storage)$")
      target_link_libraries(${exe} PRIVATE toy_testing)
    endif()
    target_link_libraries(${exe} PRIVATE GTest::gtest GTest::gtest_main)
    set(environment "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
    if(TOY_SANITIZE)
      # Graphics drivers loaded and unloaded at run time leak in ways no suppression
      # can name: sanitized runs draw windows with SDL's software renderer only.
      list(APPEND environment "SDL_RENDER_DRIVER=software" "SDL_FRAMEBUFFER_ACCELERATION=0"
           "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp")
    endif()
    # A suite given TOY_TEST_SHARDS_<suite> = N runs as N tests, each a share of its
    # tests (GoogleTest's shards), so that ctest runs the shares side by side.
    set(shards "${TOY_TEST_SHARDS_${exe}}")
    if(shards GREATER 1)
      math(EXPR last "${shards} - 1")
      foreach(shard RANGE ${last})
        add_test(NAME ${exe}_${shard} COMMAND ${exe})
        set_tests_properties(${exe}_${shard} PROPERTIES ENVIRONMENT
                             "${environment};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard}")
      endforeach()
    else()
      add_test(NAME ${exe} COMMAND ${exe})
      set_tests_properties(${exe} PROPERTIES ENVIRONMENT "${environment}")
    endif()
  endforeach()
endfunction()

# The game speaks to SDL, Box2D and libcurl only through the engine. Their include
# folders are private to the engine modules, but Box2D's and libcurl's sit in the
# compiler's own search path: sources that include any of them stop the configure.
function(toy_forbid_engine_libraries)
  foreach(source ${ARGN})
    file(STRINGS ${source} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL|SDL2/|box2d/|curl/)")
    if(hits)
      message(FATAL_ERROR "${source} includes a library only the engine may use: ${hits}")
    endif()
  endforeach()
endfunction()
