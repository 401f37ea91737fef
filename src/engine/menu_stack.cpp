#include "engine/menu_stack.h"

namespace dolmet {

void stack_set_capacity(MenuStack &stack, SavedStack &saved, size_t capacity) {
  stack.capacity = capacity < 1 ? 1 : capacity;
  stack.entries.reserve(stack.capacity);
  saved.entries.reserve(stack.capacity);
}

void stack_empty(MenuStack &stack) {
  stack.entries.resize(1);
  stack.cursor = ContinuationCursor{};
}

void stack_set_position(MenuStack &stack, uint16_t position) {
  if (stack.entries.size() <= 1)
    return; // the bottom entry keeps its 0
  uint16_t &top = stack.entries.back();
  top = static_cast<uint16_t>((top & 0xFF) | ((position & 0xFF) << 8));
}

void stack_save(const MenuStack &stack, SavedStack &saved) {
  saved.entries.assign(stack.entries.begin(), stack.entries.end());
  saved.cursor = stack.cursor;
}

void stack_restore(MenuStack &stack, const SavedStack &saved) {
  stack.entries.assign(saved.entries.begin(), saved.entries.end());
  stack.cursor = saved.cursor;
}

} // namespace dolmet
