#pragma once
// Stand-ins for the picture decoder program: shell scripts that read a request and then
// misbehave, or answer only when the test lets them. Each notes every request it reads.
#include <string>

#include "TemporaryFolder.h"

class FakeDecoders {
 public:
  // A decoder program that reads a request's first bytes, notes it, and runs `body`.
  std::string script(const std::string& name, const std::string& body);
  // One that answers a 1 x 1 grey picture of `grey` to its first request, once the gate is open;
  // then it hangs.
  std::string gated(const std::string& name, int grey);
  void openGate();
  // How many requests the decoders have read.
  int requests() const;
  const std::filesystem::path& path() const { return folder.path(); }

 private:
  TemporaryFolder folder{"kittypen-decoders"};
};
