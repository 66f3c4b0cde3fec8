# A library compiles as a few large files, each of which includes some
# sixteen of its files (a unity build): Qt's headers are then read and their
# inline code compiled once per batch instead of once per file, which more
# than halves the time a fresh build takes. Code in an anonymous namespace
# must therefore have a name that no other file of its folder uses.
set(KALVOR_UNITY_BATCH 16)

# Two static libraries per subsystem folder: `name` holds the logic, every
# .cpp of the folder and of its subfolders at any depth except ui/, and links
# no widgets; `name_ui` holds the screens of its ui/ folder and links `name`,
# Qt Widgets and the screen libraries of UI_DEPENDS. Adding a file needs no
# CMake edit.
function(kalvor_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;UI_DEPENDS;RESOURCES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources INCLUDE REGEX "\\.cpp$|\\.h$")
  set(ui_sources ${sources})
  list(FILTER ui_sources INCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/ui/")
  list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/ui/")
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(NOT cpp)
    # A subsystem whose folder has no logic code yet.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
  else()
    add_library(${name} STATIC ${sources} ${ARG_RESOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KALVOR_UNITY_BATCH})
  endif()
  if(ui_sources)
    add_library(${name}_ui STATIC ${ui_sources})
    target_link_libraries(${name}_ui PUBLIC ${name} ${ARG_UI_DEPENDS} Qt6::Widgets)
    set_target_properties(${name}_ui PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KALVOR_UNITY_BATCH})
  endif()
endfunction()

# Precompiled Qt headers for the test programs: each test program is one file
# that includes QtTest and most of QtWidgets, and reading those headers was
# most of its compile time. Every test program is compiled with
# the same Qt modules, so that one set serves them all; Qt Test's macros that
# name a test's own folders are left undefined for the same reason (the tests
# find their data through test::SourcePath).
#
# The test programs' own code is compiled unoptimised with full debug
# information: it only drives the libraries, which keep the build's
# optimisation, and -O0 takes a third off its compile time (half for a large
# screen test); a failing test can be followed in a debugger line by
# line. kalvor_testsupport uses the same options.
set(KALVOR_TEST_COMPILE_OPTIONS -O0 -g CACHE STRING "Compile options of the test programs' own code, after the build type's")
function(kalvor_test_flags target)
  target_link_libraries(${target} PRIVATE Qt6::Test Qt6::Widgets Qt6::PrintSupport)
  target_compile_options(${target} PRIVATE ${KALVOR_TEST_COMPILE_OPTIONS} -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
endfunction()
option(KALVOR_PCH "Precompile Qt's headers for the test programs" ON)
set(KALVOR_PCH_DIR ${CMAKE_CURRENT_LIST_DIR}/pch)
if(KALVOR_PCH)
  add_executable(kalvor_pch_tests ${KALVOR_PCH_DIR}/producer_main.cpp)
  # It has nothing for moc: no moc step, no file of moc's output to compile.
  set_target_properties(kalvor_pch_tests PROPERTIES EXCLUDE_FROM_ALL ON AUTOMOC OFF)
  kalvor_test_flags(kalvor_pch_tests)
  target_precompile_headers(kalvor_pch_tests PRIVATE ${KALVOR_PCH_DIR}/tests.h)
endif()

# Every tests/<folder>/tst_*.cpp is one Qt Test executable under CTest.
# A folder split into subfolders names its tests after the folder above them
# with GROUP (tests/orders/model: GROUP orders): the targets stay
# <group>_tst_<name>, the tests <group>/tst_<name> under the label <group>,
# and the subfolder adds a label <group>_<subfolder>.
function(kalvor_tests)
  cmake_parse_arguments(ARG "" "GROUP" "LIBS;LABELS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(ARG_GROUP)
    list(APPEND ARG_LABELS ${ARG_GROUP}_${folder})
    set(folder ${ARG_GROUP})
  endif()
  foreach(src ${tests})
    get_filename_component(base ${src} NAME_WE)
    set(target ${folder}_${base})
    add_executable(${target} ${src})
    target_link_libraries(${target} PRIVATE kalvor_testsupport ${ARG_LIBS})
    kalvor_test_flags(${target})
    if(KALVOR_PCH)
      target_precompile_headers(${target} REUSE_FROM kalvor_pch_tests)
      # The file of moc's output that a test includes itself is empty here;
      # loading the precompiled headers into it would cost a second for
      # nothing.
      set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
                                  TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
    add_test(NAME ${folder}/${base} COMMAND ${target})
    set_tests_properties(${folder}/${base} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KALVOR_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
      LABELS "${folder};${ARG_LABELS}" TIMEOUT 600)
    if(KALVOR_SANITIZE)
      set_property(TEST ${folder}/${base} APPEND PROPERTY ENVIRONMENT ${KALVOR_SANITIZE_TEST_ENV})
    endif()
  endforeach()
endfunction()
