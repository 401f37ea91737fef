// Menu trees as compile-time data. A tree is written node by node in a short
// notation (a letter stands for itself, "·" for a blank, [n] for the child
// node n, <v> for the prompt byte v) and turned into the node byte strings by
// constexpr functions. A national tree is the English tree's shape with that
// version's item letters put in, and the build refuses a letter list that does
// not fit the shape.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace dolmet {

// Nodes in every menu tree of the English edition.
inline constexpr std::size_t kMenuNodeCount = 83;

// Byte values of a node string.
inline constexpr uint8_t kMenuBlank = 0x20;
inline constexpr uint8_t kMenuChildBase = 128;   // 128 + n: child node n
inline constexpr uint8_t kMenuPromptFirst = 232; // 232..255: a prompt

// The Swedish letters as the trees hold them: bytes from 0x80 up are structure
// there, so å and ö become the codes 1 and 2.
inline constexpr uint8_t kMenuLetterRingA = 1;
inline constexpr uint8_t kMenuLetterUmlautO = 2;

// All node strings of one tree in one block: node n occupies
// bytes[starts[n] .. starts[n + 1] - 2], followed by its NUL.
template <std::size_t Size, std::size_t Nodes> struct MenuBytes {
  std::array<char, Size> bytes{};
  std::array<uint16_t, Nodes + 1> starts{};

  // Node n's string, without its NUL.
  constexpr std::string_view node(std::size_t n) const {
    return std::string_view(bytes.data() + starts[n], starts[n + 1] - starts[n] - 1u);
  }
};

namespace menu_detail {

// Called only when the notation is malformed: not a constant expression, so
// the compile stops at the offending node.
inline void bad_menu_notation() {}

// Reads the decimal number of "[n]" or "<v>" that starts after position i and
// ends at the closing character; i is left on the closing character.
constexpr unsigned read_number(std::string_view text, std::size_t &i, char close) {
  unsigned value = 0;
  std::size_t digits = 0;
  ++i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    value = value * 10 + static_cast<unsigned>(text[i] - '0');
    ++i;
    ++digits;
  }
  if (digits == 0 || i >= text.size() || text[i] != close)
    bad_menu_notation();
  return value;
}

// Walks one node's notation, handing each byte to emit.
// A letter from 128 up (the German a-umlaut, written as its byte) may stand
// only where a group begins: anywhere else it would read as structure.
template <typename Emit> constexpr void decode_node(std::string_view text, Emit &&emit) {
  bool group_start = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool at_group_start = group_start;
    group_start = false;
    if (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xB7') { // "·" in UTF-8
      emit(kMenuBlank);
      group_start = true;
      ++i;
    } else if (c == '[') {
      const unsigned child = read_number(text, i, ']');
      if (child >= kMenuNodeCount)
        bad_menu_notation();
      emit(static_cast<uint8_t>(kMenuChildBase + child));
    } else if (c == '<') {
      const unsigned prompt = read_number(text, i, '>');
      if (prompt < kMenuPromptFirst || prompt > 255)
        bad_menu_notation();
      emit(static_cast<uint8_t>(prompt));
    } else {
      const auto letter = static_cast<uint8_t>(c);
      if (letter <= kMenuBlank || (letter >= 0x80 && !at_group_start) || c == ']' || c == '>')
        bad_menu_notation();
      emit(letter);
    }
  }
}

} // namespace menu_detail

// True when the byte at pos of a node string is an item letter: the first byte
// and every byte after a blank begin a group and are letters whatever their
// value; otherwise 1, 2 and 33..127 are letters, blanks and bytes from 128 up
// are structure.
constexpr bool is_item_letter(std::string_view node, std::size_t pos) {
  if (pos == 0 || static_cast<uint8_t>(node[pos - 1]) == kMenuBlank)
    return true;
  const auto b = static_cast<uint8_t>(node[pos]);
  return b == kMenuLetterRingA || b == kMenuLetterUmlautO || (b > kMenuBlank && b < 0x80);
}

