#include "engine/menu_stack.h"

#include <algorithm>

namespace dolmet {

void stack_set_capacity(MenuStack &stack, size_t capacity) {
  stack.capacity = std::clamp<size_t>(capacity, 1, kMenuStackRoom);
  stack.size = std::min(stack.size, stack.capacity);
}

void stack_empty(MenuStack &stack) {
  stack.size = 1;
  stack.cursor = ContinuationCursor{};
}

void stack_set_position(MenuStack &stack, uint16_t position) {
  if (stack.size <= 1)
    return; // the bottom entry keeps its 0
  uint16_t &top = stack.entries[stack.size - 1];
  top = static_cast<uint16_t>((top & 0xFF) | ((position & 0xFF) << 8));
}

void stack_save(const MenuStack &stack, SavedStack &saved) {
  std::copy_n(stack.entries.begin(), stack.size, saved.entries.begin());
  saved.size = stack.size;
  saved.cursor = stack.cursor;
}

void stack_restore(MenuStack &stack, const SavedStack &saved) {
  std::copy_n(saved.entries.begin(), saved.size, stack.entries.begin());
  stack.size = saved.size;
  stack.cursor = saved.cursor;
}

} // namespace dolmet
