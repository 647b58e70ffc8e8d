# The browser build (WebAssembly, through the web preset). Its libraries come from
# scripts/web-deps, built once from Debian's sources into a cache outside the clone;
# nothing of the host's /usr is seen.
if(NOT TOY_WEB_DEPS)
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/web-deps
                  OUTPUT_VARIABLE deps_out RESULT_VARIABLE deps_result OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT deps_result EQUAL 0)
    message(FATAL_ERROR "scripts/web-deps failed: the browser build has no libraries")
  endif()
  string(REGEX REPLACE ".*\n" "" deps_out "${deps_out}")
  set(TOY_WEB_DEPS ${deps_out} CACHE PATH "The WebAssembly libraries' prefix (scripts/web-deps)")
endif()
message(STATUS "Browser build libraries: ${TOY_WEB_DEPS}")

list(APPEND CMAKE_FIND_ROOT_PATH ${TOY_WEB_DEPS})
list(APPEND CMAKE_PREFIX_PATH ${TOY_WEB_DEPS})
set(ENV{PKG_CONFIG_LIBDIR} "${TOY_WEB_DEPS}/lib/pkgconfig:${TOY_WEB_DEPS}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The game catches exceptions (content errors, behaviours that throw): the browser's own
# exception handling keeps that cheap.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
# The software canvas blends with SSE2, which the toolchain maps to WebAssembly's SIMD
# (in every browser since 2023).
add_compile_options(-msimd128 -msse2)

# CMake knows no whole-archive link for this platform; its linker has the usual flags.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
