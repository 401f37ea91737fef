// The macro's position stack: where the macro stands while it types (top
// level, braces, a formula, a menu node or a prompt), carried from one cell
// of a macro to the next, with the walker's continuation cursor and the
// copy taken at the start of each cell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dolmet {

// Kinds of entries (the low byte of an entry).
inline constexpr uint8_t kBottomEntry = 0;
inline constexpr uint8_t kFormulaMarker = 125;
inline constexpr uint8_t kArgumentMarker = 126;
inline constexpr uint8_t kTextMarker = 127;
inline constexpr uint8_t kFirstNodeEntry = 128;   // node entries: 128 + node number
inline constexpr uint8_t kFirstPromptEntry = 232; // prompt entries: the prompt byte

// The last continuation byte taken: a node of the source tree and a byte
// position in its string, or none (node -1).
struct ContinuationCursor {
  int16_t node = -1;
  uint16_t position = 0;
};

// Entries are 16-bit: kind in the low byte, the current item's position in
// the high byte (node entries only). entries[0] is the bottom entry, 0, and is
// never popped. The stack never holds more than capacity entries: a push
// beyond it is refused (the caller reports it).
struct MenuStack {
  std::vector<uint16_t> entries{0};
  size_t capacity = 1000;
  ContinuationCursor cursor;
};

// The stack and cursor copied at the start of a cell, restored when the cell
// is translated again after an edit.
struct SavedStack {
  std::vector<uint16_t> entries{0};
  ContinuationCursor cursor;
};

// Sets the capacity (bottom entry included) and reserves the room once.
void stack_set_capacity(MenuStack &stack, SavedStack &saved, size_t capacity);
// The top entry, whole.
inline uint16_t stack_top(const MenuStack &stack) { return stack.entries.back(); }
// The kind of the top entry.
inline uint8_t top_kind(const MenuStack &stack) {
  return static_cast<uint8_t>(stack.entries.back() & 0xFF);
}
// The stack is empty when only the bottom entry is left.
inline bool stack_is_empty(const MenuStack &stack) { return stack.entries.size() == 1; }
inline bool top_is_node(const MenuStack &stack) {
  uint8_t k = top_kind(stack);
  return k >= kFirstNodeEntry && k < kFirstPromptEntry;
}
inline bool top_is_prompt(const MenuStack &stack) { return top_kind(stack) >= kFirstPromptEntry; }
// The node number of a node entry on top.
inline int top_node(const MenuStack &stack) { return top_kind(stack) - kFirstNodeEntry; }
// The current item's position of the entry on top.
inline uint16_t top_position(const MenuStack &stack) {
  return static_cast<uint16_t>(stack.entries.back() >> 8);
}
// Pushes an entry with position 0; false (nothing pushed) when the stack is full.
inline bool stack_push(MenuStack &stack, uint8_t kind) {
  if (stack.entries.size() >= stack.capacity)
    return false;
  stack.entries.push_back(kind);
  return true;
}
// Removes the top entry; the bottom entry stays.
inline void stack_pop(MenuStack &stack) {
  if (stack.entries.size() > 1)
    stack.entries.pop_back();
}
// Leaves only the bottom entry and ends the current continuation.
void stack_empty(MenuStack &stack);
// Sets the current item's position of the entry on top.
void stack_set_position(MenuStack &stack, uint16_t position);
// Copies the stack and cursor into the saved copy / back from it.
void stack_save(const MenuStack &stack, SavedStack &saved);
void stack_restore(MenuStack &stack, const SavedStack &saved);

} // namespace dolmet
