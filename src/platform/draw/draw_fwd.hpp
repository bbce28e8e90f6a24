#pragma once
// Drawing's types, declared only: for a header that names them by pointer or reference.
namespace eng {

class DrawContext;
class Renderer;
struct Sprite;
struct TextStyle;

}  // namespace eng
