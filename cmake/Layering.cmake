# The order of the source folders: each folder's library may include the headers of, and link
# to, only the folders listed for it (and itself). The order is
#
#   native < framework < dx, controls < skin < game < game/audio, records < records/window
#          < game/window < app
#
# dx and controls stand side by side and use neither the other, as do game/audio and records.
# The reel game's logic (game) sits above the drawing libraries in the order because the main
# window that uses both lives in game/window, above the records it shows; game, game/audio and
# records are headless all the same: they include no window or drawing header, neither of the
# libraries below them nor of the framework (only its headers listed further down), so that
# their tests and benchmarks run without a window.
#
# Tests and benchmarks mirror src/ (tests/game/window tests src/game/window): a test folder
# follows the rules of its source folder. The includes of tests/support and of the folders
# outside the order (fuzz/, resources/) are not checked; what tests/support links is, in every
# program that links it.
#
# The check (cmake/CheckLayering.cmake) runs as the CTest entry "layering".

set(QUINTESSA_LAYERS
  native framework dx controls skin game game/audio records records/window game/window app)

set(QUINTESSA_LAYER_USES_native "")
set(QUINTESSA_LAYER_USES_framework native)
set(QUINTESSA_LAYER_USES_dx framework native)
set(QUINTESSA_LAYER_USES_controls framework native)
set(QUINTESSA_LAYER_USES_skin controls dx framework native)
set(QUINTESSA_LAYER_USES_game framework native)
set(QUINTESSA_LAYER_USES_game/audio game framework native)
set(QUINTESSA_LAYER_USES_records game framework native)
set(QUINTESSA_LAYER_USES_records/window records game skin controls dx framework native)
set(QUINTESSA_LAYER_USES_game/window
  records/window records game/audio game skin controls dx framework native)
set(QUINTESSA_LAYER_USES_app
  game/window records/window records game/audio game skin controls dx framework native)

# The headless folders, and the framework headers they may include: the object model, streams,
# texts, numbers, dates, files, the registry, threads and the HTTP client.
set(QUINTESSA_HEADLESS_LAYERS game game/audio records)
set(QUINTESSA_HEADLESS_FRAMEWORK_HEADERS
  classes.h color_value.h currency.h date_time.h exceptions.h filer.h form_text.h format.h
  guarded.h html_text.h http_client.h random.h record_io.h registry.h rounding.h scope_guards.h
  short_string.h streams.h threads.h)

# The library target of each folder.
set(QUINTESSA_LAYER_TARGET_native native)
set(QUINTESSA_LAYER_TARGET_framework framework)
set(QUINTESSA_LAYER_TARGET_dx dx)
set(QUINTESSA_LAYER_TARGET_controls controls)
set(QUINTESSA_LAYER_TARGET_skin skin)
set(QUINTESSA_LAYER_TARGET_game game)
set(QUINTESSA_LAYER_TARGET_game/audio game_audio)
set(QUINTESSA_LAYER_TARGET_records records)
set(QUINTESSA_LAYER_TARGET_records/window records_window)
set(QUINTESSA_LAYER_TARGET_game/window game_window)
set(QUINTESSA_LAYER_TARGET_app app)

# quintessa_layer_of(path out): the folder of the order that a path relative to src/, tests/ or
# bench/ lies in (the longest that holds it), or "" for none.
function(quintessa_layer_of path out)
  set(found "")
  foreach(layer ${QUINTESSA_LAYERS})
    string(LENGTH "${layer}/" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(head STREQUAL "${layer}/")
      string(LENGTH "${found}" foundLength)
      if(length GREATER foundLength)
        set(found ${layer})
      endif()
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# quintessa_write_link_lines(file): after every folder has been added, records the project
# targets each target of the tree links, one line per target:
# "<folder relative to the source tree>|<target>|<target>,<target>...". Interface libraries
# (the test support every test program links) are recorded with what they pass on, so that the
# check follows a library that reaches a program through them. The check reads it.
function(quintessa_write_link_lines file)
  set(lines "")
  set(dirs ${CMAKE_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${dir})
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "UTILITY")
        continue()
      elseif(type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(libs ${target} INTERFACE_LINK_LIBRARIES)
      else()
        get_target_property(libs ${target} LINK_LIBRARIES)
      endif()
      set(own "")
      foreach(lib ${libs})
        if(TARGET ${lib})
          get_target_property(imported ${lib} IMPORTED)
          if(NOT imported)
            list(APPEND own ${lib})
          endif()
        endif()
      endforeach()
      string(REPLACE ";" "," own "${own}")
      string(APPEND lines "${folder}|${target}|${own}\n")
    endforeach()
  endwhile()
  file(WRITE ${file} "${lines}")
endfunction()
