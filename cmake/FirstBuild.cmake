# Build-speed options for a build made once from nothing, as play.sh makes it: most of a
# compile of this tree is the front end working through the same standard and engine headers,
# and instantiating the same templates, in each of a thousand files.
#
# BRACKENFALL_UNITY compiles each target's sources in batches, one compiler run a batch, so
# the shared headers are read and their templates instantiated and compiled once per batch.
# It suits a build made once; an edit then recompiles the edited file's whole batch, so
# day-to-day builds keep it off.
#
# BRACKENFALL_PCH precompiles the headers nearly every file of the engine and the game reads
# (cmake/pch/). The tools share the engine's, whose flags they match. A compiler cache misses
# every precompiled compile unless it may ignore the header's time stamps and defines, so a
# ccache launcher gets that leave here. A precompiled header holds its headers' absolute paths,
# so the cache must not rewrite paths relative to a base folder: a header precompiled in
# another checkout, taken from the cache, would not be recognised as the same file.
option(BRACKENFALL_UNITY "Compile the engine, the game and the generators in batches" OFF)
set(BRACKENFALL_UNITY_BATCH 12 CACHE STRING "Sources in one batch of a unity build, at most")
option(BRACKENFALL_PCH "Precompile the headers every file of the engine and the game reads" OFF)

if(BRACKENFALL_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros CCACHE_BASEDIR=
      ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# The standard headers and those of cmake/pch/`header_list`, precompiled for `target`.
function(brackenfall_precompile target header_list)
  if(NOT BRACKENFALL_PCH)
    return()
  endif()
  file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/pch/std.txt std_headers REGEX "^[^#]")
  file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/pch/${header_list} headers REGEX "^[^#]")
  target_precompile_headers(${target} PRIVATE ${std_headers} ${headers})
endfunction()

# Batches of each target's sources (cmake/unity_groups.py chooses them, so that no source meets
# another's own names); play.sh configures again on each start, so an edit is sorted again.
function(brackenfall_unity)
  if(NOT BRACKENFALL_UNITY)
    return()
  endif()
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  foreach(target ${ARGN})
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(TRANSFORM sources PREPEND "${folder}/" REGEX "^[^/]")
    execute_process(COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/unity_groups.py
                            ${BRACKENFALL_UNITY_BATCH} ${sources}
                    OUTPUT_VARIABLE batches RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "cmake/unity_groups.py could not sort the sources of ${target}")
    endif()
    string(REPLACE "\n" ";" batches "${batches}")
    foreach(line ${batches})
      string(REPLACE "\t" ";" line "${line}")
      list(GET line 0 batch)
      list(GET line 1 source)
      set_property(SOURCE ${source} TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP ${target}_${batch})
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    # GCC takes a batch's sources for headers and warns of each coroutine frame or class that
    # holds a type of the source's own, a warning meant for headers alone.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endforeach()
endfunction()
