// A skill helper's pieces, as the fighter's helper and a skill object's both keep them:
// objects[i], a piece placed beforehand or a template to copy, goes to the point transforms[i].
#pragma once
#include <vector>

#include "platform/engine.h"

namespace sl {

using PieceList = std::vector<Ref<GameObject>>;

// Whether piece i and its point are both there.
bool HasPieceAndPoint(const PieceList& objects, const PieceList& transforms, int i);
// Turns and moves placed piece i to its point and returns it (still hidden); null when the
// piece or its point is missing.
GameObject* MovePieceToPoint(const PieceList& objects, const PieceList& transforms, int i);
// A copy of template i at its point's place and turn; null when either is missing.
GameObject* CopyPieceAtPoint(const PieceList& objects, const PieceList& transforms, int i);
// A copy of original at anchor's place and turn.
GameObject* CopyAt(const GameObject& original, const GameObject& anchor);

}  // namespace sl
