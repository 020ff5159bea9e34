#pragma once
// The game's side of the picture decoder program on Windows: starts it once in a job that caps
// its memory and ends it with the game, sends it each picture to decode, and replaces it when it
// crashes, hangs or breaks its answer. One thread at a time: the game loads on its main thread.
#include <windows.h>

#include <string>

#include "ofPixels.h"

class ofPictureDecoderClient {
 public:
  // `program` is started on the first load; a load that takes longer than the deadline fails.
  ofPictureDecoderClient(std::wstring program, int deadlineMilliseconds);
  ~ofPictureDecoderClient();
  ofPictureDecoderClient(const ofPictureDecoderClient&) = delete;
  ofPictureDecoderClient& operator=(const ofPictureDecoderClient&) = delete;

  // As ofLoadPixels. A decoder that cannot be started fails every load, silently.
  bool load(const std::string& path, ofPixels& pixels, int maxSide);

 private:
  bool start();
  void stop();
  bool exchange(const std::string& path, ofPixels& pixels, int maxSide);
  bool transfer(bool sending, void* buffer, DWORD count, ULONGLONG deadline);

  std::wstring program;
  int deadlineMilliseconds;
  HANDLE job = nullptr;
  HANDLE process = nullptr;
  HANDLE pipe = INVALID_HANDLE_VALUE;
  HANDLE transferDone = nullptr;
};

// The decoder program beside the running executable.
std::wstring ofPictureDecoderPath();
