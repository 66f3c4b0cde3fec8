# Two checked builds, each configured in a build folder of its own (see the
# Makefile's test-sanitize and fuzz):
#
# KALVOR_SANITIZE: every library, program and test compiled with
# AddressSanitizer and UndefinedBehaviorSanitizer. Any report ends the program
# with an error, so that the test that provoked it fails. Qt and the Firebird
# client and engine are not instrumented: leaks inside them are suppressed
# through sanitize/lsan.supp, nothing of our own code is.
#
# KALVOR_FUZZ (with clang): the same sanitizers plus libFuzzer's coverage, and
# the fuzz targets of fuzz/. Only the fuzz targets and the libraries they link
# are built there.
option(KALVOR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(KALVOR_FUZZ "Build the libFuzzer targets of fuzz/ (clang only)" OFF)

if(KALVOR_SANITIZE AND KALVOR_FUZZ)
  message(FATAL_ERROR "KALVOR_SANITIZE and KALVOR_FUZZ each need a build folder of their own")
endif()

# Lean code: a little optimisation keeps the instrumented tests quick, line
# tables are enough for the reports' stack traces.
set(KALVOR_CHECKED_FLAGS -O1 -g1 -fno-omit-frame-pointer -fno-sanitize-recover=all)

if(KALVOR_SANITIZE)
  # GCC's "undefined" leaves out float-to-integer conversions out of range,
  # which are undefined behaviour all the same.
  set(KALVOR_SANITIZE_FLAGS -fsanitize=address,undefined,float-cast-overflow)
  add_compile_options(${KALVOR_SANITIZE_FLAGS} ${KALVOR_CHECKED_FLAGS})
  add_link_options(${KALVOR_SANITIZE_FLAGS})
  # Every test runs with these (kalvor_tests); the programs a test starts
  # inherit them.
  set(KALVOR_SANITIZE_ASAN_OPTIONS "halt_on_error=1:check_initialization_order=1:detect_stack_use_after_return=1")
  set(KALVOR_SANITIZE_TEST_ENV
    "ASAN_OPTIONS=${KALVOR_SANITIZE_ASAN_OPTIONS}:detect_leaks=1"
    "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/sanitize/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
endif()

if(KALVOR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KALVOR_FUZZ needs clang (CMAKE_CXX_COMPILER=clang++-14)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined ${KALVOR_CHECKED_FLAGS})
  add_link_options(-fsanitize=address,undefined)
endif()

# Tests whose started program ends with LeakSanitizer's own tracer crashing
# ("Tracer caught signal 11", "LeakSanitizer has encountered a fatal error")
# while it stops the program's threads for the leak check at exit: that
# check is left out for them, the address and undefined behaviour checks
# stay. Called in the tests' folder.
function(kalvor_sanitize_without_leak_check)
  if(KALVOR_SANITIZE)
    foreach(test ${ARGN})
      set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
                   "ASAN_OPTIONS=${KALVOR_SANITIZE_ASAN_OPTIONS}:detect_leaks=0")
    endforeach()
  endif()
endfunction()
