#pragma once
// One queued move: an object, where it ends and how long it takes. It starts wherever the object
// stands when its batch begins.
#include "platform/core/math.hpp"
#include "platform/core/object_ref.hpp"
#include "platform/core/scene_object.hpp"

struct AnimData {
  AnimData(eng::SceneObject* target, eng::Vec3 position, float dur)
      : targetObject(target), targetPosition(position), duration(dur) {}
  // A weak reference: a deleted piece may still have moves waiting in the queue.
  eng::Ref<eng::SceneObject> targetObject;
  eng::Vec3 targetPosition;
  float duration;
};
