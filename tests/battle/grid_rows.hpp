#pragma once
// A board grid written as rows of kind letters ("RGB.../..."), failing the test when it is malformed.
#include <gtest/gtest.h>

#include <string>

#include "battle/board_grid.hpp"

namespace gridtest {

inline BoardGrid Grid(const char* rows) {
  std::string error;
  auto g = BoardGrid::FromRows(rows, error);
  EXPECT_TRUE(g) << rows << ": " << error;
  return g ? *g : BoardGrid();
}

}  // namespace gridtest
