#pragma once
// A missing or malformed content file: names the file and the field.
#include <stdexcept>
#include <string>

namespace eng {

class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string field, const std::string& what)
      : std::runtime_error(file + ": " + (field.empty() ? std::string() : "field '" + field + "': ") + what),
        file_(std::move(file)),
        field_(std::move(field)) {}
  [[nodiscard]] const std::string& file() const { return file_; }
  [[nodiscard]] const std::string& field() const { return field_; }

 private:
  std::string file_;
  std::string field_;
};

}  // namespace eng
