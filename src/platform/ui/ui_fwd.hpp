#pragma once
// The interface's components, declared only: for a header that holds them by pointer.
namespace eng {

class Button;
class ButtonPresses;
class Canvas;
class ClipChildren;
class FocusRing;
class FocusScope;
class Image;
class KeepClear;
class LayoutBox;
class ScrollView;
class Slider;
class SpriteDisplay;
class TextLabel;

}  // namespace eng
