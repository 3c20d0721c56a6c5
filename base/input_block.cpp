/*
 * Defines the two input block flags, both off at start.
 */
#include "base/input_block.h"

namespace zephra::ui {

bool BlockKeyInput = false;
bool BlockMouseInput = false;

}  // namespace zephra::ui
