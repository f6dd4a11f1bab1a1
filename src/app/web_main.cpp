// Entry point of the browser page: checks the data, opens the store the page keeps in the
// browser's lasting storage, and hands the game to the page's frame loop. What stops the
// start is shown on the page, never a blank canvas.
#include <emscripten.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ai/autoplay.h"
#include "app/match_picks.h"
#include "app/options.h"
#include "app/window_hooks.h"
#include "fighter/input_controller.h"
#include "match/catalogue_check.h"
#include "match/game_data.h"
#include "menus/tutorial_offer.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/layers.h"
#include "platform/log.h"
#include "platform/reflect.h"
#include "platform/resources.h"
#include "platform/store.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/web/browser_loop.h"

namespace {

// The folder the page mounts on the browser's storage before the game starts.
constexpr char kBrowserDataDir[] = "/data";

void ShowFault(const std::string& message) {
  sl::Log::Error(message);
  EM_ASM({ Module.strikelineFault(UTF8ToString($0)); }, message.c_str());
}

// The page copies the store's files to the browser's storage after each write.
void SyncStorage() {
  EM_ASM({
    if (Module.strikelineSync) Module.strikelineSync();
  });
}

sl::Store* g_store = nullptr;
sl::Engine* g_engine = nullptr;

}  // namespace

// What the page (and a script driving it) may ask of the game: where a widget stands on the
// canvas and what the store holds.
extern "C" {

// "x y w h" of the shown widget at this path (device pixels, origin top left), else "".
EMSCRIPTEN_KEEPALIVE const char* strikeline_widget(const char* path) {
  static std::string answer;
  answer.clear();
  if (!g_engine) return answer.c_str();
  sl::GameObject* o = g_engine->activeScene().Find(path);
  if (!o) o = g_engine->persistentScene().Find(path);
  sl::RectTransform* rt =
      o && o->activeInHierarchy() ? o->GetComponent<sl::RectTransform>() : nullptr;
  if (!rt) return answer.c_str();
  const sl::Rect r = rt->ScreenRect();
  const int height = g_engine->input().screenHeight();
  answer = std::to_string(static_cast<int>(r.x)) + " " +
           std::to_string(static_cast<int>(height - r.y - r.h)) + " " +
           std::to_string(static_cast<int>(r.w)) + " " + std::to_string(static_cast<int>(r.h));
  return answer.c_str();
}

// The text of the shown label at this path, else "".
EMSCRIPTEN_KEEPALIVE const char* strikeline_text(const char* path) {
  static std::string answer;
  answer.clear();
  if (!g_engine) return answer.c_str();
  sl::GameObject* o = g_engine->activeScene().Find(path);
  if (!o) o = g_engine->persistentScene().Find(path);
  if (sl::Text* t = o && o->activeInHierarchy() ? o->GetComponent<sl::Text>() : nullptr)
    answer = t->text;
  return answer.c_str();
}

// The stored value under key, or missing when there is none.
EMSCRIPTEN_KEEPALIVE int strikeline_stored(const char* key, int missing) {
  return g_store ? g_store->GetInt(key, missing) : missing;
}

}  // extern "C"

int main(int argc, char** argv) {
  if (const auto faults = sl::ClassRegistry::Get().Faults(); !faults.empty()) {
    ShowFault(faults.front());
    return 2;
  }
  // The page's address may name a match as the command line does (page.js passes on only
  // the match, the computer's steering and the frame figures): "?mode=team&autoplay&stats".
  sl::Options options;
  std::string error;
  if (!sl::ParseOptions(argc, argv, options, error)) {
    ShowFault("the page's address: " + error);
    return 2;
  }
  if (!sl::LoadProjectPhysicsSettings(error) || !sl::CheckCatalogues(error)) {
    ShowFault(error);
    return 2;
  }
  // Lives as long as the page: the frame loop goes on after main returns.
  static sl::Store store(kBrowserDataDir);
  g_store = &store;
  sl::SetStoreWrittenListener(SyncStorage);
  const std::uint64_t seed = options.seed.value_or(std::random_device{}());
  static sl::Engine engine(sl::EngineConfig{seed, options.dev});
  engine.SetStore(&store);
  g_engine = &engine;
  std::vector<std::string> errors;
  sl::BattleShape shape;
  if (!sl::LoadGameData(engine, sl::Resources::Root(), errors, &shape)) {
    ShowFault(errors.empty() ? "the game's data cannot be read" : errors.front());
    return 2;
  }
  static bool straightToMatch = false;
  if (sl::NamesAMatch(options)) {
    if (!sl::CheckPickRanges(options, shape, error)) {
      ShowFault("the page's address: " + error);
      return 2;
    }
    sl::WritePicks(store, sl::PicksFrom(options, seed, shape));
    straightToMatch = true;
  }
  if (options.autoplay)
    engine.onRender = [] {
      if (auto* controls = sl::InputController::instance.get(); controls && controls->hasStart)
        sl::AutoplayLeadFighter();
    };
  sl::TutorialMenu::SetOfferAllowed(true);
  sl::WindowHooks hooks;
  hooks.onStarted = [] {
    engine.LoadSceneNow(straightToMatch || !engine.HasScene(sl::kMenuSceneIndex)
                            ? sl::kBattleSceneIndex
                            : sl::kMenuSceneIndex);
  };
  hooks.onFocusLost = [] { sl::OnFocusLost(&store); };
  hooks.onBackground = [] { sl::OnBackgroundOrQuit(&store); };
  hooks.onQuit = hooks.onBackground;
  std::string message;
  sl::WindowOptions window;
  window.stats = options.stats;
  if (!sl::StartBrowserLoop(engine, window, hooks, message)) {
    ShowFault(message);
    return 2;
  }
  return 0;
}
