// What each letter selects in a node of the source menu tree, worked out
// the first time the node is used in a job: the item's place, the target
// tree's letter at that place and the continuation the command goes on
// with. A macro types a menu letter every few characters; with the node's
// choices at hand, a letter needs no walk along the node's string.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace dolmet {

struct LetterChoice {
  bool found = false;        // the node has an item with this letter
  uint16_t position = 0;     // the item's place in the node's string
  int16_t target = -1;       // the byte the target's letter is written as, or -1
  uint16_t continuation = 0; // the place of the continuation byte
  uint8_t next = 0;          // the continuation byte (an entry), or 0: the command is complete
};

// The choices of one node, by the byte the macro types.
using NodeChoices = std::array<LetterChoice, 256>;

struct MenuIndex {
  // The trees the choices were worked out for; other trees empty the index.
  const std::string_view *source = nullptr;
  const std::string_view *target = nullptr;
  // By node number (node entries are 128 + the node number, below 232).
  std::array<std::unique_ptr<NodeChoices>, 104> nodes;
  // Used when there is no memory for a node's choices: worked out anew each time.
  NodeChoices spare;
};

} // namespace dolmet
