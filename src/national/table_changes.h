// Table sets written as changes to other table sets, built at compile time:
// vocabularies with some words replaced, and menu trees with some nodes
// replaced and the tree cut to fewer nodes. Each change names what it
// replaces as well, and the build refuses a change whose old word or old
// node is not what the base holds, so a change list reads (and is checked)
// like a table of differences.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "national/menu_notation.h"
#include "national/national_tables.h"

namespace dolmet {

// One word of a vocabulary replaced: the entry of code, which holds before,
// holds after instead.
struct WordChange {
  uint8_t code;
  std::string_view before;
  std::string_view after;
};

// A vocabulary with the changes made to it.
template <std::size_t N, std::size_t M>
constexpr std::array<VocabularyEntry, N> with_words(const std::array<VocabularyEntry, N> &base,
                                                    const WordChange (&changes)[M]) {
  std::array<VocabularyEntry, N> vocabulary = base;
  for (const WordChange &change : changes) {
    if (change.code >= N || base[change.code].code != change.code ||
        base[change.code].word != change.before || change.before == change.after)
      menu_detail::bad_menu_notation(); // not a constant expression: the build stops here
    vocabulary[change.code].word = change.after;
  }
  return vocabulary;
}

// One node of a menu tree replaced, both written in the tables' notation.
struct NodeChange {
  std::size_t node;
  std::string_view before;
  std::string_view after;
};

namespace menu_detail {

// Whether a node written in the notation gives exactly these bytes.
constexpr bool notation_gives(std::string_view notation, std::string_view bytes) {
  std::size_t at = 0;
  bool same = true;
  decode_node(notation, [&](uint8_t b) {
    same = same && at < bytes.size() && static_cast<uint8_t>(bytes[at]) == b;
    ++at;
  });
  return same && at == bytes.size();
}

// The change of node n, or nullptr.
template <std::size_t M>
constexpr const NodeChange *change_of(const NodeChange (&changes)[M], std::size_t n) {
  for (const NodeChange &change : changes)
    if (change.node == n)
      return &change;
  return nullptr;
}

} // namespace menu_detail

// The bytes a tree of Nodes nodes needs when it is base with the changes
// made, NULs included.
template <std::size_t Nodes, std::size_t Size, std::size_t BaseNodes, std::size_t M>
constexpr std::size_t changed_menu_size(const MenuBytes<Size, BaseNodes> &base,
                                        const NodeChange (&changes)[M]) {
  static_assert(Nodes <= BaseNodes);
  std::size_t size = 0;
  for (std::size_t n = 0; n < Nodes; ++n) {
    if (const NodeChange *change = menu_detail::change_of(changes, n))
      menu_detail::decode_node(change->after, [&size](uint8_t) { ++size; });
    else
      size += base.node(n).size();
    ++size;
  }
  return size;
}

// The first Nodes nodes of base, each changed one replaced. Every change must
// name a node of the new tree, state the base's node exactly and change it.
template <std::size_t Nodes, std::size_t NewSize, std::size_t Size, std::size_t BaseNodes,
          std::size_t M>
constexpr MenuBytes<NewSize, Nodes> with_nodes(const MenuBytes<Size, BaseNodes> &base,
                                               const NodeChange (&changes)[M]) {
  for (std::size_t i = 0; i < M; ++i) {
    const NodeChange &change = changes[i];
    if (change.node >= Nodes || menu_detail::change_of(changes, change.node) != &change ||
        !menu_detail::notation_gives(change.before, base.node(change.node)) ||
        change.before == change.after)
      menu_detail::bad_menu_notation();
  }
  MenuBytes<NewSize, Nodes> tree;
  std::size_t at = 0;
  for (std::size_t n = 0; n < Nodes; ++n) {
    tree.starts[n] = static_cast<uint16_t>(at);
    if (const NodeChange *change = menu_detail::change_of(changes, n)) {
      menu_detail::decode_node(
          change->after, [&tree, &at](uint8_t b) { tree.bytes[at++] = static_cast<char>(b); });
    } else {
      for (const char b : base.node(n))
        tree.bytes[at++] = b;
    }
    tree.bytes[at++] = '\0';
  }
  tree.starts[Nodes] = static_cast<uint16_t>(at);
  return tree;
}

// Whether two trees have the same shape: node by node the same length, item
// letters at the same positions, and blanks and continuation bytes equal.
template <std::size_t SizeA, std::size_t SizeB, std::size_t Nodes>
constexpr bool same_menu_shape(const MenuBytes<SizeA, Nodes> &a, const MenuBytes<SizeB, Nodes> &b) {
  for (std::size_t n = 0; n < Nodes; ++n) {
    const std::string_view x = a.node(n);
    const std::string_view y = b.node(n);
    if (x.size() != y.size())
      return false;
    for (std::size_t pos = 0; pos < x.size(); ++pos) {
      const bool letter = is_item_letter(x, pos);
      if (letter != is_item_letter(y, pos) || (!letter && x[pos] != y[pos]))
        return false;
    }
  }
  return true;
}

// Whether every continuation of a tree names a node below limit.
template <std::size_t Size, std::size_t Nodes>
constexpr bool children_below(const MenuBytes<Size, Nodes> &tree, std::size_t limit) {
  for (std::size_t n = 0; n < Nodes; ++n) {
    const std::string_view node = tree.node(n);
    for (std::size_t pos = 0; pos < node.size(); ++pos) {
      const auto b = static_cast<uint8_t>(node[pos]);
      if (!is_item_letter(node, pos) && b >= kMenuChildBase && b < kMenuPromptFirst &&
          static_cast<std::size_t>(b - kMenuChildBase) >= limit)
        return false;
    }
  }
  return true;
}

} // namespace dolmet
