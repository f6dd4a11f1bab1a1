/*
 * Keeps the current and previous game state and runs the subscribed handlers on each SetGameState
 * call. Subscribe returns the id that Unsubscribe needs, and handlers read the new state from the
 * manager, since they receive no arguments.
 */
#include "match/game_state.h"

#include <algorithm>
#include <memory>

namespace sl {

const char* GameStateName(GameState state) {
  switch (state) {
    case GameState::NullState:
      return "NullState";
    case GameState::MainMenu:
      return "MainMenu";
    case GameState::Playing:
      return "Playing";
    case GameState::GameOver:
      return "GameOver";
    case GameState::Paused:
      return "Paused";
    case GameState::Continue:
      return "Continue";
  }
  // Reached by a value cast from outside the enumeration, such as 9.
  return "Unknown";
}

GameStateManager& GameStateManager::Instance() {
  static std::unique_ptr<GameStateManager> _instance;
  if (!_instance) _instance = std::make_unique<GameStateManager>();
  return *_instance;
}

void GameStateManager::SetGameState(GameState newGameState) {
  // Setting Playing while in Playing makes both fields Playing.
  lastGameState = gameState;
  gameState = newGameState;
  // A handler may subscribe or leave while we go: walk a copy of the ids, skip the gone.
  std::vector<HandlerId> ids;
  // A handler added during the walk joins from the next SetGameState call.
  for (const Entry& e : OnStateChange) ids.push_back(e.id);
  for (HandlerId id : ids) {
    auto it = std::find_if(OnStateChange.begin(), OnStateChange.end(),
                           [id](const Entry& e) { return e.id == id; });
    if (it == OnStateChange.end()) continue;
    OnStateChangeHandler call = it->call;  // the handler may unsubscribe itself
    call();
  }
}

GameStateManager::HandlerId GameStateManager::Subscribe(OnStateChangeHandler handler) {
  HandlerId id = nextId_++;
  OnStateChange.push_back({id, std::move(handler)});
  return id;
}

void GameStateManager::Unsubscribe(HandlerId id) {
  std::erase_if(OnStateChange, [id](const Entry& e) { return e.id == id; });
}

}  // namespace sl
