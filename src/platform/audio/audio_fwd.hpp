#pragma once
// Sound's types, declared only: for a header that names them by pointer or reference.
namespace eng {

struct AudioClip;
class AudioDevice;
enum class AudioChannel;

}  // namespace eng
