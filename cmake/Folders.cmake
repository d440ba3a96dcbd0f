# Sources of a folder tree: every .cpp below the given folders, picked up again when files are
# added or removed.
function(crateloft_sources out_var)
    set(all)
    foreach(folder IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
        list(APPEND all ${found})
    endforeach()
    set(${out_var} ${all} PARENT_SCOPE)
endfunction()

# One test executable per top-level source folder, labelled with the folder's name. CTest runs it
# in CRATELOFT_TEST_SHARDS processes, each running every n-th test (a sanitizer build spends most
# of a second starting a process, more than most tests take); with EACH_TEST, one process per
# test, started before the shards (the long whole-game runs).
set(CRATELOFT_TEST_SHARDS 8 CACHE STRING "Processes CTest runs each test executable in")
include(GoogleTest)
function(crateloft_test_suite label)
    cmake_parse_arguments(SUITE "EACH_TEST" "" "LIBS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    add_executable(${label}_tests ${sources})
    target_link_libraries(${label}_tests PRIVATE ${SUITE_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${label}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    if(SUITE_EACH_TEST)
        gtest_discover_tests(${label}_tests
            DISCOVERY_MODE PRE_TEST
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            PROPERTIES LABELS ${label} COST 100)
        return()
    endif()
    math(EXPR last "${CRATELOFT_TEST_SHARDS} - 1")
    foreach(shard RANGE ${last})
        set(name "${label}_tests.${shard}")
        add_test(NAME ${name} COMMAND ${label}_tests --gtest_brief=1
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
        set_tests_properties(${name} PROPERTIES LABELS ${label} COST 10
            ENVIRONMENT "GTEST_TOTAL_SHARDS=${CRATELOFT_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}")
    endforeach()
endfunction()
