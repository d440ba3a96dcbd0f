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

# One test executable per top-level source folder, labelled with the folder's name.
include(GoogleTest)
function(crateloft_test_suite label)
    cmake_parse_arguments(SUITE "" "" "LIBS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    add_executable(${label}_tests ${sources})
    target_link_libraries(${label}_tests PRIVATE ${SUITE_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${label}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    gtest_discover_tests(${label}_tests
        DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        PROPERTIES LABELS ${label})
endfunction()
