#pragma once
// The interface's components, declared only: for a header that holds them by pointer.
namespace eng {

class Button;
class ButtonPresses;
class Canvas;
class Image;
class LayoutBox;
class ScrollView;
class Slider;
class SpriteDisplay;
class TextLabel;

}  // namespace eng
