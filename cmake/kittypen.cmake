# The project's build settings and the functions its folders share, in one place. The settings of
# each kind of build (run, test, bench, the sanitizers, fuzz, web) are the presets in
# CMakePresets.json.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

option(KITTYPEN_WERROR "Treat compiler warnings as errors" OFF)
option(KITTYPEN_BENCHMARKS "Build the benchmarks and the floor program they compare against" OFF)
option(KITTYPEN_FUZZ "Build the loaders' libFuzzer harnesses (clang)" OFF)

add_compile_options(-Wall -Wextra -Wpedantic)
if(KITTYPEN_WERROR)
  add_compile_options(-Werror)
endif()

# Places the decoder beside a program that loads pictures, where ofLoadPixels looks for it.
function(kittypen_place_picture_decoder target)
  add_dependencies(${target} kittypen-decoder)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:kittypen-decoder>
            $<TARGET_FILE_DIR:${target}>/kittypen-decoder
    VERBATIM)
endfunction()

# One test program per source folder. DISPLAY: every test of the program gets a private Xvfb.
# Sound goes to OpenAL Soft's silent null device unless a test says otherwise. ENVIRONMENT entries
# come after (and so override) the usual ones; PREFIX, FIXTURES and RESOURCE_LOCK go to every test.
function(kittypen_add_tests target)
  cmake_parse_arguments(ARG "DISPLAY" "PREFIX;RESOURCE_LOCK" "SOURCES;LIBRARIES;ENVIRONMENT;FIXTURES"
                        ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gmock GTest::gtest_main)
  kittypen_place_picture_decoder(${target})
  if(ARG_DISPLAY)
    set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/support/with-xvfb.sh)
  endif()
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    TEST_PREFIX "${ARG_PREFIX}"
    DISCOVERY_TIMEOUT 30)
  # gtest_discover_tests splits a list-valued property into separate words, so the environment is
  # set from a file that CTest reads after the discovered test list.
  set(environment "ALSOFT_DRIVERS=null;KITTYPEN_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  list(APPEND environment "KITTYPEN_BINARY=$<TARGET_FILE:kittypen>" ${ARG_ENVIRONMENT})
  set(properties "ENVIRONMENT \"${environment}\"")
  if(ARG_FIXTURES)
    string(APPEND properties " FIXTURES_REQUIRED \"${ARG_FIXTURES}\"")
  endif()
  if(ARG_RESOURCE_LOCK)
    string(APPEND properties " RESOURCE_LOCK ${ARG_RESOURCE_LOCK}")
  endif()
  set(environment_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
  file(GENERATE OUTPUT ${environment_file} CONTENT "if(${target}_TESTS)
  set_tests_properties(\${${target}_TESTS} PROPERTIES ${properties})
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment_file})
endfunction()

# Makes `target` a web page: `output`/index.html beside its script and module, and `data` copied
# to `output`/data, where the page fetches the files that `data` holds now.
function(kittypen_web_page target data output)
  file(GLOB data_paths CONFIGURE_DEPENDS ${data}/*)
  set(names "")
  foreach(path IN LISTS data_paths)
    get_filename_component(name ${path} NAME)
    list(APPEND names "'${name}'")
  endforeach()
  list(JOIN names ", " names)
  set(list_script ${CMAKE_CURRENT_BINARY_DIR}/${target}-data-files.js)
  file(CONFIGURE OUTPUT ${list_script} CONTENT "Module['dataFiles'] = [${names}];\n")
  target_link_options(${target} PRIVATE "SHELL:--pre-js ${list_script}")
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${output} LINK_DEPENDS ${list_script})
  add_custom_target(${target}_data
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${output}/data
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${data} ${output}/data)
  add_dependencies(${target} ${target}_data)
  # The page's own files and the service worker, which lists everything in `output`
  # (kit/web/page/pageFiles.cmake).
  kittypen_page_files(${target} ${output})
endfunction()
