// The menu-tree walker: follows the keystrokes of a menu command through the
// source version's menu tree, writes the target tree's letter at the same
// place of the same node, and knows when the command is complete, when a
// prompt is closed and where Escape leads. It also carries the menu items
// that change the translation itself (punctuation, range names, the items
// that branch or quit).
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/session.h"

namespace dolmet {

// Whether the byte at position pos of a node string is an item letter: the
// first byte, a byte after a blank, and the bytes 1, 2 and 33..127.
bool is_item_letter(std::string_view node, size_t pos);

// A push on a full MenuStack: reported once per line as a syntax error.
// Always false.
bool refuse_push(Session &session);

// Pushes an entry; a push on a full MenuStack is refused and reported once
// per line as a syntax error. False when refused. Inline: the scanner
// pushes an entry every few characters.
[[gnu::always_inline]] inline bool push_entry(Session &session, uint8_t kind) {
  return stack_push(session.translator.stack, kind) || refuse_push(session);
}

// The macro typed "/" or "<" (or the menu key in braces).
void menu_enter(Session &session);
// A character typed while a node entry is on top; typed, the letter just
// appended to the work area, is replaced by the target's. True when the
// character is to be scanned again at the top level (a letter the file-save
// submenu lacks).
bool menu_letter(Session &session, uint8_t ch, char &typed);
// Enter in a node: selects the node's current item.
void menu_enter_key(Session &session);
// Enter in a prompt, or Escape: leaves the top entry and takes the next
// continuation of the same item, or ends the command.
void menu_back_out(Session &session);
// The right (next) or left (previous) key in a node: moves the current item.
void menu_move(Session &session, bool next);

} // namespace dolmet
