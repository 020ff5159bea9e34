
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/kit/ofAppGlutWindow.cpp" "kit/CMakeFiles/kit.dir/ofAppGlutWindow.cpp.o" "gcc" "kit/CMakeFiles/kit.dir/ofAppGlutWindow.cpp.o.d"
  "/work/main/kit/ofAppRunner.cpp" "kit/CMakeFiles/kit.dir/ofAppRunner.cpp.o" "gcc" "kit/CMakeFiles/kit.dir/ofAppRunner.cpp.o.d"
  "/work/main/kit/ofBitmapFontGlyphs.cpp" "kit/CMakeFiles/kit.dir/ofBitmapFontGlyphs.cpp.o" "gcc" "kit/CMakeFiles/kit.dir/ofBitmapFontGlyphs.cpp.o.d"
  "/work/main/kit/ofBitmapString.cpp" "kit/CMakeFiles/kit.dir/ofBitmapString.cpp.o" "gcc" "kit/CMakeFiles/kit.dir/ofBitmapString.cpp.o.d"
  "/work/main/kit/ofBlending.cpp" "kit/CMakeFiles/kit.dir/ofBlending.cpp.o" "gcc" "kit/CMakeFiles/kit.dir/ofBlending.cpp.o.d"
  "/work/main/kit/ofDataPath.cpp" "kit/CMakeFiles/kit.dir/ofDataPath.cpp.o" "gcc" "kit/CMakeFiles/kit.dir/ofDataPath.cpp.o.d"
  "/work/main/kit/ofFrameLoop.cpp" "kit/CMakeFiles/kit.dir/ofFrameLoop.cpp.o" "gcc" "kit/CMakeFiles/kit.dir/ofFrameLoop.cpp.o.d"
  "/work/main/kit/ofGlCheck.cpp" "kit/CMakeFiles/kit.dir/ofGlCheck.cpp.o" "gcc" "kit/CMakeFiles/kit.dir/ofGlCheck.cpp.o.d"
  "/work/main/kit/ofGlutInput.cpp" "kit/CMakeFiles/kit.dir/ofGlutInput.cpp.o" "gcc" "kit/CMakeFiles/kit.dir/ofGlutInput.cpp.o.d"
  "/work/main/kit/ofGraphics.cpp" "kit/CMakeFiles/kit.dir/ofGraphics.cpp.o" "gcc" "kit/CMakeFiles/kit.dir/ofGraphics.cpp.o.d"
  "/work/main/kit/ofImage.cpp" "kit/CMakeFiles/kit.dir/ofImage.cpp.o" "gcc" "kit/CMakeFiles/kit.dir/ofImage.cpp.o.d"
  "/work/main/kit/ofLog.cpp" "kit/CMakeFiles/kit.dir/ofLog.cpp.o" "gcc" "kit/CMakeFiles/kit.dir/ofLog.cpp.o.d"
  "/work/main/kit/ofMath.cpp" "kit/CMakeFiles/kit.dir/ofMath.cpp.o" "gcc" "kit/CMakeFiles/kit.dir/ofMath.cpp.o.d"
  "/work/main/kit/ofMp3Header.cpp" "kit/CMakeFiles/kit.dir/ofMp3Header.cpp.o" "gcc" "kit/CMakeFiles/kit.dir/ofMp3Header.cpp.o.d"
  "/work/main/kit/ofSoundPlayer.cpp" "kit/CMakeFiles/kit.dir/ofSoundPlayer.cpp.o" "gcc" "kit/CMakeFiles/kit.dir/ofSoundPlayer.cpp.o.d"
  "/work/main/kit/ofSoundSystem.cpp" "kit/CMakeFiles/kit.dir/ofSoundSystem.cpp.o" "gcc" "kit/CMakeFiles/kit.dir/ofSoundSystem.cpp.o.d"
  "/work/main/kit/ofTexture.cpp" "kit/CMakeFiles/kit.dir/ofTexture.cpp.o" "gcc" "kit/CMakeFiles/kit.dir/ofTexture.cpp.o.d"
  "/work/main/kit/ofUtils.cpp" "kit/CMakeFiles/kit.dir/ofUtils.cpp.o" "gcc" "kit/CMakeFiles/kit.dir/ofUtils.cpp.o.d"
  "/work/main/kit/web/ofLegacyGlGaps.cpp" "kit/CMakeFiles/kit.dir/web/ofLegacyGlGaps.cpp.o" "gcc" "kit/CMakeFiles/kit.dir/web/ofLegacyGlGaps.cpp.o.d"
  "/work/main/kit/web/ofLoadPixels.cpp" "kit/CMakeFiles/kit.dir/web/ofLoadPixels.cpp.o" "gcc" "kit/CMakeFiles/kit.dir/web/ofLoadPixels.cpp.o.d"
  "/work/main/kit/web/ofMp3Decoder.cpp" "kit/CMakeFiles/kit.dir/web/ofMp3Decoder.cpp.o" "gcc" "kit/CMakeFiles/kit.dir/web/ofMp3Decoder.cpp.o.d"
  "/work/main/kit/web/ofPlatform.cpp" "kit/CMakeFiles/kit.dir/web/ofPlatform.cpp.o" "gcc" "kit/CMakeFiles/kit.dir/web/ofPlatform.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
