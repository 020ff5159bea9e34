#pragma once
// The page's memory grows as the game needs it, up to the maximum the link states
// (web/CMakeLists.txt); past that, or when the browser will not grow it, an allocation fails, and
// a failed allocation aborts the page. Loaders ask here first and load nothing that does not fit.
#include <cstddef>

// Whether one block of `bytes` can be allocated now (the heap grows to hold it if it can).
bool ofHeapHasRoomFor(std::size_t bytes);
