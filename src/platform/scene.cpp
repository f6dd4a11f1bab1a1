/*
 * Owns the root objects of a scene through one list of unique pointers. Creating, adopting and
 * releasing roots change that list, and lookups walk it in order, so the earliest matching root
 * wins. Pointers handed out are borrowed.
 */
#include "platform/scene.h"

#include <algorithm>

namespace sl {

Scene::~Scene() {
  while (!roots_.empty()) roots_.pop_back();
}

GameObject* Scene::CreateObject(std::string name) {
  auto obj = std::make_unique<GameObject>(std::move(name));
  obj->scene_ = this;
  GameObject* raw = obj.get();
  roots_.push_back(std::move(obj));
  return raw;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> obj) {
  obj->SetSceneRecursive(this);
  roots_.push_back(std::move(obj));
}

bool Scene::MoveRootTo(GameObject* root, Scene& to) {
  // Refusing before the release leaves root where it was.
  if (&to == this || to.kind_ != kind_) return false;
  auto held = ReleaseRoot(root);
  if (!held) return false;
  to.AdoptRoot(std::move(held));
  return true;
}

std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject* obj) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == obj; });
  if (it == roots_.end()) return nullptr;
  // Moved out first, because erase would destroy an object still held by the list.
  auto out = std::move(*it);
  roots_.erase(it);
  return out;
}

GameObject* Scene::Find(const std::string& path) const {
  std::size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (auto& r : roots_)
    if (r->name == first) {
      if (slash == std::string::npos) return r.get();
      // "root/arm/hand" looks for "arm/hand" under "root"; if that fails, later roots of the same
      // name are still tried.
      if (GameObject* c = r->FindChild(path.substr(slash + 1))) return c;
    }
  return nullptr;
}

namespace {
void CollectTag(const GameObject& o, const std::string& tag, std::vector<GameObject*>& out) {
  // Skips the whole subtree.
  if (!o.activeInHierarchy()) return;
  if (o.tag == tag) out.push_back(const_cast<GameObject*>(&o));
  for (auto& c : o.children()) CollectTag(*c, tag, out);
}
}  // namespace

std::vector<GameObject*> Scene::FindWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (auto& r : roots_) CollectTag(*r, tag, out);
  return out;
}

}  // namespace sl
