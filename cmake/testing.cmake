# How the tests are registered with ctest. Every GoogleTest program runs
# through scripts/gtest-run, which passes a run only when its results file was
# written by the run, lists a test that ran and holds no failure, and the
# program's exit status is 0; and which ends a run past its deadline (with a
# screenshot under Wine). ctest's own TIMEOUT stands a little behind that
# deadline, as the last resort.
set(KS_GTEST_RUN ${PROJECT_SOURCE_DIR}/scripts/gtest-run)

# Deadlines in seconds, by how a program runs; a test may ask for its own.
set(KS_DEADLINE_host 60)
set(KS_DEADLINE_wine 90)
set(KS_DEADLINE_desktop 240)

# ks_add_gtest(TEST TARGET target [MODE host|wine|desktop] [FLAVOUR f] [DEADLINE s] [ARGS ...])
# One ctest entry for a GoogleTest program. MODE defaults to host natively and
# to wine in the Windows build; under Wine, FLAVOUR names the prefix that the
# run copies (win7 unless given: win7, vista, win10, winxp, win2k).
function(ks_add_gtest test)
  cmake_parse_arguments(A "" "TARGET;MODE;FLAVOUR;DEADLINE" "ARGS" ${ARGN})
  if(NOT A_MODE)
    if(WIN32)
      set(A_MODE wine)
    else()
      set(A_MODE host)
    endif()
  endif()
  if(NOT A_FLAVOUR)
    set(A_FLAVOUR win7)
  endif()
  if(NOT A_DEADLINE)
    set(A_DEADLINE ${KS_DEADLINE_${A_MODE}})
  endif()
  add_test(NAME ${test} COMMAND ${KS_GTEST_RUN} ${A_MODE} $<TARGET_FILE:${A_TARGET}> ${A_ARGS})
  set(env "KS_TEST_NAME=${test}" "KS_TEST_DEADLINE=${A_DEADLINE}" "KS_BUILD_DIR=${CMAKE_BINARY_DIR}"
      "KS_ARTIFACTS=${CMAKE_BINARY_DIR}/artifacts/${test}")
  if(NOT A_MODE STREQUAL host)
    list(APPEND env "KS_WINE_ROOT=${KS_WINE_ROOT}" "KS_WINE_BASE=${KS_WINE_ROOT}/${A_FLAVOUR}")
    set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED wine)
  endif()
  if(A_MODE STREQUAL desktop)
    list(APPEND env "KS_LAUNCHER=$<TARGET_FILE:ks_launch>")
    add_dependencies(${A_TARGET} ks_launch)
  endif()
  math(EXPR timeout "${A_DEADLINE} + 30")
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${timeout})
endfunction()

# ks_test(name SOURCES ... DEPS ... [LABELS ...] [DEADLINE s]): a GoogleTest
# program of the suites that need no desktop, natively or under Wine (win7).
function(ks_test name)
  cmake_parse_arguments(A "" "DEADLINE" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${KS_CHARSET_FLAGS})
  target_link_libraries(${name} PRIVATE ${A_DEPS} ks_gtest_main GTest::gtest)
  ks_add_gtest(${name} TARGET ${name} DEADLINE ${A_DEADLINE})
  if(A_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${A_LABELS}")
  endif()
endfunction()
