#pragma once
// A disk of a few pages that the test fills and frees: a tmpfs mounted in a mount namespace of the
// test process's own, so no other process on the machine sees it and it goes with the process.
// Mounting needs root (CAP_SYS_ADMIN); without it the disk is not there and says why.
#include <filesystem>
#include <optional>
#include <string>

#include "TemporaryFolder.h"

class SmallDisk {
 public:
  explicit SmallDisk(std::size_t pages);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  // Why there is no disk, or nothing when it is mounted.
  const std::optional<std::string>& unavailable() const { return whyNot; }
  const std::filesystem::path& root() const { return folder.path(); }

  // Takes all but `pages` of the free room, in a file of its own; `free` gives it back.
  void fillLeaving(std::size_t pages);
  void free();

 private:
  TemporaryFolder folder{"kittypen-small-disk"};
  std::optional<std::string> whyNot;
};
