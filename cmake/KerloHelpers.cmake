# Shared build helpers. Sources are found by glob so that adding a file
# never means editing a list that several areas share.

# kerlo_glob_library(NAME DIR [NO_RECURSE] [ONLY regex...] [EXCLUDE regex...] [DEPS ...])
# A static library of every .cpp/.h/.qrc below DIR (recursively), or an
# interface library while DIR has no sources yet. ONLY keeps the files that
# match one of its expressions; EXCLUDE then drops those that match.
function(kerlo_glob_library name dir)
  cmake_parse_arguments(ARG "NO_RECURSE" "" "DEPS;EXCLUDE;ONLY" ${ARGN})
  if(ARG_NO_RECURSE)
    file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
  else()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
  endif()
  if(ARG_ONLY)
    set(kept)
    foreach(s IN LISTS srcs)
      foreach(only IN LISTS ARG_ONLY)
        if(s MATCHES "${only}")
          list(APPEND kept ${s})
          break()
        endif()
      endforeach()
    endforeach()
    set(srcs ${kept})
  endif()
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${ex}")
  endforeach()
  set(has_cpp FALSE)
  foreach(s IN LISTS srcs)
    if(s MATCHES "\\.cpp$")
      set(has_cpp TRUE)
    endif()
  endforeach()
  if(has_cpp)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE ${srcs})
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# kerlo_add_test(NAME SOURCES ... LIBS ... [TIMEOUT s] [LABELS ...])
# A Qt Test executable registered with CTest, run offscreen.
function(kerlo_add_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    KERLO_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KERLO_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  if(KERLO_SANITIZE)
    # The sanitizers slow everything down two to three times.
    math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * 3")
    # For the few checks a sanitizer makes meaningless (resident memory peaks).
    target_compile_definitions(${name} PRIVATE KERLO_SANITIZE=1)
  endif()
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false;${ARG_ENV}")
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()

# Adds every immediate subfolder of the current folder that has a CMakeLists.txt.
function(kerlo_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT children)
  foreach(child IN LISTS children)
    get_filename_component(d ${child} DIRECTORY)
    add_subdirectory(${d})
  endforeach()
endfunction()

# kerlo_add_screenshots(TARGET...)
# Programs that write screenshots (through tests/support/ScreenshotDevices.h) for scripts/screenshots:
# it builds the target "screenshot_programs" and runs each one listed in
# <build>/screenshot-programs.txt with KERLO_SCREENSHOT_DIR set to its folder.
function(kerlo_add_screenshots)
  set_property(GLOBAL APPEND PROPERTY KERLO_SCREENSHOT_PROGRAMS ${ARGN})
endfunction()

# Writes the list of kerlo_add_screenshots, once every folder has been added.
function(kerlo_write_screenshot_programs)
  get_property(programs GLOBAL PROPERTY KERLO_SCREENSHOT_PROGRAMS)
  set(lines)
  foreach(p IN LISTS programs)
    string(APPEND lines "$<TARGET_FILE:${p}>\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/screenshot-programs.txt CONTENT "${lines}")
  add_custom_target(screenshot_programs)
  if(programs)
    add_dependencies(screenshot_programs ${programs})
  endif()
endfunction()
