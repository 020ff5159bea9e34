/*
 * Opens a picture file for reading while others may still write, replace or delete it, and keeps
 * the Windows handle as an integer that a move hands over, leaving the source `closed`. identity()
 * reports the volume, file index, size and the last-write and change times, each time turned into
 * nanoseconds since 1970 by momentOf. readAt reads from a given offset, and ofFileClockNow stamps
 * the present on the same scale, so it can be compared with the file's times.
 */
#include "ofPictureFile.h"

#include <windows.h>

#include <utility>

#include "ofWideText.h"

namespace {
// From 1601 in tenths of microseconds, as Windows stamps files.
ofFileMoment momentOf(ULONGLONG windowsTime) {
  // The 100 ns ticks between 1601 and 1970. A stamp one tick past this value gives 100, that is,
  // 100 ns after 1970.
  constexpr ULONGLONG from1601To1970 = 116444736000000000ULL;
  return (static_cast<ofFileMoment>(windowsTime) - static_cast<ofFileMoment>(from1601To1970)) * 100;
}

ofFileMoment momentOf(const FILETIME& time) {
  return momentOf((static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

// A path Windows opens whatever its length: past MAX_PATH only in its absolute, unparsed form.
std::wstring openablePath(const std::string& path) {
  std::wstring wide = ofWiden(path);
  // Empty or short paths come back as they are; only long ones are made absolute.
  if (wide.empty() || wide.size() < MAX_PATH - 12) return wide;
  const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return wide;
  std::wstring full(needed, L'\0');
  // The first call gave the size with the terminator and this one the length without it, so a
  // length at or above `needed` means the full path no longer fits and the plain path is kept.
  const DWORD length = GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return wide;
  full.resize(length);
  if (full.starts_with(L"\\\\?\\")) return full;
  // For example, \\server\share\a.png becomes \\?\UNC\server\share\a.png.
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

// The portable file keeps its platform's handle as a number.
HANDLE asHandle(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);  // NOLINT(performance-no-int-to-ptr)
}
}  // namespace

ofPictureFile::ofPictureFile(const std::string& path) {
  const std::wstring wide = openablePath(path);
  if (wide.empty()) return;
  // Others may go on writing or replacing the file: a load reads what is there now.
  const HANDLE opened = CreateFileW(wide.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // On failure the handle stays `closed`, so isOpen() is false.
  if (opened != INVALID_HANDLE_VALUE) handle = reinterpret_cast<std::intptr_t>(opened);
}

ofPictureFile::~ofPictureFile() {
  if (isOpen()) CloseHandle(asHandle(handle));
}

ofPictureFile::ofPictureFile(ofPictureFile&& other) noexcept
    : handle(std::exchange(other.handle, closed)) {}

ofPictureFile& ofPictureFile::operator=(ofPictureFile&& other) noexcept {
  if (this != &other) {
    if (isOpen()) CloseHandle(asHandle(handle));
    handle = std::exchange(other.handle, closed);
  }
  return *this;
}

std::optional<ofFileIdentity> ofPictureFile::identity() const {
  BY_HANDLE_FILE_INFORMATION information{};
  FILE_BASIC_INFO times{};
  // Pipes, devices and folders have no identity here.
  if (!isOpen() || GetFileType(asHandle(handle)) != FILE_TYPE_DISK ||
      !GetFileInformationByHandle(asHandle(handle), &information) ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
      !GetFileInformationByHandleEx(asHandle(handle), FileBasicInfo, &times, sizeof times)) {
    return std::nullopt;
  }
  return ofFileIdentity{
      information.dwVolumeSerialNumber,
      (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow,
      (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow,
      momentOf(information.ftLastWriteTime),
      momentOf(static_cast<ULONGLONG>(times.ChangeTime.QuadPart))};
}

long long ofPictureFile::readAt(std::uint64_t offset, void* buffer, std::size_t count) const {
  OVERLAPPED at{};
  // The offset is split into two 32-bit halves, since OVERLAPPED holds it that way.
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD read = 0;
  // At most 1 GiB per call, so the count fits a DWORD; callers ask again for the rest.
  const DWORD asked = count > (1U << 30) ? (1U << 30) : static_cast<DWORD>(count);
  if (ReadFile(asHandle(handle), buffer, asked, &read, &at)) return read;
  // Reading at or past the end gives 0, any other failure gives -1.
  return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
}

ofFileMoment ofFileClockNow() {
  FILETIME now{};
  GetSystemTimePreciseAsFileTime(&now);
  return momentOf(now);
}
