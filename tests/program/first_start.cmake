# A new user's first headless battle: refused at once with what to do, then played once the
# consent is given on the command line, which is stored as the panel's accept button stores it.
set(data ${OUT}/first-start-data)
file(REMOVE_RECURSE ${data})
set(battle ${GAME} --headless --battle Area00Stage03 --autoplay --data-dir ${data})

execute_process(COMMAND ${battle} RESULT_VARIABLE result ERROR_VARIABLE err TIMEOUT 30)
if(NOT result EQUAL 2 OR NOT err MATCHES "--accept-privacy")
  message(FATAL_ERROR "without the consent: exited with \"${result}\":\n${err}")
endif()

# played: exits 0 with one end line that names the stage, its result, its campaign stars and its
# statistics
function(expect_played label)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT result EQUAL 0 OR NOT out MATCHES "^{[^\n]*\"StageID\":\"Area00Stage03\"[^\n]*\"result\":\"(Pass|Fail)\",\"Stars\":[1-3],\"metrics\":{[^\n]*}\n$")
    message(FATAL_ERROR "${label}: exited with \"${result}\":\n${out}\n${err}")
  endif()
endfunction()

expect_played("with --accept-privacy" ${battle} --accept-privacy)
# The consent stays in the data folder: the next run needs no option.
expect_played("the run after" ${battle})
