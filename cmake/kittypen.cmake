# The project's build settings and the functions its folders share, in one place. The settings of
# each kind of build (run, test, bench, the sanitizers, fuzz, web) are the presets in
# CMakePresets.json.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# emscripten's link and the web page's minifier run Node scripts that need Debian's Node modules.
if(EMSCRIPTEN)
  set(KITTYPEN_NODE_ENVIRONMENT ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
  set(CMAKE_CXX_LINKER_LAUNCHER ${KITTYPEN_NODE_ENVIRONMENT})
endif()

option(KITTYPEN_WERROR "Treat compiler warnings as errors" OFF)
option(KITTYPEN_BENCHMARKS "Build the benchmarks and the floor program they compare against" OFF)
option(KITTYPEN_FUZZ "Build the loaders' libFuzzer harnesses (clang)" OFF)

add_compile_options(-Wall -Wextra -Wpedantic)
if(KITTYPEN_WERROR)
  add_compile_options(-Werror)
endif()

# Places the decoder beside a program that loads pictures, where ofLoadPixels looks for it. The
# programs of one folder share one link, made by one target: links made by each program's own
# build step would race one another in a parallel build.
function(kittypen_place_picture_decoder target)
  get_target_property(folder ${target} RUNTIME_OUTPUT_DIRECTORY)
  if(NOT folder)
    get_target_property(folder ${target} BINARY_DIR)
  endif()
  string(MAKE_C_IDENTIFIER "${folder}" folder_id)
  set(placement decoder_beside_${folder_id})
  if(NOT TARGET ${placement})
    add_custom_command(OUTPUT ${folder}/kittypen-decoder
      COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:kittypen-decoder>
              ${folder}/kittypen-decoder
      DEPENDS kittypen-decoder
      VERBATIM)
    add_custom_target(${placement} DEPENDS ${folder}/kittypen-decoder)
  endif()
  add_dependencies(${target} ${placement})
endfunction()

# Test code is built for compile time: it runs once per test, while the game and the kit it drives
# keep the build's optimisation. Most of its compile time was GoogleTest's headers, which
# test_support precompiles once for every test program.
function(kittypen_build_for_compile_time target)
  target_compile_options(${target} PRIVATE -O0)
endfunction()

# One test program per source folder. DISPLAY: every test of the program gets a private Xvfb. The
# other arguments are those of kittypen_register_tests.
function(kittypen_add_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "DISPLAY" "PREFIX;RESOURCE_LOCK;COST"
                        "SOURCES;LIBRARIES;ENVIRONMENT;FIXTURES")
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gmock GTest::gtest_main)
  kittypen_build_for_compile_time(${target})
  target_precompile_headers(${target} REUSE_FROM test_support)
  kittypen_place_picture_decoder(${target})
  if(ARG_DISPLAY)
    set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/support/with-xvfb.sh)
  endif()
  kittypen_register_tests(${target} PREFIX "${ARG_PREFIX}" RESOURCE_LOCK "${ARG_RESOURCE_LOCK}"
                          COST "${ARG_COST}" ENVIRONMENT ${ARG_ENVIRONMENT} FIXTURES ${ARG_FIXTURES})
endfunction()

# Registers each test of the program `target` with CTest, from this folder: a program's tests can
# be registered again elsewhere, under another PREFIX and with other settings (the same tests run
# against another build of the game). Sound goes to OpenAL Soft's silent null device unless a
# test says otherwise. ENVIRONMENT entries come after (and so override) the usual ones; PREFIX,
# FIXTURES, RESOURCE_LOCK and COST (a test of higher cost starts first) go to every test. FILTER, a
# GoogleTest filter, registers only the tests it chooses: those that mean something on that build.
function(kittypen_register_tests target)
  cmake_parse_arguments(ARG "" "PREFIX;RESOURCE_LOCK;COST;FILTER" "ENVIRONMENT;FIXTURES" ${ARGN})
  # Tests found after the build, or, for a program of another folder, when CTest starts.
  get_target_property(program_folder ${target} BINARY_DIR)
  if(program_folder STREQUAL CMAKE_CURRENT_BINARY_DIR)
    set(discovery POST_BUILD)
  else()
    set(discovery PRE_TEST)
  endif()
  string(MAKE_C_IDENTIFIER "${target}_${ARG_PREFIX}tests" test_list)
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    TEST_PREFIX "${ARG_PREFIX}"
    TEST_LIST ${test_list}
    TEST_FILTER "${ARG_FILTER}"
    DISCOVERY_MODE ${discovery}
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
  if(ARG_COST)
    string(APPEND properties " COST ${ARG_COST}")
  endif()
  set(environment_file ${CMAKE_CURRENT_BINARY_DIR}/${test_list}_environment.cmake)
  file(GENERATE OUTPUT ${environment_file} CONTENT "if(${test_list})
  set_tests_properties(\${${test_list}} PROPERTIES ${properties})
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment_file})
endfunction()

# Makes `target` a web page: `output`/index.html beside its script and module, and `data` copied
# to `output`/data, where the page fetches the files that `data` holds now. The page's target is
# `target`_page.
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
  # Linked beside the build, and brought to `output` with the page's own files.
  set(linked ${CMAKE_CURRENT_BINARY_DIR}/${target}-linked)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${linked} LINK_DEPENDS ${list_script})
  add_custom_target(${target}_data
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${output}/data
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${data} ${output}/data)
  add_dependencies(${target} ${target}_data)
  # The page's own files and the service worker, which lists everything in `output`
  # (kit/web/page/pageFiles.cmake).
  kittypen_page_files(${target} ${output} LINKED ${linked})
endfunction()

# A build of another platform that a suite's tests play, made as the first test of that suite
# (the fixture `fixture`, which they require), so that only a run choosing the suite pays for it:
# the preset `preset` configured into `folder` with this build's warnings setting and the extra
# cache settings `ARGN`, then built with every core.
function(kittypen_suite_build name fixture preset folder)
  add_test(NAME ${name}
    COMMAND ${PROJECT_SOURCE_DIR}/tests/support/build-preset.sh ${PROJECT_SOURCE_DIR} ${preset}
            ${folder} -DKITTYPEN_WERROR=${KITTYPEN_WERROR} ${ARGN})
  # Started first: the suite waits on it.
  set_tests_properties(${name} PROPERTIES FIXTURES_SETUP ${fixture} TIMEOUT 1800 COST 20000)
endfunction()

# Every test belongs to one suite, its CTest label, chosen by the folder under tests/ that
# registers it: web/, windows/ and package/ are suites of their own, every other folder is `fast`.
# So a test added anywhere gets its label without anyone giving it. CTest gives a folder's label to
# the tests that run in its build folder: a test given another WORKING_DIRECTORY, and those that
# tests/CMakeLists.txt registers itself, name their suite (LABELS); the test `suites` fails on a
# test with no suite or with two.
function(kittypen_label_suites tests_folder)
  get_property(folders DIRECTORY ${tests_folder} PROPERTY SUBDIRECTORIES)
  foreach(folder IN LISTS folders)
    cmake_path(GET folder FILENAME name)
    if(name MATCHES "^(web|windows|package)$")
      kittypen_label_folder(${folder} ${name})
    else()
      kittypen_label_folder(${folder} fast)
    endif()
  endforeach()
endfunction()

function(kittypen_label_folder folder suite)
  set_property(DIRECTORY ${folder} PROPERTY LABELS ${suite})
  get_property(folders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS folders)
    kittypen_label_folder(${subfolder} ${suite})
  endforeach()
endfunction()
