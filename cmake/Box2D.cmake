# Box2D, compiled into the program instead of loaded beside it.
#
# Debian ships Box2D as a shared library only, and that library needs the shared C++ runtime
# and its unwinder: three libraries a start maps and relocates before main, some 15% of a bare
# SDL start. So the build compiles Box2D itself, from Debian's own source of the version the
# headers come from (checked against the digest Debian publishes for it), and the shipped
# program then links the C++ runtime statically too (src/CMakeLists.txt). Only the collision
# and common parts are built: the engine casts shapes and keeps a tree, it runs no bodies.
#
# Sets `BRACKENFALL_BOX2D` to the target to link, and `BRACKENFALL_BOX2D_BUILT` when it is the
# compiled one. Without the source (no network, a digest that does not match, the option off)
# the build takes the system's shared library.
option(BRACKENFALL_BUILD_BOX2D "Compile Box2D from its source archive into the program" ON)
set(BRACKENFALL_DOWNLOADS "${CMAKE_SOURCE_DIR}/build/downloads" CACHE PATH
    "Where fetched source archives are kept, shared by every build folder")

# Sets `box2d_file` in the caller to the checked archive, or to nothing.
set(box2d_version 2.4.1)
function(brackenfall_fetch_box2d)
  set(box2d_file "" PARENT_SCOPE)
  set(box2d_archive "box2d_${box2d_version}.orig.tar.gz")
  set(box2d_url "http://deb.debian.org/debian/pool/main/b/box2d/${box2d_archive}")
  # From Debian's box2d_2.4.1-3.dsc.
  set(box2d_sha256 d6b4650ff897ee1ead27cf77a5933ea197cbeef6705638dd181adc2e816b23c2)
  set(box2d_file "${BRACKENFALL_DOWNLOADS}/${box2d_archive}")

  if(EXISTS "${box2d_file}")
    file(SHA256 "${box2d_file}" box2d_found)
    if(NOT box2d_found STREQUAL box2d_sha256)
      message(WARNING "Box2D: ${box2d_file} does not match its digest; fetching it again")
      file(REMOVE "${box2d_file}")
    endif()
  endif()
  if(NOT EXISTS "${box2d_file}")
    file(DOWNLOAD "${box2d_url}" "${box2d_file}.part" EXPECTED_HASH SHA256=${box2d_sha256}
         TIMEOUT 120 INACTIVITY_TIMEOUT 30 STATUS box2d_status)
    list(GET box2d_status 0 box2d_code)
    if(NOT box2d_code EQUAL 0)
      list(GET box2d_status 1 box2d_reason)
      file(REMOVE "${box2d_file}.part")
      message(WARNING "Box2D: cannot fetch ${box2d_url} (${box2d_reason}); linking the system's shared "
                      "library, which loads the shared C++ runtime with it")
      return()
    endif()
    file(RENAME "${box2d_file}.part" "${box2d_file}")
  endif()
  set(box2d_file "${box2d_file}" PARENT_SCOPE)
endfunction()

set(BRACKENFALL_BOX2D_BUILT OFF)
set(box2d_file "")
if(BRACKENFALL_BUILD_BOX2D)
  brackenfall_fetch_box2d()
endif()
if(NOT box2d_file)
  find_package(box2d REQUIRED)
  set(BRACKENFALL_BOX2D box2d::box2d)
  return()
endif()

set(box2d_root "${CMAKE_BINARY_DIR}/third_party/box2d-${box2d_version}")
if(NOT EXISTS "${box2d_root}/src/collision/b2_dynamic_tree.cpp")
  file(ARCHIVE_EXTRACT INPUT "${box2d_file}" DESTINATION "${CMAKE_BINARY_DIR}/third_party"
       PATTERNS "box2d-${box2d_version}/include" "box2d-${box2d_version}/src/collision"
                "box2d-${box2d_version}/src/common" "box2d-${box2d_version}/LICENSE")
endif()

file(GLOB box2d_sources "${box2d_root}/src/collision/*.cpp" "${box2d_root}/src/common/*.cpp")
add_library(box2d_built STATIC ${box2d_sources})
target_include_directories(box2d_built SYSTEM PUBLIC "${box2d_root}/include")
target_include_directories(box2d_built PRIVATE "${box2d_root}/src")
# Its own code, not ours: none of our warnings or sanitizers (the system's library had none
# either), position-independent for the shared engine of the test builds, and never fast-math,
# so a seeded battle replays as with the system's library.
set_target_properties(box2d_built PROPERTIES COMPILE_OPTIONS "-w;-fno-fast-math" POSITION_INDEPENDENT_CODE ON)
set(BRACKENFALL_BOX2D box2d_built)
set(BRACKENFALL_BOX2D_BUILT ON)
