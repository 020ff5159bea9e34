file(REMOVE_RECURSE
  "CMakeFiles/kitty.dir/kitty/particle.cpp.o"
  "CMakeFiles/kitty.dir/kitty/particle.cpp.o.d"
  "libkitty.a"
  "libkitty.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/kitty.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
