# The page's own files beside each web page: its scripts (inside the page), manifest and icons, and
# last the service worker that keeps them all, written from the folder as the build leaves it.

# Brings the page's files into `output` once `target` is built: with LINKED, the page that the link
# left there, with its scripts and the game's made small and put inside it, and the game's module;
# the manifest and icons; then writes its service worker (`target`_page, built by default).
# Whatever else adds files to `output` must come before it.
function(kittypen_page_files target output)
  cmake_parse_arguments(ARG "" "LINKED" "" ${ARGN})
  set(folder ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  set(files kitty-192.png kitty-512.png manifest.webmanifest)
  list(TRANSFORM files PREPEND ${folder}/)
  set(make_page ${CMAKE_COMMAND} -E true)
  if(ARG_LINKED)
    set(scripts gameButtons.js gameNotice.js gamePointer.js gameText.js offline.js pageFit.js)
    list(TRANSFORM scripts PREPEND ${folder}/)
    kittypen_minify_command(make_page --page ${ARG_LINKED}/index.html ${output}
                            ${scripts} ${ARG_LINKED}/index.js)
    list(APPEND files ${ARG_LINKED}/index.wasm)
  endif()
  kittypen_minify_command(minify_service_worker ${output}/serviceWorker.js)
  add_custom_target(${target}_page ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output}
    COMMAND ${make_page}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${files} ${output}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${output} -DTEMPLATE=${folder}/serviceWorker.js
            -P ${folder}/writeServiceWorker.cmake
    COMMAND ${minify_service_worker}
    VERBATIM)
  add_dependencies(${target}_page ${target})
endfunction()

# The command that makes scripts small (minifyScripts.cjs, on Debian's terser), in `variable`.
function(kittypen_minify_command variable)
  find_program(KITTYPEN_NODE node REQUIRED)
  set(${variable} ${KITTYPEN_NODE_ENVIRONMENT} ${KITTYPEN_NODE}
      ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/minifyScripts.cjs ${ARGN} PARENT_SCOPE)
endfunction()
