#pragma once
// The bottom layer's types, declared only: for a header that holds them by pointer or reference.
namespace eng {

class Component;
class FrameClock;
class Input;
class Log;
class Random;
class Runtime;
class Scene;
class SceneObject;
class SequenceRunner;

}  // namespace eng
