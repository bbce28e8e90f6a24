#pragma once
// The battle's floating numbers and sparks: amounts that pop over a fighter, rise and fade; combo
// counts over the board; bursts of sparks where a group was removed. Pure presentation: it draws
// itself on one object and keeps its own random stream, so it never changes the game's draws.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

class PopLayer : public eng::Component {
 public:
  struct Pop {
    std::string text;
    eng::Vec2 at;  // where it appears (screen pixels)
    eng::Color color;
    float size = 64;    // text height at full size
    float life = 1.0f;  // seconds
    float rise = 150;   // pixels it climbs over its life
    float age = 0;
  };

  // A text that pops in, rises and fades; kept clear of the screen's sides.
  void AddPop(Pop pop);
  // A rough width of a text at a size: digits and Latin letters narrow, Japanese full width.
  static float WidthOf(const std::string& utf8, float size);
  // count sparks flying out from at, in the given colour, and a ring of light spreading from it.
  void AddBurst(eng::Vec2 at, eng::Color color, int count, float speed = 760);

  const std::vector<Pop>& pops() const { return pops_; }
  std::size_t sparkCount() const { return sparks_.size(); }
  // The bursts still spreading: where each one started and in which colour (one ring a burst).
  struct Ring {
    eng::Vec2 at;
    eng::Color color;  // the burst's own colour; drawn lighter
    float age;
  };
  const std::vector<Ring>& rings() const { return rings_; }

  // Where a pop stands at its age: its text's centre, size and opacity.
  struct PopFrame {
    eng::Vec2 centre;
    float size;
    float opacity;
  };
  static PopFrame FrameOf(const Pop& p);

  static constexpr std::size_t kMaxSparks = 600;

  bool IsDrawable() const override { return true; }
  void Draw(eng::DrawContext& ctx) override;

 protected:
  void Update() override;

 private:
  struct Spark {
    eng::Vec2 pos, vel;
    eng::Color color;
    float size, age, life;
  };
  float Rand01();
  std::vector<Ring> rings_;
  std::vector<Pop> pops_;
  std::vector<Spark> sparks_;
  std::uint64_t rng_ = 0x6A09E667F3BCC909ULL;
};
