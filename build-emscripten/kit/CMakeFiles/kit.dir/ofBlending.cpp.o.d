kit/CMakeFiles/kit.dir/ofBlending.cpp.o: /work/main/kit/ofBlending.cpp \
  /work/main/kit/ofBlending.h \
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
  /usr/share/emscripten/cache/sysroot/include/bits/stdint.h
