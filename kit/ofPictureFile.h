#pragma once
// A picture file opened for a load, and what tells one state of a file from another. Each platform
// opens and describes its files (linux/, windows/); what is done with them is the same everywhere.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// A moment on the clock that stamps files: nanoseconds since 1970 began, in UTC.
using ofFileMoment = std::int64_t;

// A file as the filesystem describes it: where it is, how long it is, and when its contents and
// its description last changed. Any write, rename or replacement changes one of them, but on a
// filesystem with coarse times a rewrite within one tick may leave all of them as they were.
struct ofFileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  std::uint64_t size = 0;
  ofFileMoment modified = 0;
  ofFileMoment changed = 0;

  bool operator==(const ofFileIdentity& other) const = default;
};

class ofPictureFile {
 public:
  // Opens `path` for reading, without waiting on a named pipe or a device under a picture's name;
  // isOpen() says whether it could, and identity() whether it is a regular file.
  explicit ofPictureFile(const std::string& path);
  ~ofPictureFile();
  ofPictureFile(ofPictureFile&& other) noexcept;
  ofPictureFile& operator=(ofPictureFile&& other) noexcept;
  ofPictureFile(const ofPictureFile&) = delete;
  ofPictureFile& operator=(const ofPictureFile&) = delete;

  bool isOpen() const { return handle != closed; }
  // Nothing unless the file is a regular file.
  std::optional<ofFileIdentity> identity() const;
  // Reads up to `count` bytes from `offset` on, whatever the file's position: how many were read,
  // 0 at the end, -1 on an error.
  long long readAt(std::uint64_t offset, void* buffer, std::size_t count) const;
  // The platform's own handle: a file descriptor, or a Windows HANDLE.
  std::intptr_t native() const { return handle; }

 private:
  static constexpr std::intptr_t closed = -1;
  std::intptr_t handle = closed;
};

// Now, on the clock that stamps files.
ofFileMoment ofFileClockNow();
