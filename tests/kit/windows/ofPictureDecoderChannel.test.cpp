// The game's side of the WIC decoder program on Windows: the real program, started beside the
// tests as it is beside the game, reading the file the game opened and lent it.
#include "ofPictureDecoderChannel.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "FileContents.h"
#include "SourceTree.h"
#include "TemporaryFolder.h"
#include "ofPictureDecoderClient.h"
#include "ofPictureLoader.h"

namespace fs = std::filesystem;

namespace {
// Thirty seconds, handed to every client and loader below as their deadline.
constexpr int deadlineMilliseconds = 30000;

// Opens the process only to wait on it, with a zero wait: WAIT_TIMEOUT means it has not exited. An
// id that cannot be opened, because no such process exists or access is refused, counts as not
// running.
bool processRuns(long long id) {
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
  if (!process) return false;
  const bool runs = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return runs;
}

TEST(WindowsPictureDecoder, DecodesTheFileItIsLentAndIsReplacedOnceKilled) {
  ofPictureDecoderClient client(ofPictureDecoderPath(), deadlineMilliseconds);
  ofPixels pixels;
  ASSERT_TRUE(client.load(imageFixture("rgb24.png"), pixels, 16));
  EXPECT_EQ(pixels.width, 3);
  // The decoder's process id is kept, both to check that the second load reuses it and to kill
  // that exact process afterwards.
  const long long first = client.decoderProcess();
  ASSERT_TRUE(client.load(imageFixture("grey8.png"), pixels, 16));
  EXPECT_EQ(pixels.type, OF_IMAGE_GRAYSCALE);
  EXPECT_EQ(client.decoderProcess(), first) << "one decoder for every picture";

  // Killed between loads, as a task manager might.
  const HANDLE decoder =
      OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, static_cast<DWORD>(first));
  ASSERT_TRUE(decoder);
  TerminateProcess(decoder, 1);
  // Waiting until the process has fully ended means the next load meets a decoder that is surely
  // dead, not one still dying.
  WaitForSingleObject(decoder, INFINITE);
  CloseHandle(decoder);
  // The client has to notice the dead decoder and start a new one for this load to succeed, so the
  // process id must change.
  ASSERT_TRUE(client.load(imageFixture("rgb24.png"), pixels, 16));
  EXPECT_NE(client.decoderProcess(), first);
}

TEST(WindowsPictureDecoder, EndsWithTheClient) {
  long long decoder = -1;
  {
    ofPictureDecoderClient client(ofPictureDecoderPath(), deadlineMilliseconds);
    ofPixels pixels;
    ASSERT_TRUE(client.load(imageFixture("rgb24.png"), pixels, 16));
    decoder = client.decoderProcess();
    EXPECT_TRUE(processRuns(decoder));
  }
  // The client's destructor ran at the closing brace, and by the time it returned the decoder it
  // started must have ended too.
  EXPECT_FALSE(processRuns(decoder));
}

TEST(WindowsPictureDecoder, RefusesWhatIsNoPicture) {
  TemporaryFolder folder("kittypen-windows-bad");
  const fs::path empty = folder.path() / "empty.png";
  const fs::path text = folder.path() / "text.png";
  writeFile(empty, "");
  // Both files carry the .png name, so only their contents can lead the decoder to refuse them.
  writeFile(text, "no picture at all");
  ofPictureDecoderClient client(ofPictureDecoderPath(), deadlineMilliseconds);
  ofPixels pixels;
  for (const fs::path& path : {empty, text}) {
    // decode is handed the opened file and a name rather than a path. A refusal must leave the
    // pixels empty as well as return refused.
    EXPECT_EQ(client.decode(ofPictureFile(path.string()), path.filename().string(), pixels, 16),
              ofDecodeOutcome::refused)
        << path;
    EXPECT_TRUE(pixels.empty());
  }
  // The same client still loads a real picture after two refusals, so a refusal does not break its
  // decoder.
  ASSERT_TRUE(client.load(imageFixture("rgb24.png"), pixels, 16)) << "the decoder went wrong";
}

// A folder deeper than Windows's path limit: the game opens the picture through its long form and
// lends the decoder the opened file.
TEST(WindowsPictureDecoder, ReadsPicturesUnderAFolderDeeperThanAPath) {
  TemporaryFolder folder("kittypen-deep");
  std::wstring deep = L"\\\\?\\" + fs::absolute(folder.path()).wstring();
  const std::wstring level(60, L'd');
  for (int depth = 0; depth < 8; ++depth) {
    deep += L"\\" + level;
    ASSERT_TRUE(CreateDirectoryW(deep.c_str(), nullptr)) << GetLastError();
  }
  const std::wstring picture = deep + L"\\kitty.png";
  const std::string bytes = readFile(imageFixture("rgb24.png"));
  const HANDLE file = CreateFileW(picture.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  // As the game names it: a plain path, past MAX_PATH.
  const std::string path = fs::path(picture.substr(4)).string();
  ASSERT_GT(path.size(), static_cast<std::size_t>(MAX_PATH));

  ofPictureLoader loader(ofPictureDecoderPath(), deadlineMilliseconds);
  ofPixels pixels;
  const bool loaded = loader.load(path, pixels, 16);
  // Cleanup runs before the expectations, so a failed load still removes the tree. Each pass
  // removes the deepest folder, then trims its last component from the path.
  DeleteFileW(picture.c_str());
  for (int depth = 0; depth < 8; ++depth) {
    RemoveDirectoryW(deep.c_str());
    deep.resize(deep.rfind(L'\\'));
  }
  EXPECT_TRUE(loaded);
  EXPECT_EQ(pixels.width, 3);
}
}  // namespace
