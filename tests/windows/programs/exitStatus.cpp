// A windowed program that stands in for the game beside its console twin: it writes the arguments
// it was given on standard output, one a line, and ends with the first as its status.
//   exitStatus STATUS [ARGUMENT...]
#include <cstdio>
#include <cstdlib>

int main(int argumentCount, char** arguments) {
  for (int at = 1; at < argumentCount; ++at) std::printf("%s\n", arguments[at]);
  return argumentCount > 1 ? std::atoi(arguments[1]) : 0;
}
