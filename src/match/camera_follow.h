// The arithmetic of the match cameras, apart from the scene: where the following camera
// aims and how both change their orthographic size.
#pragma once
#include "platform/vec.h"

namespace sl {

struct FollowTuning {
  float moveSpeed = 0.1f;  // interpolation factor per frame, 0..1
  float zoomSpeed = 1;     // size change per second
  float minZoomDistance = 4;
  float extraSizeX = 0;
  float extraSizeZoom = 1;
};

struct FollowStep {
  float targetX = 0;  // after the edge clamp
  float minOriginX = 0, maxOriginX = 0;
  Vec3 position;   // the camera's new position
  float size = 0;  // its new orthographic size
};

// One late-frame step of the following camera. aspect = view width / height (> 0).
FollowStep StepFollowCamera(Vec3 position, float size, float aspect, float dt,
                            const FollowTuning& t, float minBgX, float maxBgX, float minCharX,
                            float maxCharX, float minDistanceBetweenPlayer);

// Spherical interpolation of two vectors from the origin: the direction turns by the
// fraction t (clamped to 0..1) of the angle between them, the length changes linearly.
Vec3 Slerp(Vec3 from, Vec3 to, float t);

}  // namespace sl
