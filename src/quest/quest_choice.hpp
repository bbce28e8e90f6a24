#pragma once
// What a press asks of the quest list on the canvas (QuestManager): to keep the chosen number. The
// list makes its buttons; a button knows the list only through this.
class QuestChoice {
 public:
  virtual void SetCharacterNumber(int number) = 0;

 protected:
  ~QuestChoice() = default;
};
