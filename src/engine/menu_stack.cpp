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
