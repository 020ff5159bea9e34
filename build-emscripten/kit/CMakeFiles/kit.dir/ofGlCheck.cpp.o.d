kit/CMakeFiles/kit.dir/ofGlCheck.cpp.o: /work/main/kit/ofGlCheck.cpp \
  /work/main/kit/ofGlCheck.h
