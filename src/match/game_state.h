// The states of a match and the plain object that holds the current one and tells its
// handlers, in subscription order, after every change.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sl {

enum class GameState : std::int32_t {
  NullState = 0,
  MainMenu = 1,
  Playing = 2,
  GameOver = 3,
  Paused = 4,
  Continue = 5
};

// The enumeration's own name ("Playing"), as the state-change log line writes it.
const char* GameStateName(GameState state);

using OnStateChangeHandler = std::function<void()>;

class GameStateManager {
 public:
  using HandlerId = std::uint64_t;

  GameState gameState = GameState::NullState;
  GameState lastGameState = GameState::NullState;

  // A shared manager made on first use; the match controller keeps its own instead.
  static GameStateManager& Instance();

  // Remembers the old state, stores the new one and calls every handler, also when the
  // state does not change.
  void SetGameState(GameState newGameState);

  HandlerId Subscribe(OnStateChangeHandler handler);
  void Unsubscribe(HandlerId id);
  std::size_t handlerCount() const { return OnStateChange.size(); }

 private:
  struct Entry {
    HandlerId id;
    OnStateChangeHandler call;
  };
  std::vector<Entry> OnStateChange;
  HandlerId nextId_ = 1;
};

}  // namespace sl
