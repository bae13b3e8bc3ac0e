# The stage export run as a script would: a shipped design written as a stage document,
# the statuses of an unknown id and of a file that cannot be written, and no data folder or
# save touched on the way.
set(work ${OUT}/export-stage)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
set(data ${work}/never-made)
set(export ${GAME} --headless --data-dir ${data} --export-stage)
set(failures "")

execute_process(COMMAND ${export} Area00Stage01 ${work}/Area00Stage01.json
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the export exited with \"${result}\":\n${out}\n${err}")
endif()
file(READ ${work}/Area00Stage01.json document)
string(FIND "${document}" "{\n\t\"Area00Stage01\":{\n\t\t\"SpawnMode\":\"Default\",\n" start)
string(FIND "${document}" "\t\t\t\t\t\"3,2\":{\n\t\t\t\t\t\t\"PowerUp\":{\n\t\t\t\t\t\t\t\"ID\":\"PowerUpExtraBall\"\n" powerUp)
if(NOT start EQUAL 0 OR powerUp LESS 0)
  set(failures "${failures}\nthe document is not in the stage layout:\n${document}")
endif()
if(EXISTS ${data})
  set(failures "${failures}\nthe export made the data folder ${data}")
endif()

# An unknown id, a design file that cannot be written or is no regular file: one line each,
# their own statuses.
# A FIFO is refused rather than opened, where its open would wait for a reader for ever.
execute_process(COMMAND mkfifo ${work}/fifo.json)
foreach(case "NoSuchStage;${work}/x.json;4;no stage design" "Area00Stage01;${work}/no/such/folder/x.json;6;cannot write"
             "Area00Stage01;${work}/fifo.json;6;not a regular file")
  list(GET case 0 id)
  list(GET case 1 file)
  list(GET case 2 status)
  list(GET case 3 words)
  execute_process(COMMAND ${export} ${id} ${file} RESULT_VARIABLE result ERROR_VARIABLE err TIMEOUT 60)
  if(NOT result EQUAL status OR NOT err MATCHES "brackenfall: --export-stage[^\n]*${words}[^\n]*\n$")
    set(failures "${failures}\n${id} ${file}: exited with \"${result}\" (expected ${status}): ${err}")
  endif()
endforeach()
if(EXISTS ${work}/x.json)
  set(failures "${failures}\nthe unknown id wrote a file")
endif()

# Options that could not run as asked.
foreach(args "--export-stage;Area00Stage01" "--headless;--export-stage;Area00Stage01;${work}/y.json;--battle;Area00Stage01"
             "--export-stage;Area00Stage01;${work}/y.json" "--headless;--export-stage;-x;${work}/y.json")
  execute_process(COMMAND ${GAME} ${args} RESULT_VARIABLE result ERROR_VARIABLE err TIMEOUT 30)
  if(NOT result EQUAL 64)
    set(failures "${failures}\n${args}: exited with \"${result}\": ${err}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