// The number of bytes a tree needs, NULs included.
template <std::size_t Nodes>
constexpr std::size_t encoded_menu_size(const std::array<std::string_view, Nodes> &notation) {
  std::size_t size = 0;
  for (const std::string_view node : notation) {
    menu_detail::decode_node(node, [&size](uint8_t) { ++size; });
    ++size;
  }
  return size;
}

// Turns a tree written in the notation into its node strings.
template <std::size_t Size, std::size_t Nodes>
constexpr MenuBytes<Size, Nodes> encode_menu(const std::array<std::string_view, Nodes> &notation) {
  MenuBytes<Size, Nodes> tree;
  std::size_t at = 0;
  for (std::size_t n = 0; n < Nodes; ++n) {
    tree.starts[n] = static_cast<uint16_t>(at);
    menu_detail::decode_node(notation[n],
                             [&tree, &at](uint8_t b) { tree.bytes[at++] = static_cast<char>(b); });
    tree.bytes[at++] = '\0';
  }
  tree.starts[Nodes] = static_cast<uint16_t>(at);
  return tree;
}

// How a national letter is stored in a tree: å and ö as the codes 1 and 2,
// every other letter as its own byte.
constexpr char stored_menu_letter(char letter) {
  if (letter == '\xE5')
    return static_cast<char>(kMenuLetterRingA);
  if (letter == '\xF6')
    return static_cast<char>(kMenuLetterUmlautO);
  return letter;
}

// True when every node's letter list has exactly as many letters as the shape
// node has item letters, and a letter from 128 up stands only where a group
// begins (elsewhere it would read as structure).
template <std::size_t Size, std::size_t Nodes>
constexpr bool letters_fit_shape(const MenuBytes<Size, Nodes> &shape,
                                 const std::array<std::string_view, Nodes> &letters) {
  for (std::size_t n = 0; n < Nodes; ++n) {
    const std::string_view node = shape.node(n);
    std::size_t used = 0;
    for (std::size_t pos = 0; pos < node.size(); ++pos) {
      if (!is_item_letter(node, pos))
        continue;
      if (used == letters[n].size())
        return false;
      const auto b = static_cast<uint8_t>(stored_menu_letter(letters[n][used++]));
      const bool group_start = pos == 0 || static_cast<uint8_t>(node[pos - 1]) == kMenuBlank;
      if (b == 0 || b == kMenuBlank || (b >= 0x80 && !group_start))
        return false;
    }
    if (used != letters[n].size())
      return false;
  }
  return true;
}

// A national tree: the shape's bytes with its item letters replaced, in string
// order, by the national letters of the same node.
template <std::size_t Size, std::size_t Nodes>
constexpr MenuBytes<Size, Nodes>
with_menu_letters(const MenuBytes<Size, Nodes> &shape,
                  const std::array<std::string_view, Nodes> &letters) {
  if (!letters_fit_shape(shape, letters))
    menu_detail::bad_menu_notation();
  MenuBytes<Size, Nodes> tree = shape;
  for (std::size_t n = 0; n < Nodes; ++n) {
    const std::string_view node = shape.node(n);
    std::size_t used = 0;
    for (std::size_t pos = 0; pos < node.size(); ++pos) {
      if (is_item_letter(node, pos))
        tree.bytes[shape.starts[n] + pos] = stored_menu_letter(letters[n][used++]);
    }
  }
  return tree;
}

// The node strings of a tree held in static storage, as a MenuTree needs them.
template <std::size_t Size, std::size_t Nodes>
constexpr std::array<std::string_view, Nodes> menu_nodes(const MenuBytes<Size, Nodes> &tree) {
  std::array<std::string_view, Nodes> nodes{};
  for (std::size_t n = 0; n < Nodes; ++n)
    nodes[n] = tree.node(n);
  return nodes;
}

} // namespace dolmet
