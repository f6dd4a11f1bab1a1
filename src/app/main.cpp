// Entry point of the game.
#include <cstdio>

int main() {
  std::puts("strikeline");
  return 0;
}
