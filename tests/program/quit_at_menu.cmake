# A headless start with --quit-at-menu ends by itself once the menu is reached (exit 0, where a
# run without it would go on for ever), and maps neither libcurl, SDL_mixer, SDL_image nor ICU:
# an offline start sends no request, a headless one plays no sound and reads no image, and an
# English one needs no plural rules, so none of these libraries nor the dozens they bring are
# loaded (the dynamic loader's own trace lists every library, dlopened ones too).
# --quit-at-menu with --frames is a bad command line.
file(REMOVE_RECURSE ${OUT}/menu-data)
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=libs
                        ${GAME} --headless --accept-privacy --tutorials off --data-dir ${OUT}/menu-data --quit-at-menu
                RESULT_VARIABLE result ERROR_VARIABLE trace TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "--quit-at-menu exited with ${result}")
endif()
if(NOT trace MATCHES "calling init: [^\n]*libSDL2_ttf")
  message(FATAL_ERROR "the loader's trace names no library; the check below would prove nothing")
endif()
foreach(library libcurl libSDL2_mixer libfluidsynth libnghttp2 libSDL2_image libtiff libwebp libicuuc libicui18n)
  if(trace MATCHES "calling init: [^\n]*${library}")
    message(FATAL_ERROR "a headless offline start loaded ${library}")
  endif()
endforeach()

execute_process(COMMAND ${GAME} --headless --accept-privacy --tutorials off --data-dir ${OUT}/menu-data --quit-at-menu --frames 5
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET TIMEOUT 60)
if(NOT result EQUAL 64)
  message(FATAL_ERROR "--quit-at-menu with --frames exited with ${result}, not 64")
endif()
