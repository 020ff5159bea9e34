# Writes FOLDER/serviceWorker.js from TEMPLATE once a web page is built: the list of every file in
# FOLDER, and a version made from their contents, so that any change to any file is a new version.
# cmake -DFOLDER=... -DTEMPLATE=... -P writeServiceWorker.cmake
file(GLOB_RECURSE names LIST_DIRECTORIES false RELATIVE ${FOLDER} ${FOLDER}/*)
list(REMOVE_ITEM names serviceWorker.js)
list(SORT names)
set(contents "")
set(quoted "")
foreach(name IN LISTS names)
  file(SHA256 ${FOLDER}/${name} hash)
  string(APPEND contents "${name} ${hash}\n")
  list(APPEND quoted "'${name}'")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 version)
list(JOIN quoted ", " files)
configure_file(${TEMPLATE} ${FOLDER}/serviceWorker.js @ONLY)
