# Helpers shared by every folder's CMakeLists.

# quintessa_library(name SOURCES... [LIBS ...])
#   One static library per source folder; its headers are included as "folder/file.h".
function(quintessa_library name)
  cmake_parse_arguments(Q "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${Q_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  if(Q_LIBS)
    target_link_libraries(${name} PUBLIC ${Q_LIBS})
  endif()
endfunction()

# quintessa_test(name SOURCES... [LIBS ...] [TIMEOUT seconds] [FOCUS_TESTS] [EXCLUDE patterns...]
#                [SHARDS n])
#   One GoogleTest executable per test folder, registered as a single CTest test (or a few, see
#   SHARDS): a Wine
#   process costs seconds to start, so the tests of a folder share one.
#   FOCUS_TESTS: the program has suites named "...Focus" whose tests need the keyboard focus
#   or the active window, or "...OnScreen" whose tests draw on the screen itself and read it
#   back. The other test programs share their lane's X display, where another program's new
#   window takes the activation or covers the screen at any moment, so those suites run in a
#   second entry, "<name>_focus", on a display of their own (see below).
#   EXCLUDE: test patterns (GoogleTest's) that this entry leaves out, because another entry runs
#   them under other conditions.
#   SHARDS n: the main entry's tests are dealt out (GoogleTest's sharding) over n entries,
#   "<name>_1" .. "<name>_n", that CTest runs side by side: a window test spends much of its
#   time waiting for the window server and the X server, and one long program would otherwise
#   finish the run alone.
#   COST n: the order in which CTest starts the entries, the highest first (a cost the project
#   sets is used before CTest's own timings). About the seconds an entry runs on two cores;
#   sharded entries default to 100, ahead of everything but the focus entries and the programs
#   that mostly wait.
#
# Every Wine test program runs in a lane (a CTest resource, "lane", which the test script
# describes in the resource file it hands to CTest, one lane per processor or group of
# processors, each with a few slots): through in_lane.sh it runs on its lane's processors, X
# server and Wine prefix and server. The focus entries run through it too, on the display the
# test script keeps for them (an X server, Wine prefix and Wine server of their own, held to no
# processor), one at a time ("focus_display", one slot), beside everything else.
set(QUINTESSA_IN_LANE bash ${CMAKE_SOURCE_DIR}/tests/support/in_lane.sh)

# quintessa_lane_test(entry [FOCUS]): the entry is a Wine program; it takes a lane slot (with
# FOCUS: the focus display instead).
function(quintessa_lane_test entry)
  cmake_parse_arguments(Q "FOCUS" "" "" ${ARGN})
  if(Q_FOCUS)
    # Their chain is long for its CPU time (they wait on the focus and the pointer): started
    # first, it runs beside the rest instead of after it.
    set_tests_properties(${entry} PROPERTIES RESOURCE_GROUPS "focus_display:1" COST 1000)
  else()
    set_tests_properties(${entry} PROPERTIES RESOURCE_GROUPS "lane:1")
  endif()
endfunction()

function(quintessa_test name)
  cmake_parse_arguments(Q "FOCUS_TESTS" "TIMEOUT;SHARDS;COST" "SOURCES;LIBS;EXCLUDE" ${ARGN})
  # The entry point is compiled into each program: winebuild works out a program's Win32
  # imports from its objects, and would miss those of a main() pulled from an archive.
  add_executable(${name} ${Q_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp)
  target_link_libraries(${name} PRIVATE test_support ${Q_LIBS})
  # The entry point gives a program whose folder may use the framework a registry of its own
  # and a fixed seed; the native folder comes before the framework and its programs link none
  # of it.
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  quintessa_layer_of("${folder}/" layer)
  if(layer STREQUAL "framework" OR "framework" IN_LIST QUINTESSA_LAYER_USES_${layer})
    target_link_libraries(${name} PRIVATE framework)
    target_compile_definitions(${name} PRIVATE QUINTESSA_TEST_FRAMEWORK)
  endif()
  if(NOT Q_TIMEOUT)
    set(Q_TIMEOUT 300)
  endif()
  set(left_out ${Q_EXCLUDE})
  if(Q_FOCUS_TESTS)
    list(APPEND left_out "*Focus.*" "*OnScreen.*")
  endif()
  set(filter "")
  if(left_out)
    list(JOIN left_out ":" joined)
    set(filter "--gtest_filter=-${joined}")
  endif()
  if(Q_SHARDS AND Q_SHARDS GREATER 1)
    foreach(shard RANGE 1 ${Q_SHARDS})
      math(EXPR index "${shard} - 1")
      add_test(NAME ${name}_${shard}
               COMMAND ${QUINTESSA_IN_LANE} --entry ${name}_${shard} ${CMAKE_CURRENT_BINARY_DIR}/${name}.exe
                       --gtest_color=no ${filter})
      # Sharded programs are the long ones: started before the short ones, they do not finish
      # the run alone.
      if(NOT Q_COST)
        set(Q_COST 100)
      endif()
      set_tests_properties(${name}_${shard} PROPERTIES TIMEOUT ${Q_TIMEOUT} COST ${Q_COST}
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${Q_SHARDS};GTEST_SHARD_INDEX=${index}")
      quintessa_lane_test(${name}_${shard})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${QUINTESSA_IN_LANE} --entry ${name} ${CMAKE_CURRENT_BINARY_DIR}/${name}.exe
                                 --gtest_color=no ${filter})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${Q_TIMEOUT})
    if(Q_COST)
      set_tests_properties(${name} PROPERTIES COST ${Q_COST})
    endif()
    quintessa_lane_test(${name})
  endif()
  if(Q_FOCUS_TESTS)
    set(focus_filter "--gtest_filter=*Focus.*:*OnScreen.*")
    if(Q_EXCLUDE)
      list(JOIN Q_EXCLUDE ":" excluded)
      set(focus_filter "${focus_filter}-${excluded}")
    endif()
    add_test(NAME ${name}_focus
             COMMAND ${QUINTESSA_IN_LANE} --entry ${name}_focus ${CMAKE_CURRENT_BINARY_DIR}/${name}.exe
                     --gtest_color=no ${focus_filter})
    set_tests_properties(${name}_focus PROPERTIES TIMEOUT ${Q_TIMEOUT})
    quintessa_lane_test(${name}_focus FOCUS)
  endif()
endfunction()

# quintessa_resources(target rcfile)
#   Compiles a resource script with Wine's resource compiler and links it into the target.
#   The files the script names (in double quotes, found beside it or under resources/) are
#   dependencies too, so that a changed picture, sound or skin is compiled in again.
function(quintessa_resources target rcfile)
  get_filename_component(base ${rcfile} NAME_WE)
  set(res ${CMAKE_CURRENT_BINARY_DIR}/${base}.res)
  get_filename_component(rcdir ${rcfile} DIRECTORY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${rcfile})
  file(STRINGS ${rcfile} named REGEX "^[^/].*\"[^\"]+\"")
  set(parts)
  foreach(line IN LISTS named)
    string(REGEX MATCH "\"([^\"]+)\"" quoted "${line}")
    foreach(dir ${rcdir} ${CMAKE_SOURCE_DIR}/resources)
      if(EXISTS ${dir}/${CMAKE_MATCH_1})
        list(APPEND parts ${dir}/${CMAKE_MATCH_1})
        break()
      endif()
    endforeach()
  endforeach()
  add_custom_command(OUTPUT ${res}
    COMMAND ${WRC} -I${rcdir} -I${CMAKE_SOURCE_DIR}/resources -o ${res} ${rcfile}
    DEPENDS ${rcfile} ${parts} ${ARGN}
    COMMENT "Compiling resources ${base}.rc")
  add_custom_target(${target}_res DEPENDS ${res})
  add_dependencies(${target} ${target}_res)
  target_link_options(${target} PRIVATE ${res})
  # A link option is not a dependency: without this a recompiled script is not linked in again.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${res})
endfunction()
