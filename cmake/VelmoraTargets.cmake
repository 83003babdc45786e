# velmora_library(NAME SOURCES ... DEPS ...): one static library per layer or module.
function(velmora_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} velmora_sanitizers PRIVATE velmora_warnings)
endfunction()

# velmora_test(NAME SOURCES ... DEPS ...): a GoogleTest executable, each case its own CTest line.
# Widgets tests run on Qt's offscreen platform, so no display is needed.
function(velmora_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} velmora_testsupport GTest::gtest GTest::gmock
                        velmora_sanitizers velmora_warnings)
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0"
    DISCOVERY_TIMEOUT 60)
endfunction()

# velmora_bench(NAME SOURCES ... DEPS ...): a Google Benchmark executable (not run by CTest).
function(velmora_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark velmora_warnings)
endfunction()

# velmora_subdirectories([GLOB] DIR ...): adds each folder that has a CMakeLists.txt; with GLOB,
# every such folder directly below DIR, so a new module joins the build by itself.
function(velmora_subdirectories)
  cmake_parse_arguments(ARG "GLOB" "" "" ${ARGN})
  set(dirs)
  foreach(dir IN LISTS ARG_UNPARSED_ARGUMENTS)
    if(ARG_GLOB)
      file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
      list(SORT children)
      list(APPEND dirs ${children})
    else()
      list(APPEND dirs ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
    endif()
  endforeach()
  foreach(dir IN LISTS dirs)
    if(EXISTS ${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
