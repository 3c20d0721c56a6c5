#pragma once

#include <stdexcept>
#include <string>

namespace zephra {

// Raised by an engine operation whose implementation has not been written yet. It marks
// a gap on purpose: such an operation never pretends to work.
class ENotImplementedYet : public std::logic_error {
 public:
  explicit ENotImplementedYet(const std::string& operation)
      : std::logic_error("not implemented yet: " + operation) {}
};

}  // namespace zephra
