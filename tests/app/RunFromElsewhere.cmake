# Plays the headless boot of the build's program and of a copy installed with `cmake --install`,
# each started from a fresh folder outside the source and build trees.
# Arguments: -DPROGRAM=<the build's program> -DBUILD_DIR=<the build folder>
string(RANDOM LENGTH 10 name)
set(work "/tmp/crateloft-run-${name}")
file(MAKE_DIRECTORY "${work}/elsewhere")

function(play program label)
    execute_process(COMMAND "${program}" --headless --frames 30 --frame-dt 0.02
                            --data-dir "${work}/data-${label}"
                    WORKING_DIRECTORY "${work}/elsewhere"
                    RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
    if(NOT result EQUAL 0 OR errors MATCHES "\\[error\\]")
        file(REMOVE_RECURSE "${work}")
        message(FATAL_ERROR "the ${label} program failed (${result}):\n${errors}")
    endif()
endfunction()

play("${PROGRAM}" build)
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${work}/prefix"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    file(REMOVE_RECURSE "${work}")
    message(FATAL_ERROR "cmake --install failed")
endif()
play("${work}/prefix/bin/crateloft" installed)
file(REMOVE_RECURSE "${work}")
