kit/CMakeFiles/kit.dir/ofAppRunner.cpp.o: /work/main/kit/ofAppRunner.cpp \
  /work/main/kit/ofAppRunner.h /work/main/kit/ofAppBaseWindow.h \
  /work/main/kit/ofBaseApp.h
