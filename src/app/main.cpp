#include <cstdio>

int main() {
  std::puts("swish: not built yet");
  return 0;
}
