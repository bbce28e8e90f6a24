/*
 * Turns ad modes into words and back, with the same four spellings in both directions.
 */
#include "platform/services/ad_settings.hpp"

namespace eng {

// Matching is case-sensitive; on unknown text it returns false and leaves out untouched.
bool ParseAdMode(const std::string& text, AdMode& out) {
  if (text == "ready") out = AdMode::Ready;
  else if (text == "none") out = AdMode::None;
  else if (text == "skip") out = AdMode::Skip;
  else if (text == "fail") out = AdMode::Fail;
  else return false;
  return true;
}

const char* AdModeName(AdMode m) {
  switch (m) {
    case AdMode::Ready: return "ready";
    case AdMode::None: return "none";
    case AdMode::Skip: return "skip";
    case AdMode::Fail: return "fail";
  }
  return "ready";
}

}  // namespace eng
