#pragma once
// Drives one battle: the opening, the pick-up and drag of a piece under a countdown, the cascade
// of match check, deletion and refill, the two exchanges of a turn and the end of the battle.
//
// Callbacks of the sequences only set the state; the next per-frame step acts on it. The states
// that wait for a sequence (Init, Wait, MyAtack, EnemyAtack) do nothing per frame.
#include "battle/piece.hpp"
#include "platform/core/component.hpp"
#include "platform/core/core_fwd.hpp"
#include "platform/core/object_ref.hpp"
#include "platform/core/sequence.hpp"
#include "platform/media/media_fwd.hpp"
#include "platform/ui/ui_fwd.hpp"

class Board;
class PlayAnimController;
class HpBarManager;

enum class GameState {
  Init = 0,
  Idle = 1,
  PieceMove = 2,
  MatchCheck = 3,
  DeletePiece = 4,
  FillPiece = 5,
  MyAtack = 6,
  EnemyAtack = 7,
  Wait = 8,
};

class GameManager : public eng::Component {
 public:
  static constexpr int MachingCount = 3;
  static constexpr float SelectedPieceAlpha = 0.5f;

  Board* board = nullptr;
  PlayAnimController* playAnimController = nullptr;
  HpBarManager* hpBarManager = nullptr;
  eng::AnimationController* animator = nullptr;
  // The battle cannot run a turn without these (the scene check names any left unwired).
  [[nodiscard]] std::vector<RequiredRef> RequiredRefs() const override {
    return {{"board", board != nullptr},
            {"playAnimController", playAnimController != nullptr},
            {"hpBarManager", hpBarManager != nullptr},
            {"animator", animator != nullptr},
            {"timeSlider", timeSlider != nullptr}};
  }
  GameState currentState = GameState::Init;
  eng::Ref<Piece> selectedPiece;
  eng::Ref<eng::SceneObject> selectedPieceObject;  // the drag copy
  int highestY = 0;
  int lawestY = 0;
  int boardWidth = 6;
  int boardHeight = 5;
  eng::Slider* timeSlider = nullptr;
  float countdown = 7;
  float countdownReset = 0;
  bool IsFingerMoved = false;
  eng::SceneObject* filterImage = nullptr;
  eng::SceneObject* atackButton = nullptr;
  eng::SceneObject* healButton = nullptr;
  // The player's タップ操作: a tap takes a piece, a tap on a neighbouring cell swaps it there (as a
  // drag would), a tap on the held piece lets it go. Off: the drag, as always. A move keeps the
  // way it was begun.
  bool tapMove = false;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Init();
  void InitBoad();
  void Idle();
  void SelectPiece();
  void PieceMove();
  void TapMove();
  void LetGo();
  void MatchCheck();
  void DeletePiece();
  void FillPiece();
  void MyAtack();
  eng::Task EnemyAtack();
  eng::Task EnemyKilled();
  eng::Task IDead();

  bool tapping_ = false;  // the move in hand is made by taps

  void ShowButtons(bool on);
  void SetFilter(bool on);
  void PlaceSlider(eng::Vec2 p);
};
