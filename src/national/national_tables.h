// National versions of the spreadsheet: the table sets (vocabularies, menu
// tree, punctuation), the source and target selections with their ordered
// views, character folding and the keyword lookup.
//
// Everything here is pure data and lookup: no I/O. An edition supplies a
// NationalEdition; selections are plain records owned by the caller.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/references.h"

namespace dolmet {

// One keyword of one national version: its code and its word, spelled as the
// version spells it, in the worksheet's character set.
struct VocabularyEntry {
  uint8_t code;
  std::string_view word;
};

// The entries of one kind for one table set, in code order (entry k has code k).
using Vocabulary = std::span<const VocabularyEntry>;

// The node strings of a menu tree, indexed by node number.
using MenuTree = std::span<const std::string_view>;

inline constexpr int kKeysCount = 79;
inline constexpr int kFunctionsCount = 92;
inline constexpr int kOperatorsCount = 3;
inline constexpr int kArgTypesCount = 2;

struct NationalTables {
  Vocabulary keys;
  Vocabulary functions;
  Vocabulary operators;
  MenuTree menu_tree;
  Vocabulary arg_types;
  char decimal_point;
  char separator;
};

using FoldTable = std::array<uint8_t, 256>;

// The longest keyword lookup_word takes; longer runs are cut there.
inline constexpr int kMaxKeyLength = 98;

// Word order for the source views: case and accents folded away (the English
// edition's fold table). Negative, zero or positive.
int compare_by_word(const VocabularyEntry *a, const VocabularyEntry *b);
// Code order for the target views.
int compare_by_code(const VocabularyEntry *a, const VocabularyEntry *b);

// Compares two entries' words byte by byte through a fold table; the first
// difference decides (first folded byte minus second), and the end of a word
// compares as a space, so a word sorts before every longer word that begins
// with it. compare_by_word is this with the English edition's table.
int compare_words(const FoldTable &fold, const VocabularyEntry *a, const VocabularyEntry *b);

// The word ordering for another fold table, as a plain ordering function: an
// edition whose lookup folds differently sorts its source views with this, so
// that the order and the search agree.
template <const FoldTable &Fold>
int compare_by_word_with(const VocabularyEntry *a, const VocabularyEntry *b) {
  return compare_words(Fold, a, b);
}

// How lookup_word forms its key: the standard rule takes every character whose
// folded form is a word character; the French edition's takes the first
// character whatever it is, then only digits and capitals.
enum class LookupStyle : uint8_t { standard, first_any };

// What an edition knows of national versions.
struct NationalEdition {
  // Table set by source index; nullptr for a version without tables.
  std::span<const NationalTables *const> sources;
  // Table set by target number (what select_target is given).
  std::span<const NationalTables *const> targets;
  // Target position kept = target number - target_position_offset (1 in the
  // English edition, where target numbers are national version indices).
  int16_t target_position_offset;
  int16_t fallback_source; // index used after an unknown source (English)
  int16_t fallback_target; // number used after an unknown target (English)
  int16_t home_source;     // -e: source
  int16_t home_target;     // start-up target
  int16_t english_target;  // -e: target
  const FoldTable *fold_table;
  LookupStyle lookup_style;
  // The source views' order: compare_by_word, or compare_by_word_with the
  // edition's fold table when that is not the English one.
  Ordering<VocabularyEntry> word_order = compare_by_word;
};

// One role's ordering of one vocabulary: references to its entries.
struct View {
  std::array<const VocabularyEntry *, kFunctionsCount> entries{};
  uint16_t count = 0;
  const FoldTable *fold = nullptr;
  LookupStyle style = LookupStyle::standard;
  Ordering<VocabularyEntry> word_order = compare_by_word; // a source view's order
  // Once the view is in word order: the entries whose word begins with folded
  // byte f are those from first[f] up to first[f + 1], so a lookup searches
  // only them. by_first is false while the view is in any other order.
  std::array<uint8_t, 257> first{};
  bool by_first = false;
  // Also once the view is in word order: each entry's word folded, in 16
  // bytes padded with zeros, so that a comparison with a key takes a few
  // whole-word steps. folded_ready is false when a word does not fit.
  struct FoldedWord {
    uint64_t low = 0;  // bytes 0..7, the first in the lowest byte
    uint64_t high = 0; // bytes 8..15
    uint8_t length = 0;
  };
  std::array<FoldedWord, kFunctionsCount> folded{};
  bool folded_ready = false;
  // Also once the words are kept folded: what the search gives for each word
  // of the view, kept by a hash of the folded word, so that a lookup is a
  // probe or two. A key that equals no word finds nothing either way.
  struct WordSlot {
    uint64_t low = 0;
    uint64_t high = 0;
    int16_t code = -1;
    uint8_t length = 0; // 0: a free slot
  };
  static constexpr std::size_t kWordSlots = 256; // a power of two, over twice the words
  std::array<WordSlot, kWordSlots> slots{};
  bool hashed = false;
  // The key byte each text byte gives (its fold), or 0 where the key ends.
  std::array<uint8_t, 256> key_bytes{};
  // The same for the key's first character: key_bytes again under the
  // standard rule; under the French rule every byte's fold but the text's
  // terminating NUL's.
  std::array<uint8_t, 256> first_key_bytes{};
  // A target view's words by code (the view in code order), each in a block
  // of 16 bytes padded with zeros, so that writing one is a fixed-size copy
  // and needs no look at the entry. padded_ready is false when a word does
  // not fit.
  struct PaddedWord {
    std::array<char, 16> bytes{};
    uint8_t length = 0;
    bool present = false; // the view has an entry at this code
  };
  std::array<PaddedWord, kFunctionsCount> padded{};
  bool padded_ready = false;
};

// The source or the target of the next job: copies of a table set's seven
// fields, the index or position word, and the role's four views.
struct Selection {
  Vocabulary keys;
  Vocabulary functions;
  Vocabulary operators;
  MenuTree menu_tree;
  Vocabulary arg_types;
  char decimal_point = '.';
  char separator = ',';
  int16_t index = 0; // source: the index; target: the target position
  View keys_view, functions_view, operators_view, arg_types_view;
};

struct Selections {
  Selection source;
  Selection target;
  // The longest word of the target's four views, once they are ordered: no
  // translated word is longer.
  std::size_t longest_target_word = 0;
};

// Make a version the source / target of the next job. They return true when
// the number was unknown and English was taken instead; the caller then
// sounds the bell and, in interactive mode, shows the message.
bool select_source(Selections &selections, const NationalEdition &edition, int index);
bool select_target(Selections &selections, const NationalEdition &edition, int number);

// The job's first step: source views in word order, target views in code order.
void order_views(Selections &selections);

// The folded form of a menu letter, for comparing with menu-tree letters.
uint8_t fold_menu_letter(const FoldTable &fold, uint8_t ch);

namespace detail {

// The slot where the answer for a folded word (16 bytes, zero padded) is
// looked for first.
inline std::size_t word_slot(uint64_t low, uint64_t high, std::size_t length) {
  const uint64_t x = (low ^ (high * 0xC2B2AE3D27D4EB4FULL) ^ length) * 0x9E3779B97F4A7C15ULL;
  return static_cast<std::size_t>(x >> 56) & (View::kWordSlots - 1);
}

// The slot that holds a folded word of 1..16 bytes, or the free slot where
// it would go: the slots from its hash's on, up to the word or a free one.
inline std::size_t find_slot(const View &view, uint64_t low, uint64_t high, std::size_t length) {
  for (std::size_t i = word_slot(low, high, length);; i = (i + 1) & (View::kWordSlots - 1)) {
    const View::WordSlot &slot = view.slots[i];
    if (slot.length == 0 || (slot.low == low && slot.high == high && slot.length == length))
      return i;
  }
}

// The answer for a folded key of 1..16 bytes, or -1 when it is no word.
inline int16_t probe_slots(const View &view, uint64_t low, uint64_t high, std::size_t length) {
  const View::WordSlot &slot = view.slots[find_slot(view, low, high, length)];
  return slot.length == 0 ? -1 : slot.code;
}

// Folds the key's characters from p on into the halves of a folded word,
// low (bytes 0..7) and high (8..15), counting them in length (which may
// hold a first character already, in low); the first character not taken.
inline const uint8_t *fold_key(const View &view, const uint8_t *p, uint64_t &low, uint64_t &high,
                               std::size_t &length) {
  // Three loops, one for each half and one for the rest of a long key, so
  // that no character asks which half it goes to.
  static_assert(kMaxKeyLength >= 16);
  for (; length < 8; ++length, ++p) {
    const uint64_t f = view.key_bytes[*p];
    if (f == 0)
      return p;
    low |= f << (8 * length);
  }
  for (; length < 16; ++length, ++p) {
    const uint64_t f = view.key_bytes[*p];
    if (f == 0)
      return p;
    high |= f << (8 * (length - 8));
  }
  while (length < static_cast<std::size_t>(kMaxKeyLength) && view.key_bytes[*p] != 0) {
    ++length;
    ++p;
  }
  return p;
}

// lookup_word for the views the inline part leaves: views without hashes.
int16_t lookup_other(const View &view, const char *text, const char **end);

} // namespace detail

// Looks up the keyword at text (NUL-terminated) in a source view: its code,
// or -1. *end, when given, receives the first character not taken. The usual
// case is inline, as the scanner looks up a word every few characters: the
// key is folded straight into the two halves it is probed with, in
// registers, with no bytes stored and read back as words.
inline int16_t lookup_word(const View &view, const char *text, const char **end) {
  if (!view.hashed)
    return detail::lookup_other(view, text, end);
  // The first character by its own table (the rules differ only there), the
  // rest as every rule takes them.
  const auto *p = reinterpret_cast<const uint8_t *>(text);
  uint64_t low = view.first_key_bytes[*p];
  if (low == 0) {
    if (end != nullptr)
      *end = text; // no key
    return -1;
  }
  uint64_t high = 0;
  std::size_t length = 1;
  p = detail::fold_key(view, p + 1, low, high, length);
  if (end != nullptr)
    *end = reinterpret_cast<const char *>(p);
  if (length > 16)
    return -1; // longer than any word kept folded
  return detail::probe_slots(view, low, high, length);
}

} // namespace dolmet
