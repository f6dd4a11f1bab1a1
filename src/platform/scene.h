// A scene: the root objects of one loaded level (menu, battle, tutorial), built from data.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/object.h"

namespace sl {

class Scene {
 public:
  enum class Kind { Normal, Persistent, Templates };
  Scene(std::string name, int buildIndex, Kind kind = Kind::Normal)
      : name_(std::move(name)), buildIndex_(buildIndex), kind_(kind) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  Kind kind() const { return kind_; }
  bool IsLive() const { return kind_ != Kind::Templates; }

  GameObject* CreateObject(std::string name);  // a new root (Awake runs as in Engine)
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // Hands a root of this scene, with its tree, to another scene of the same kind (a checked
  // template becoming the loaded one). False when root is not one of this scene's roots.
  bool MoveRootTo(GameObject* root, Scene& to);

  GameObject* Find(const std::string& nameOrPath) const;  // first root named so, or "root/child"
  std::vector<GameObject*> FindWithTag(const std::string& tag) const;  // active ones only
  template <class T>
  T* FindObjectOfType() const;
  template <class T>
  std::vector<T*> FindObjectsOfType() const;

 private:
  friend class Engine;
  friend class GameObject;
  void AdoptRoot(std::unique_ptr<GameObject> obj);
  std::unique_ptr<GameObject> ReleaseRoot(GameObject* obj);
  std::string name_;
  int buildIndex_;
  Kind kind_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

namespace detail {
template <class T>
void CollectOfType(const GameObject& o, std::vector<T*>& out) {
  if (!o.activeInHierarchy()) return;
  for (T* t : o.GetComponents<T>()) out.push_back(t);
  for (auto& c : o.children()) CollectOfType(*c, out);
}
}  // namespace detail

template <class T>
std::vector<T*> Scene::FindObjectsOfType() const {
  std::vector<T*> out;
  for (auto& r : roots_) detail::CollectOfType(*r, out);
  return out;
}
template <class T>
T* Scene::FindObjectOfType() const {
  auto all = FindObjectsOfType<T>();
  return all.empty() ? nullptr : all.front();
}

}  // namespace sl
