#pragma once
// A workbook-shaped table of the characters' texts and numbers, one named sheet of rows each. The game
// itself reads the character records instead; this is the layout that authoring tools fill.
#include <string>
#include <vector>

class Enemy {
 public:
  // One row: exactly the text and number fields of a character record, in the same order.
  struct Param {
    int id = 0;
    std::string characterName;
    std::string type;
    std::string feature;
    std::string favorite;
    std::string skill;
    int hp = 0;
    int atack = 0;
    int heal = 0;
  };
  struct Sheet {
    std::string name;
    std::vector<Param> list;
  };

  std::vector<Sheet> sheets;
};
