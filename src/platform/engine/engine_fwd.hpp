#pragma once
// The engine, declared only: for a header that names it (a function that takes the engine).
namespace eng {

class Engine;
class EngineProbe;
class SceneManager;
struct SceneDef;

}  // namespace eng
