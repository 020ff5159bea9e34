/*
 * Builds the disk in three steps, each needing the one before: a mount namespace of the process's
 * own, private propagation for every mount, then a tmpfs of `pages` pages over the temporary
 * folder. A failed step stores its reason, with errno's text, in whyNot and stops, leaving the
 * folder an ordinary directory; the destructor detaches the tmpfs only when whyNot is empty.
 * fillLeaving and free both work on one filler file in the root.
 */
#include "SmallDisk.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace {
const char* fillerName = "filler";

std::string failure(const std::string& what) { return what + ": " + std::strerror(errno); }
}  // namespace

SmallDisk::SmallDisk(std::size_t pages) {
  if (unshare(CLONE_NEWNS) != 0) {
    whyNot = failure("a mount namespace of the test's own needs root");
    return;
  }
  // Mounts made from here on stay in this namespace.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    whyNot = failure("cannot make the test's mounts private");
    return;
  }
  // With pages of 4096 bytes, 16 pages give "size=65536".
  const std::string size = "size=" + std::to_string(pages * sysconf(_SC_PAGESIZE));
  if (mount("tmpfs", root().c_str(), "tmpfs", 0, size.c_str()) != 0) {
    whyNot = failure("cannot mount a tmpfs");
  }
}

SmallDisk::~SmallDisk() {
  if (!whyNot) umount2(root().c_str(), MNT_DETACH);
}

void SmallDisk::fillLeaving(std::size_t pages) {
  struct statvfs disk {};
  statvfs(root().c_str(), &disk);
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t freeBytes = disk.f_bavail * disk.f_frsize;
  std::ofstream filler(root() / fillerName, std::ios::binary);
  const std::string block(page, 'x');
  // Writes whole pages while what would be left stays above `pages` pages: with 10 pages free and
  // `pages` 2, taken runs 0 to 7 pages, so eight blocks are written and two pages stay free.
  for (std::size_t taken = 0; taken + pages * page < freeBytes; taken += page) filler << block;
}

void SmallDisk::free() { std::filesystem::remove(root() / fillerName); }
