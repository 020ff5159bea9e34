kit/CMakeFiles/kit.dir/ofLog.cpp.o: /work/main/kit/ofLog.cpp \
  /work/main/kit/ofLog.h \
  /usr/share/emscripten/cache/sysroot/include/c++/v1/cstdarg \
  /usr/share/emscripten/cache/sysroot/include/c++/v1/__config \
  /usr/share/emscripten/cache/sysroot/include/c++/v1/__config_site \
  /usr/share/emscripten/cache/sysroot/include/pthread.h \
  /usr/share/emscripten/cache/sysroot/include/compat/stdarg.h \
  /usr/lib/llvm-14/lib/clang/14.0.6/include/stdarg.h \
  /usr/share/emscripten/cache/sysroot/include/c++/v1/cstdio \
  /usr/share/emscripten/cache/sysroot/include/c++/v1/stdio.h \
  /usr/share/emscripten/cache/sysroot/include/stdio.h \
  /usr/share/emscripten/cache/sysroot/include/wasi/api.h \
  /usr/share/emscripten/cache/sysroot/include/c++/v1/stddef.h \
  /usr/lib/llvm-14/lib/clang/14.0.6/include/stddef.h \
  /usr/lib/llvm-14/lib/clang/14.0.6/include/__stddef_max_align_t.h \
  /usr/share/emscripten/cache/sysroot/include/c++/v1/__nullptr \
  /usr/share/emscripten/cache/sysroot/include/c++/v1/stdint.h \
  /usr/lib/llvm-14/lib/clang/14.0.6/include/stdint.h \
  /usr/share/emscripten/cache/sysroot/include/stdint.h \
  /usr/share/emscripten/cache/sysroot/include/bits/alltypes.h \
  /usr/share/emscripten/cache/sysroot/include/bits/stdint.h \
  /usr/share/emscripten/cache/sysroot/include/features.h
