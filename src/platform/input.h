// Input state of one tick: keys, pointer, touches. (Stub: filled in by the input work.)
#pragma once

namespace sl {

class Input {
 public:
  void BeginTick();  // step 1: this tick's events become the input state
};

}  // namespace sl
