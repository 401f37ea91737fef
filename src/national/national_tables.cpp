// Selections of the source and target versions, the orderings of their views,
// folding and the keyword lookup.
#include "national/national_tables.h"

#include <bit>
#include <cstring>

#include <algorithm>
#include <cstddef>

#include "base/references.h"
#include "national/data/fold_table.h"

namespace dolmet {
namespace {

// The value the end of a word compares as: a space, except that a word still
// sorts before a longer one that goes on with a byte folding to a space.
constexpr int compare_at_end(int next) { return next == 0x20 ? -1 : 0x20 - next; }

// Compares a word, folded here, with a sequence of bytes that is folded here
// too (fold_other) or was folded already.
int compare_folded(const FoldTable &fold, std::string_view word, std::string_view other,
                   bool fold_other) {
  const std::size_t common = std::min(word.size(), other.size());
  const auto other_at = [&](std::size_t i) -> int {
    const auto b = static_cast<uint8_t>(other[i]);
    return fold_other ? fold[b] : b;
  };
  for (std::size_t i = 0; i < common; ++i) {
    const int a = fold[static_cast<uint8_t>(word[i])];
    const int b = other_at(i);
    if (a != b)
      return a - b;
  }
  if (word.size() == other.size())
    return 0;
  if (word.size() < other.size())
    return compare_at_end(other_at(common));
  return -compare_at_end(fold[static_cast<uint8_t>(word[common])]);
}

// The characters a keyword is made of, in folded form.
constexpr bool is_word_character(uint8_t folded) {
  return (folded >= '0' && folded <= '9') || (folded >= 'A' && folded <= 'Z') || folded == '_' ||
         folded == '@';
}

// What the French edition's rule takes after a keyword's first character.
constexpr bool is_digit_or_capital(uint8_t folded) {
  return (folded >= '0' && folded <= '9') || (folded >= 'A' && folded <= 'Z');
}

// The table set at a number of a role's list, or nullptr when there is none.
const NationalTables *tables_at(std::span<const NationalTables *const> sets, int number) {
  if (number < 0 || static_cast<std::size_t>(number) >= sets.size())
    return nullptr;
  return sets[static_cast<std::size_t>(number)];
}

// Puts a vocabulary's entries into a view in their stored (code) order.
void fill_view(View &view, Vocabulary vocabulary) {
  const std::size_t count = std::min(vocabulary.size(), view.entries.size());
  for (std::size_t i = 0; i < count; ++i)
    view.entries[i] = &vocabulary[i];
  view.count = static_cast<uint16_t>(count);
  view.by_first = false;
  view.folded_ready = false;
}

// Copies a table set's fields into a selection and gives its views the
// edition's folding and lookup rule.
void take_tables(Selection &selection, const NationalTables &tables,
                 const NationalEdition &edition) {
  selection.keys = tables.keys;
  selection.functions = tables.functions;
  selection.operators = tables.operators;
  selection.menu_tree = tables.menu_tree;
  selection.arg_types = tables.arg_types;
  selection.decimal_point = tables.decimal_point;
  selection.separator = tables.separator;
  const std::array<View *, 4> views{&selection.keys_view, &selection.functions_view,
                                    &selection.operators_view, &selection.arg_types_view};
  const std::array<Vocabulary, 4> vocabularies{tables.keys, tables.functions, tables.operators,
                                               tables.arg_types};
  for (std::size_t i = 0; i < views.size(); ++i) {
    View &view = *views[i];
    view.fold = edition.fold_table;
    view.style = edition.lookup_style;
    view.word_order = edition.word_order != nullptr ? edition.word_order : compare_by_word;
    fill_view(view, vocabularies[i]);
  }
}

// Refills one view from its vocabulary and sorts it.
void order_view(View &view, Vocabulary vocabulary, Ordering<VocabularyEntry> order) {
  fill_view(view, vocabulary);
  sort_references(std::span<const VocabularyEntry *>(view.entries.data(), view.count), order);
}

// Eight bytes as a number, the first in the lowest byte.
uint64_t load_bytes(const uint8_t *p) {
  uint64_t v = 0;
  std::memcpy(&v, p, sizeof v);
  if constexpr (std::endian::native == std::endian::big)
    v = __builtin_bswap64(v);
  return v;
}

// Byte i (0..15) of a folded word.
int folded_byte(const View::FoldedWord &w, std::size_t i) {
  const uint64_t half = i < 8 ? w.low : w.high;
  return static_cast<int>((half >> (8 * (i % 8))) & 0xFF);
}

// Word order sorts by the first folded byte before anything else, so the
// entries of each first byte stand together; an empty word sorts first.
void index_first_bytes(View &view) {
  const FoldTable &fold = view.fold != nullptr ? *view.fold : kEnglishFoldTable;
  std::array<uint16_t, 257> count{};
  for (std::size_t i = 0; i < view.count; ++i) {
    const std::string_view word = view.entries[i]->word;
    ++count[word.empty() ? 0 : fold[static_cast<uint8_t>(word[0])] + 1u];
  }
  unsigned total = 0;
  for (std::size_t f = 0; f < 257; ++f) {
    total += count[f];
    view.first[f] = static_cast<uint8_t>(total);
  }
  // first[f] is now the end of bucket f - 1, that is the start of bucket f,
  // with empty words before bucket 0.
  view.by_first = true;
  for (std::size_t i = 1; i < view.count; ++i) {
    const std::string_view a = view.entries[i - 1]->word;
    const std::string_view b = view.entries[i]->word;
    if (!a.empty() && !b.empty() &&
        fold[static_cast<uint8_t>(a[0])] > fold[static_cast<uint8_t>(b[0])])
      view.by_first = false;
  }
}

// Keeps each word of a view in word order folded, for the whole-word
// comparisons of lookup_word. A word longer than 16 bytes, or one with a
// byte that folds to 0 (which would read as padding), leaves the view to the
// byte-by-byte comparison.
void fold_words(View &view) {
  const FoldTable &fold = view.fold != nullptr ? *view.fold : kEnglishFoldTable;
  view.folded_ready = false;
  for (std::size_t i = 0; i < view.count; ++i) {
    const std::string_view word = view.entries[i]->word;
    if (word.size() > 16)
      return;
    std::array<uint8_t, 16> bytes{};
    for (std::size_t k = 0; k < word.size(); ++k) {
      bytes[k] = fold[static_cast<uint8_t>(word[k])];
      if (bytes[k] == 0)
        return;
    }
    View::FoldedWord &f = view.folded[i];
    f.low = load_bytes(bytes.data());
    f.high = load_bytes(bytes.data() + 8);
    f.length = static_cast<uint8_t>(word.size());
  }
  view.folded_ready = true;
}

} // namespace

// Makes a version the source; an unknown index falls back to the edition's.
bool select_source(Selections &selections, const NationalEdition &edition, int index) {
  const NationalTables *tables = tables_at(edition.sources, index);
  const bool fell_back = tables == nullptr;
  if (fell_back) {
    index = edition.fallback_source;
    tables = tables_at(edition.sources, index);
  }
  take_tables(selections.source, *tables, edition);
  selections.source.index = static_cast<int16_t>(index);
  return fell_back;
}

// Makes a version the target; an unknown number falls back to the edition's.
bool select_target(Selections &selections, const NationalEdition &edition, int number) {
  const NationalTables *tables = tables_at(edition.targets, number);
  const bool fell_back = tables == nullptr;
  if (fell_back) {
    number = edition.fallback_target;
    tables = tables_at(edition.targets, number);
  }
  take_tables(selections.target, *tables, edition);
  selections.target.index = static_cast<int16_t>(number - edition.target_position_offset);
  return fell_back;
}

// Compares two entries' words through a fold table.
int compare_words(const FoldTable &fold, const VocabularyEntry *a, const VocabularyEntry *b) {
  return compare_folded(fold, a->word, b->word, true);
}

// The English edition's word ordering.
int compare_by_word(const VocabularyEntry *a, const VocabularyEntry *b) {
  return compare_words(kEnglishFoldTable, a, b);
}

// Code order.
int compare_by_code(const VocabularyEntry *a, const VocabularyEntry *b) {
  return static_cast<int>(a->code) - static_cast<int>(b->code);
}

// Letters in lower case, controls as a space, Å/å and Ö/ö as the tree codes 1
// and 2, every other byte from 128 up exactly.
uint8_t fold_menu_letter(const FoldTable &fold, uint8_t ch) {
  if (ch <= 0x7F) {
    const uint8_t f = fold[ch];
    return f >= 'A' && f <= 'Z' ? static_cast<uint8_t>(f + 0x20) : f;
  }
  if (ch == 0xC5 || ch == 0xE5)
    return 1;
  if (ch == 0xD6 || ch == 0xF6)
    return 2;
  return ch;
}

// Which folded bytes a key takes, as tables: the standard rule's word
// characters, and the digits and capitals the French edition's rule takes
// after the first character.
constexpr std::array<bool, 256> make_key_class(bool standard) {
  std::array<bool, 256> table{};
  for (int f = 0; f < 256; ++f)
    table[static_cast<std::size_t>(f)] = standard ? is_word_character(static_cast<uint8_t>(f))
                                                  : is_digit_or_capital(static_cast<uint8_t>(f));
  return table;
}
constexpr std::array<bool, 256> kWordCharacters = make_key_class(true);
constexpr std::array<bool, 256> kDigitsAndCapitals = make_key_class(false);

namespace {

// The binary search of lookup_word over entries lo..hi of a view whose words
// are kept folded: the comparison of compare_folded, eight bytes at a step.
// key holds the key's length bytes (none of them 0) and at least 24 zeros
// after them.
int16_t search_folded(const View &view, const uint8_t *key, std::size_t length, std::size_t lo,
                      std::size_t hi) {
  const uint64_t key_low = load_bytes(key);
  const uint64_t key_high = load_bytes(key + 8);
  const auto order = [&](const View::FoldedWord &w) {
    // The first byte where the word (zero padded) and the key differ.
    std::size_t d = 16;
    if (const uint64_t x = w.low ^ key_low; x != 0)
      d = static_cast<std::size_t>(std::countr_zero(x)) / 8;
    else if (const uint64_t y = w.high ^ key_high; y != 0)
      d = 8 + static_cast<std::size_t>(std::countr_zero(y)) / 8;
    const std::size_t word_length = w.length;
    if (d < std::min(word_length, length))
      return folded_byte(w, d) - key[d];
    if (word_length == length)
      return 0;
    if (word_length < length)
      return compare_at_end(key[word_length]);
    return -compare_at_end(folded_byte(w, length));
  };
  // The halving of search_references, over the same range.
  uint32_t l = 0;
  auto h = static_cast<uint32_t>(hi - lo);
  while (l < h) {
    const uint32_t mid = (l + h) / 2;
    const int r = order(view.folded[lo + mid]);
    if (r == 0)
      return view.entries[lo + mid]->code;
    if (r < 0)
      l = mid + 1;
    else
      h = mid;
  }
  return -1;
}

// The search's bucket of a key's first byte.
void bucket_of(const View &view, uint8_t first, std::size_t &lo, std::size_t &hi) {
  lo = 0;
  hi = view.count;
  if (view.by_first) {
    lo = view.first[first];
    hi = view.first[first + 1u];
  }
}

// Keeps the answer of the search for each word of a view whose words are
// kept folded, and the view's key-byte table.
void hash_words(View &view) {
  view.hashed = false;
  view.slots = {};
  const FoldTable &fold = view.fold != nullptr ? *view.fold : kEnglishFoldTable;
  const std::array<bool, 256> &takes =
      view.style == LookupStyle::standard ? kWordCharacters : kDigitsAndCapitals;
  for (std::size_t b = 0; b < 256; ++b)
    view.key_bytes[b] = takes[fold[b]] ? fold[b] : 0;
  view.first_key_bytes = view.key_bytes;
  if (view.style != LookupStyle::standard) {
    for (std::size_t b = 1; b < 256; ++b) {
      if (fold[b] == 0)
        return; // a first character that would read as no key: searched instead
      view.first_key_bytes[b] = fold[b];
    }
    view.first_key_bytes[0] = 0; // the text's end is never taken
  }
  if (!view.folded_ready)
    return;
  for (std::size_t i = 0; i < view.count; ++i) {
    const View::FoldedWord &w = view.folded[i];
    if (w.length == 0)
      continue; // no key is empty
    std::array<uint8_t, 16 + 24> key{};
    for (std::size_t k = 0; k < w.length; ++k)
      key[k] = static_cast<uint8_t>(folded_byte(w, k));
    const std::size_t at = detail::find_slot(view, w.low, w.high, w.length);
    if (view.slots[at].length != 0)
      continue; // a twin: its search was answered already
    std::size_t lo = 0;
    std::size_t hi = 0;
    bucket_of(view, key[0], lo, hi);
    view.slots[at] =
        View::WordSlot{w.low, w.high, search_folded(view, key.data(), w.length, lo, hi), w.length};
  }
  view.hashed = true;
}

// The search of a view without hashes: builds the folded key in a fixed
// buffer and searches the view's bucket for it.
int16_t search_word(const View &view, const char *text, const char **end) {
  const FoldTable &fold = view.fold != nullptr ? *view.fold : kEnglishFoldTable;
  // Room for the whole key and, past its end, the zeros the whole-word
  // comparison reads.
  std::array<uint8_t, kMaxKeyLength + 24> key;
  std::size_t length = 0;
  const auto *p = reinterpret_cast<const uint8_t *>(text);
  const bool standard = view.style == LookupStyle::standard;
  if (!standard && *p != '\0')
    key[length++] = fold[*p++];
  // The French rule takes nothing more when it took no first character.
  if (standard || length > 0) {
    const std::array<bool, 256> &takes = standard ? kWordCharacters : kDigitsAndCapitals;
    while (length < static_cast<std::size_t>(kMaxKeyLength)) {
      const uint8_t f = fold[*p];
      if (!takes[f])
        break;
      key[length++] = f;
      ++p;
    }
  }
  if (end != nullptr)
    *end = reinterpret_cast<const char *>(p);
  if (length == 0)
    return -1;

  std::size_t lo = 0;
  std::size_t hi = 0;
  // Only the entries whose word begins with the key's first byte can match.
  bucket_of(view, key[0], lo, hi);
  if (view.folded_ready && key[0] != 0) {
    std::memset(key.data() + length, 0, 24);
    return search_folded(view, key.data(), length, lo, hi);
  }
  // A view whose words were not kept folded compares byte by byte.
  const std::string_view folded_key(reinterpret_cast<const char *>(key.data()), length);
  const auto order = [&fold, folded_key](const VocabularyEntry *entry, const void *) {
    return compare_folded(fold, entry->word, folded_key, false);
  };
  const int at =
      search_references(std::span<const VocabularyEntry *const>(view.entries.data() + lo, hi - lo),
                        static_cast<const void *>(nullptr), order);
  if (at < 0)
    return -1;
  return view.entries[lo + static_cast<std::size_t>(at)]->code;
}

} // namespace

// A view without hashes is searched.
int16_t detail::lookup_other(const View &view, const char *text, const char **end) {
  return search_word(view, text, end);
}

namespace {

// Keeps each word of a target view in a zero-padded block of 16 bytes.
void pad_words(View &view) {
  view.padded_ready = false;
  view.padded = {};
  for (std::size_t i = 0; i < view.count; ++i) {
    if (view.entries[i] == nullptr)
      continue;
    const std::string_view word = view.entries[i]->word;
    View::PaddedWord &padded = view.padded[i];
    if (word.size() > padded.bytes.size())
      return;
    std::copy(word.begin(), word.end(), padded.bytes.begin());
    padded.length = static_cast<uint8_t>(word.size());
    padded.present = true;
  }
  view.padded_ready = true;
}

} // namespace

// Orders the source views by word for searching and the target views by code
// for indexing.
void order_views(Selections &selections) {
  Selection &source = selections.source;
  order_view(source.keys_view, source.keys, source.keys_view.word_order);
  order_view(source.functions_view, source.functions, source.functions_view.word_order);
  order_view(source.operators_view, source.operators, source.operators_view.word_order);
  order_view(source.arg_types_view, source.arg_types, source.arg_types_view.word_order);
  for (View *view : {&source.keys_view, &source.functions_view, &source.operators_view,
                     &source.arg_types_view}) {
    index_first_bytes(*view);
    fold_words(*view);
    hash_words(*view);
  }
  Selection &target = selections.target;
  order_view(target.keys_view, target.keys, compare_by_code);
  order_view(target.functions_view, target.functions, compare_by_code);
  order_view(target.operators_view, target.operators, compare_by_code);
  order_view(target.arg_types_view, target.arg_types, compare_by_code);
  selections.longest_target_word = 0;
  for (View *view : {&target.keys_view, &target.functions_view, &target.operators_view,
                     &target.arg_types_view}) {
    pad_words(*view);
    for (std::size_t i = 0; i < view->count; ++i)
      if (view->entries[i] != nullptr)
        selections.longest_target_word =
            std::max(selections.longest_target_word, view->entries[i]->word.size());
  }
}

} // namespace dolmet
