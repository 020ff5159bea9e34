// Preloaded into the game for measurements and comparisons that need the same frames every run:
// the game seeds its random numbers from a tick count, so every call to srand is given the seed
// named by KITTYPEN_SEED (1 when unset) instead.
#include <dlfcn.h>

#include <cstdlib>

extern "C" void srand(unsigned int /*seed*/) {
  static const auto realSrand = reinterpret_cast<void (*)(unsigned int)>(dlsym(RTLD_NEXT, "srand"));
  const char* named = std::getenv("KITTYPEN_SEED");
  if (realSrand) realSrand(named ? static_cast<unsigned int>(std::strtoul(named, nullptr, 10)) : 1);
}
