// The macro's position stack: where the macro stands while it types (top
// level, braces, a formula, a menu node or a prompt), carried from one cell
// of a macro to the next, with the walker's continuation cursor and the
// copy taken at the start of each cell.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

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
// beyond it is refused (the caller reports it). The room is fixed, so a
// push or pop is a store and a count.
inline constexpr size_t kMenuStackRoom = 1000;
struct MenuStack {
  std::array<uint16_t, kMenuStackRoom> entries{};
  size_t size = 1; // entries in use, the bottom entry included
  size_t capacity = kMenuStackRoom;
  ContinuationCursor cursor;
  // The kind of the top entry, kept beside the entries: the scanner asks for
  // it at every character, and so reads one byte rather than the count and
  // then the entry it points to.
  uint8_t top = kBottomEntry;
};

// The stack and cursor copied at the start of a cell, restored when the cell
// is translated again after an edit.
struct SavedStack {
  std::array<uint16_t, kMenuStackRoom> entries{};
  size_t size = 1;
  ContinuationCursor cursor;
};

// Sets the capacity (bottom entry included), at most the room.
void stack_set_capacity(MenuStack &stack, size_t capacity);
// The top entry, whole.
inline uint16_t stack_top(const MenuStack &stack) { return stack.entries[stack.size - 1]; }
// The kind of the top entry.
inline uint8_t top_kind(const MenuStack &stack) { return stack.top; }
// The stack is empty when only the bottom entry is left.
inline bool stack_is_empty(const MenuStack &stack) { return stack.size == 1; }
// Whether an entry's kind is a node entry.
inline bool is_node_kind(uint8_t kind) {
  return kind >= kFirstNodeEntry && kind < kFirstPromptEntry;
}
inline bool top_is_node(const MenuStack &stack) { return is_node_kind(top_kind(stack)); }
inline bool top_is_prompt(const MenuStack &stack) { return top_kind(stack) >= kFirstPromptEntry; }
// The node number of a node entry on top.
inline int top_node(const MenuStack &stack) { return top_kind(stack) - kFirstNodeEntry; }
// The current item's position of the entry on top.
inline uint16_t top_position(const MenuStack &stack) {
  return static_cast<uint16_t>(stack.entries[stack.size - 1] >> 8);
}
// Pushes an entry with position 0; false (nothing pushed) when the stack is full.
inline bool stack_push(MenuStack &stack, uint8_t kind) {
  if (stack.size >= stack.capacity)
    return false;
  stack.entries[stack.size++] = kind;
  stack.top = kind;
  return true;
}
// The top kind taken again from the entries, once their count has changed.
inline void stack_retake_top(MenuStack &stack) {
  stack.top = static_cast<uint8_t>(stack.entries[stack.size - 1] & 0xFF);
}
// Removes the top entry; the bottom entry stays.
inline void stack_pop(MenuStack &stack) {
  if (stack.size > 1) {
    --stack.size;
    stack_retake_top(stack);
  }
}
// Leaves only the bottom entry and ends the current continuation.
void stack_empty(MenuStack &stack);
// Sets the current item's position of the entry on top.
inline void stack_set_position(MenuStack &stack, uint16_t position) {
  if (stack.size <= 1)
    return; // the bottom entry keeps its 0
  uint16_t &top = stack.entries[stack.size - 1];
  top = static_cast<uint16_t>((top & 0xFF) | ((position & 0xFF) << 8));
}
// Copies the stack and cursor into the saved copy / back from it.
void stack_save(const MenuStack &stack, SavedStack &saved);
void stack_restore(MenuStack &stack, const SavedStack &saved);

} // namespace dolmet
