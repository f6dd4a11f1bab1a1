/*
 * Places skill pieces at anchor objects, either by moving the listed piece or by instantiating a
 * copy with the anchor's position and rotation.
 */
#include "fighter/skill_pieces.h"

namespace sl {

// Both lists are paired by index: with three objects and two transforms, index 2 fails. Bounds are
// tested before indexing, and empty references count as missing.
bool HasPieceAndPoint(const PieceList& objects, const PieceList& transforms, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < objects.size() && objects[i] &&
         static_cast<std::size_t>(i) < transforms.size() && transforms[i];
}

// Leaves the active state alone; the caller switches the piece on.
GameObject* MovePieceToPoint(const PieceList& objects, const PieceList& transforms, int i) {
  if (!HasPieceAndPoint(objects, transforms, i)) return nullptr;
  GameObject* piece = objects[i].get();
  piece->transform.SetEulerAngles(transforms[i]->transform.eulerAngles());
  piece->transform.SetPosition(transforms[i]->transform.position());
  return piece;
}

GameObject* CopyPieceAtPoint(const PieceList& objects, const PieceList& transforms, int i) {
  if (!HasPieceAndPoint(objects, transforms, i)) return nullptr;
  return CopyAt(*objects[i], *transforms[i]);
}

GameObject* CopyAt(const GameObject& original, const GameObject& anchor) {
  return Engine::Current().Instantiate(original, anchor.transform.position(),
                                       anchor.transform.eulerAngles());
}

}  // namespace sl
