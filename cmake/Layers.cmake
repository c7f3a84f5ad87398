# Each layer of the house is a static library built twice: optimised for the product, and with the
# run-time checks for the test programs, which link the "_checked" twin of every layer they use.

# Checked builds stay at -O1: quick to build and still inlined enough for the checks to be cheap.
set(ZELK_CHECK_FLAGS -O1 -D_GLIBCXX_ASSERTIONS -fsanitize=undefined -fsanitize-undefined-trap-on-error
    -fstack-protector-strong)

# zelk_layer(NAME [SOURCES ...] [DEPS layer ...] [SYSTEM lib ...])
# A layer without sources is an interface library of headers only.
function(zelk_layer name)
    cmake_parse_arguments(L "" "" "SOURCES;DEPS;SYSTEM" ${ARGN})
    foreach(variant "" "_checked")
        set(target ${name}${variant})
        list(TRANSFORM L_DEPS APPEND "${variant}" OUTPUT_VARIABLE deps)
        if(L_SOURCES)
            add_library(${target} STATIC ${L_SOURCES})
            target_link_libraries(${target} PUBLIC zelk_options ${deps} ${L_SYSTEM})
            if(variant)
                target_compile_options(${target} PRIVATE ${ZELK_CHECK_FLAGS})
                target_link_libraries(${target} PUBLIC ssp)
            endif()
        else()
            add_library(${target} INTERFACE)
            target_link_libraries(${target} INTERFACE zelk_options ${deps} ${L_SYSTEM})
        endif()
    endforeach()
endfunction()

# zelk_module(NAME SUFFIX .dll|.cpl SOURCES ... [DEPS layer ...] [SYSTEM lib ...] [DEF file])
# A shipped library in bin/; only the exports that its .def file lists leave it.
function(zelk_module name)
    cmake_parse_arguments(M "" "SUFFIX;DEF" "SOURCES;DEPS;SYSTEM" ${ARGN})
    add_library(${name} SHARED ${M_SOURCES} ${M_DEF})
    set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ${M_SUFFIX})
    target_link_libraries(${name} PRIVATE zelk_options ${M_DEPS} ${M_SYSTEM})
    target_link_options(${name} PRIVATE -Wl,--no-undefined -Wl,--kill-at)
endfunction()

# zelk_test(NAME SOURCES ... [DEPS layer ...] [SYSTEM lib ...] [MANUAL])
# A GoogleTest program under the fixture; CTest runs each of its tests with a time limit. MANUAL leaves
# the CTest entries to the caller, for tests of a parameter table.
function(zelk_test name)
    cmake_parse_arguments(T "MANUAL" "" "SOURCES;DEPS;SYSTEM" ${ARGN})
    list(TRANSFORM T_DEPS APPEND "_checked" OUTPUT_VARIABLE deps)
    add_executable(${name} ${T_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests
                                             CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tools/wine-test.sh)
    target_compile_options(${name} PRIVATE ${ZELK_CHECK_FLAGS})
    target_link_libraries(${name} PRIVATE zelk_options test_support ${deps} ${T_SYSTEM} gmock ssp)
    if(NOT T_MANUAL)
        gtest_add_tests(TARGET ${name} TEST_LIST added)
        set_tests_properties(${added} PROPERTIES TIMEOUT 60)
    endif()
endfunction()
