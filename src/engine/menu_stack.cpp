#include "engine/menu_stack.h"

#include <algorithm>
#include <cstring>

namespace dolmet {

void stack_set_capacity(MenuStack &stack, size_t capacity) {
  stack.capacity = std::clamp<size_t>(capacity, 1, kMenuStackRoom);
  stack.size = std::min(stack.size, stack.capacity);
  stack_retake_top(stack);
}

void stack_empty(MenuStack &stack) {
  stack.size = 1;
  stack.top = kBottomEntry;
  stack.cursor = ContinuationCursor{};
}

namespace {

// Copies the first n entries. A stack is seldom more than a few entries
// deep: those go as one fixed block, without a call.
void copy_entries(const std::array<uint16_t, kMenuStackRoom> &from,
                  std::array<uint16_t, kMenuStackRoom> &to, size_t n) {
  constexpr size_t kBlock = 16;
  if (n <= kBlock)
    std::memcpy(to.data(), from.data(), kBlock * sizeof(uint16_t));
  else
    std::copy_n(from.begin(), n, to.begin());
}

} // namespace

void stack_save(const MenuStack &stack, SavedStack &saved) {
  copy_entries(stack.entries, saved.entries, stack.size);
  saved.size = stack.size;
  saved.cursor = stack.cursor;
}

void stack_restore(MenuStack &stack, const SavedStack &saved) {
  copy_entries(saved.entries, stack.entries, saved.size);
  stack.size = saved.size;
  stack_retake_top(stack);
  stack.cursor = saved.cursor;
}

} // namespace dolmet
