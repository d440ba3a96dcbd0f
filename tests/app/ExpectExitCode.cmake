# Runs a program and checks its exit code.
# Arguments: -DPROGRAM=<program> -DEXPECTED=<code> -DARGUMENTS=<list of arguments>
execute_process(COMMAND "${PROGRAM}" ${ARGUMENTS}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL EXPECTED)
    message(FATAL_ERROR "expected exit code ${EXPECTED}, got ${result}:\n${errors}")
endif()
message(STATUS "exit code ${result}: ${errors}")
