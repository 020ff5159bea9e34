# Makes the page of a spoiled-data case from the game's page: the same page, scripts and module,
# with the case's data folder and the page's list of data files written for it.
# cmake -DPAGE=<the game's page> -DDATA=<the case's data> -DOUTPUT=<the case's page> -P copyPage.cmake
file(REMOVE_RECURSE ${OUTPUT})
file(COPY ${PAGE}/index.wasm DESTINATION ${OUTPUT})
file(COPY ${DATA}/ DESTINATION ${OUTPUT}/data)

file(GLOB names LIST_DIRECTORIES false RELATIVE ${DATA} ${DATA}/*)
list(SORT names)
list(TRANSFORM names REPLACE "(.+)" "\"\\1\"")
list(JOIN names "," names)
file(READ ${PAGE}/index.html page)
# As the game's script was made small.
set(list_pattern "Module\\.dataFiles=\\[[^]]*\\]")
string(REGEX MATCHALL "${list_pattern}" lists "${page}")
list(LENGTH lists count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${PAGE}/index.html holds ${count} lists of data files, not one")
endif()
string(REGEX REPLACE "${list_pattern}" "Module.dataFiles=[${names}]" page "${page}")
file(WRITE ${OUTPUT}/index.html "${page}")
