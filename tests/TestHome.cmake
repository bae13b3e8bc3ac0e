# The home folder of a test run (HOME of every test). STEP prepare empties it before the
# first test; STEP check runs after the last one and fails when a test wrote there: under the
# user's own home that would be their files, such as the saves in the game's default data
# folder. Only .cache is allowed, which system libraries (fonts, graphics) may fill.
if(STEP STREQUAL "prepare")
  file(REMOVE_RECURSE "${HOME}")
  file(MAKE_DIRECTORY "${HOME}")
elseif(STEP STREQUAL "check")
  file(GLOB_RECURSE written LIST_DIRECTORIES true RELATIVE "${HOME}" "${HOME}/*")
  list(FILTER written EXCLUDE REGEX "^\\.cache(/|$)")
  if(written)
    list(JOIN written ", " listed)
    message(FATAL_ERROR "Tests wrote into their home folder ${HOME}: ${listed}. A test keeps its files in a "
                        "temporary folder (tests/support/TempFolder.h), its saves in a temporary data folder.")
  endif()
else()
  message(FATAL_ERROR "STEP must be prepare or check, not '${STEP}'")
endif()
