#include "platform/animation.h"

#include "platform/engine.h"

namespace sl {

namespace {
// Rounds of catching up on states that events played on animators already stepped.
constexpr int kStartRounds = 4;

template <class Fn>
void ForEachRunningAnimator(Engine& engine, Fn&& fn) {
  engine.ForEachAnimator([&](Animator& a) {
    if (a.isActiveAndEnabled()) fn(a);
  });
}
}  // namespace

void AnimationSystem::Advance(float gameDt, float unscaledDt) {
  if (!Engine::HasCurrent()) return;
  Engine& engine = Engine::Current();
  // Animators created by an event in this step are advanced too: their states start now.
  const bool stopped = engine.timeScale() == 0;
  const std::uint64_t outsideStarts = Animator::startsOutsideOwnStep();
  ForEachRunningAnimator(engine, [&](Animator& a) {
    const bool unscaled = a.updateMode == AnimatorUpdateMode::UnscaledTime;
    a.Advance(unscaled && !(stopped && a.stopsWithGame) ? unscaledDt : gameDt);
  });
  // An event may play a state on an animator earlier in the order: its events at 0 still
  // fire in this tick (a step of 0 only starts states, it moves nothing). Each animator's
  // own starts are taken in its step, so without others there is nothing to catch up on.
  if (Animator::startsOutsideOwnStep() == outsideStarts) return;
  for (int round = 0; round < kStartRounds; ++round) {
    bool any = false;
    ForEachRunningAnimator(engine, [&](Animator& a) {
      if (!a.startPending()) return;
      any = true;
      a.Advance(0);
    });
    if (!any) break;
  }
}

}  // namespace sl
