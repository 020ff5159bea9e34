// Preloaded into the game for measurements and comparisons that need the same frames every run:
// the game seeds its random numbers from a tick count, so every call to srand is given the seed
// named by KITTYPEN_SEED instead. Unset, it is 1062: the pen, the rat and all eight kitties then
// start wholly inside the window, the layout bench/sceneFloor.cpp draws.
#include <dlfcn.h>

#include <cstdlib>

extern "C" void srand(unsigned int /*seed*/) {
  static const auto realSrand = reinterpret_cast<void (*)(unsigned int)>(dlsym(RTLD_NEXT, "srand"));
  const char* named = std::getenv("KITTYPEN_SEED");
  if (realSrand)
    realSrand(named ? static_cast<unsigned int>(std::strtoul(named, nullptr, 10)) : 1062);
}
