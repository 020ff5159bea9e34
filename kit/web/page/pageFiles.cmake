# The page's own files beside each web page: its scripts, manifest and icons, and last the service
# worker that keeps them all, written from the folder as the build leaves it.

# Copies the page's files into `output` once `target` is built, then writes its service worker
# (`target`_page, built by default). Whatever else adds files to `output` must come before it.
function(kittypen_page_files target output)
  set(folder ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  set(files gameButtons.js gameNotice.js gamePointer.js kitty-192.png kitty-512.png
            manifest.webmanifest offline.js pageFit.js)
  list(TRANSFORM files PREPEND ${folder}/)
  add_custom_target(${target}_page ALL
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${files} ${output}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${output} -DTEMPLATE=${folder}/serviceWorker.js
            -P ${folder}/writeServiceWorker.cmake
    VERBATIM)
  add_dependencies(${target}_page ${target})
endfunction()
