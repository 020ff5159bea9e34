kit/CMakeFiles/kit.dir/ofGlutInput.cpp.o: /work/main/kit/ofGlutInput.cpp \
  /work/main/kit/ofGlutInput.h /work/main/kit/ofFrameLoop.h \
  /work/main/kit/ofBaseApp.h \
  /usr/share/emscripten/cache/sysroot/include/GL/glut.h \
  /usr/share/emscripten/cache/sysroot/include/GL/freeglut_std.h \
  /usr/share/emscripten/cache/sysroot/include/GL/gl.h \
  /usr/share/emscripten/cache/sysroot/include/GL/glext.h \
  /usr/share/emscripten/cache/sysroot/include/KHR/khrplatform.h \
  /usr/share/emscripten/cache/sysroot/include/c++/v1/stdint.h \
  /usr/share/emscripten/cache/sysroot/include/c++/v1/__config \
  /usr/share/emscripten/cache/sysroot/include/c++/v1/__config_site \
  /usr/share/emscripten/cache/sysroot/include/pthread.h \
  /usr/lib/llvm-14/lib/clang/14.0.6/include/stdint.h \
  /usr/share/emscripten/cache/sysroot/include/stdint.h \
  /usr/share/emscripten/cache/sysroot/include/bits/alltypes.h \
  /usr/share/emscripten/cache/sysroot/include/bits/stdint.h \
  /usr/share/emscripten/cache/sysroot/include/GL/glu.h \
  /usr/share/emscripten/cache/sysroot/include/compat/stdlib.h \
  /usr/share/emscripten/cache/sysroot/include/c++/v1/stdlib.h \
  /usr/share/emscripten/cache/sysroot/include/stdlib.h \
  /usr/share/emscripten/cache/sysroot/include/features.h \
  /usr/share/emscripten/cache/sysroot/include/alloca.h
