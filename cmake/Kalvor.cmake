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
  endif()
  if(ui_sources)
    add_library(${name}_ui STATIC ${ui_sources})
    target_link_libraries(${name}_ui PUBLIC ${name} ${ARG_UI_DEPENDS} Qt6::Widgets)
  endif()
endfunction()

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
    target_link_libraries(${target} PRIVATE kalvor_testsupport ${ARG_LIBS} Qt6::Test)
    add_test(NAME ${folder}/${base} COMMAND ${target})
    set_tests_properties(${folder}/${base} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KALVOR_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
      LABELS "${folder};${ARG_LABELS}" TIMEOUT 600)
  endforeach()
endfunction()
