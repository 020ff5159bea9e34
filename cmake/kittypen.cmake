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
# Sound goes to OpenAL Soft's silent null device unless a test says otherwise.
function(kittypen_add_tests target)
  cmake_parse_arguments(ARG "DISPLAY" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gmock GTest::gtest_main)
  kittypen_place_picture_decoder(${target})
  if(ARG_DISPLAY)
    set_target_properties(${target} PROPERTIES
      CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/support/with-xvfb.sh)
  endif()
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 30)
  # gtest_discover_tests splits a list-valued property into separate words, so the environment is
  # set from a file that CTest reads after the discovered test list.
  set(environment_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
  file(GENERATE OUTPUT ${environment_file} CONTENT "if(${target}_TESTS)
  set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT \"ALSOFT_DRIVERS=null;KITTYPEN_SOURCE_DIR=${PROJECT_SOURCE_DIR};KITTYPEN_BINARY=$<TARGET_FILE:kittypen>\")
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment_file})
endfunction()

# Makes `target` a web page: `output`/index.html beside its script, module and `data` packed as
# the game's data/ folder.
function(kittypen_web_page target data output)
  file(GLOB data_files CONFIGURE_DEPENDS ${data}/*)
  target_link_options(${target} PRIVATE "SHELL:--preload-file ${data}@/data")
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${output}
    LINK_DEPENDS "${data_files}")
endfunction()
