// The engine's own contacts: which pairs of live areas touch this tick, compared with the
// last tick, and the begin/end callbacks to every component on both objects.
#include <algorithm>

#include "platform/engine.h"
#include "platform/physics.h"

namespace sl {

namespace {

bool KeyLess(const auto& x, const auto& y) {
  if (x.idA != y.idA) return x.idA < y.idA;
  if (x.idB != y.idB) return x.idB < y.idB;
  return x.kind < y.kind;
}

bool SameKey(const auto& x, const auto& y) {
  return x.idA == y.idA && x.idB == y.idB && x.kind == y.kind;
}

const void* Attachment(const Collider2D& c) {
  if (Rigidbody2D* rb = c.attachedRigidbody()) return rb;
  return c.gameObject();
}

bool Unloading() { return Engine::HasCurrent() && Engine::Current().unloadingScene(); }

}  // namespace

void PhysicsWorld::ComputeTouching(std::vector<Pair>& out) {
  out.clear();
  const PhysicsSettings& settings = CurrentPhysicsSettings();
  scratch_.clear();
  // Sweep along the axis where boxes overlap least: a crowd stacked in a column would
  // otherwise meet every box in the sweep. The pairs found do not depend on the axis.
  float spanLo[2] = {0, 0}, spanHi[2] = {0, 0}, extent[2] = {0, 0};
  for (Collider2D* c : colliders_) {
    const Box2& box = c->CachedBox();
    Vec2 mn = c->rt_.boxMin, mx = c->rt_.boxMax;
    // A hosted area's body is the one it moves with; others look up their parents, but only
    // once a box near theirs asks (most never meet one).
    const void* attachment = c->rt_.host;
    if (scratch_.empty()) {
      spanLo[0] = mn.x, spanHi[0] = mx.x, spanLo[1] = mn.y, spanHi[1] = mx.y;
    } else {
      spanLo[0] = std::min(spanLo[0], mn.x), spanHi[0] = std::max(spanHi[0], mx.x);
      spanLo[1] = std::min(spanLo[1], mn.y), spanHi[1] = std::max(spanHi[1], mx.y);
    }
    extent[0] += mx.x - mn.x;
    extent[1] += mx.y - mn.y;
    scratch_.push_back({c, &box, {mn.x, mn.y}, {mx.x, mx.y}, c->gameObject()->layer(), attachment});
  }
  // Share of the span one box covers on each axis; the smaller one prunes more.
  const int axis =
      extent[1] * (spanHi[0] - spanLo[0]) < extent[0] * (spanHi[1] - spanLo[1]) ? 1 : 0;
  const int other = 1 - axis;
  std::sort(scratch_.begin(), scratch_.end(),
            [axis](const Entry& a, const Entry& b) { return a.min[axis] < b.min[axis]; });
  const auto attachmentOf = [](Entry& x) {
    if (!x.attachment) x.attachment = Attachment(*x.c);
    return x.attachment;
  };
  const float skin = kContactSkin;
  for (std::size_t i = 0; i < scratch_.size(); ++i) {
    Entry& e = scratch_[i];
    const float reach = e.max[axis] + skin;
    for (std::size_t j = i + 1; j < scratch_.size() && scratch_[j].min[axis] <= reach; ++j) {
      Entry& f = scratch_[j];
      if (f.min[other] > e.max[other] + skin || e.min[other] > f.max[other] + skin) continue;
      if (!settings.CanTouch(e.layer, f.layer) || attachmentOf(e) == attachmentOf(f)) continue;
      bool trigger = e.c->isTrigger || f.c->isTrigger;
      float gap = BoxSeparation(*e.box, *f.box);
      if (trigger ? gap >= 0 : gap > skin) continue;
      Collider2D* a = e.c;
      Collider2D* b = f.c;
      if (b->InstanceId() < a->InstanceId()) std::swap(a, b);
      out.push_back({a->InstanceId(), b->InstanceId(),
                     trigger ? ContactKind::Trigger : ContactKind::Solid, a, b, false});
    }
  }
  std::sort(out.begin(), out.end(), [](const Pair& x, const Pair& y) { return KeyLess(x, y); });
}

void PhysicsWorld::EvaluateContacts() {
  DeliverPendingEnds();
  ComputeTouching(nextTouching_);

  std::vector<Pair>& ended = ended_;
  std::vector<Pair>& begun = begun_;
  ended.clear();
  begun.clear();
  std::size_t i = 0, j = 0;
  while (i < touching_.size() || j < nextTouching_.size()) {
    if (j == nextTouching_.size() ||
        (i < touching_.size() && KeyLess(touching_[i], nextTouching_[j]))) {
      ended.push_back(touching_[i++]);
    } else if (i == touching_.size() || KeyLess(nextTouching_[j], touching_[i])) {
      begun.push_back(nextTouching_[j++]);
    } else {
      nextTouching_[j++].announced = touching_[i++].announced;
    }
  }
  touching_.swap(nextTouching_);

  // Handlers may show, hide or disable areas as they run; every step below re-checks.
  for (const Pair& p : ended) {
    if (!p.announced) continue;
    Notify(*p.a, *p.b, p.kind, false);
    Notify(*p.b, *p.a, p.kind, false);
  }
  for (const Pair& p : begun) {
    auto it = std::lower_bound(touching_.begin(), touching_.end(), p,
                               [](const Pair& x, const Pair& y) { return KeyLess(x, y); });
    if (it == touching_.end() || !SameKey(*it, p)) continue;  // one side left meanwhile
    it->announced = true;
    Notify(*p.a, *p.b, p.kind, true);
    Notify(*p.b, *p.a, p.kind, true);
  }
  DeliverPendingEnds();
}

void PhysicsWorld::DeliverPendingEnds() {
  while (!pendingEnds_.empty()) {
    std::vector<PendingEnd> batch;
    batch.swap(pendingEnds_);
    for (const PendingEnd& e : batch)
      if (Collider2D* s = e.survivor.get()) Notify(*s, *e.gone, e.kind, false);
  }
}

void PhysicsWorld::FlushEndsOf(Collider2D& gone) {
  std::vector<PendingEnd> mine;
  std::erase_if(pendingEnds_, [&](const PendingEnd& e) {
    if (e.survivorRaw == &gone) return true;
    if (e.gone != &gone) return false;
    mine.push_back(e);
    return true;
  });
  if (Unloading()) return;
  for (const PendingEnd& e : mine)
    if (Collider2D* s = e.survivor.get()) Notify(*s, gone, e.kind, false);
}

void PhysicsWorld::Notify(Collider2D& self, Collider2D& other, ContactKind kind, bool begin) {
  if (!self.inPhysics() || Unloading()) return;
  GameObject* go = self.gameObject();
  if (!go || !go->activeInHierarchy()) return;
  // Nothing here would hear it (the pair is still tracked: a handler added later gets its end).
  if (!go->hasContactHandlers()) return;

  // A kept list per nesting level: a handler that destroys an area delivers its ends at once.
  if (notifyDepth_ == notifyTargets_.size()) notifyTargets_.emplace_back();
  std::vector<Ref<Component>>& targets = notifyTargets_[notifyDepth_++];
  // Only the components whose class handles contacts: the rest would be called for nothing.
  const auto& classes = go->componentClasses();
  for (std::size_t i = 0; i < classes.size(); ++i)
    if (classes[i]->hasContactHandlers) targets.emplace_back(go->components()[i].get());

  Collision2D info;
  if (kind == ContactKind::Solid) {
    info.gameObject = other.gameObject();
    info.collider = &other;
    info.otherCollider = &self;
    info.rigidbody = other.attachedRigidbody();
    // Velocities from before the step's solve: a landing reports how hard it hit.
    Rigidbody2D* mine = self.attachedRigidbody();
    Vec2 theirs = info.rigidbody ? info.rigidbody->preStepVelocity_ : Vec2{};
    info.relativeVelocity = theirs - (mine ? mine->preStepVelocity_ : Vec2{});
  }
  // Each handler sees what the previous one changed.
  for (const Ref<Component>& ref : targets) {
    Component* c = ref.get();
    if (!c) continue;
    if (kind == ContactKind::Trigger) {
      begin ? c->OnTriggerEnter2D(&other) : c->OnTriggerExit2D(&other);
    } else {
      begin ? c->OnCollisionEnter2D(info) : c->OnCollisionExit2D(info);
    }
  }
  targets.clear();
  --notifyDepth_;
}

}  // namespace sl
