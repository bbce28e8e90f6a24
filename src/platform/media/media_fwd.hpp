#pragma once
// The media components, declared only: for a header that holds them by pointer.
namespace eng {

class AnimationController;
class AudioSource;
class ParticleEffect;
class VideoPlayer;

}  // namespace eng
