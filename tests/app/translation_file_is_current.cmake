# Runs lupdate over the texts headers into a copy of the translation file: the copy must come
# out unchanged (no text added, changed or dropped without the file), and the file must hold
# a finished translation for every text.
file(MAKE_DIRECTORY "${WORK_DIR}")
set(copy "${WORK_DIR}/vantrel_en.ts")
configure_file("${TS_FILE}" "${copy}" COPYONLY)
execute_process(COMMAND "${LUPDATE}" ${OPTIONS} ${HEADERS} -ts "${copy}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed: ${output}")
endif()
file(READ "${TS_FILE}" committed)
file(READ "${copy}" updated)
if(NOT committed STREQUAL updated)
    message(FATAL_ERROR "${TS_FILE} is out of date with the texts headers: run "
        "`cmake --build build --target update_translations` and translate what it adds.\n${output}")
endif()
foreach(mark "type=\"unfinished\"" "type=\"vanished\"" "type=\"obsolete\"")
    string(FIND "${committed}" "${mark}" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "${TS_FILE} holds a message of ${mark}")
    endif()
endforeach()
