file(REMOVE_RECURSE
  "/work/main/build-web/index.html"
  "/work/main/build-web/index.pdb"
  "CMakeFiles/kittypen.dir/main.cpp.o"
  "CMakeFiles/kittypen.dir/main.cpp.o.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/kittypen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
