kit/CMakeFiles/kit.dir/ofFrameLoop.cpp.o: /work/main/kit/ofFrameLoop.cpp \
  /work/main/kit/ofFrameLoop.h /work/main/kit/ofBaseApp.h \
  /work/main/kit/ofLog.h
