// The shared sort and binary search over arrays of references.
#include "base/references.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <span>
#include <vector>

namespace dolmet {
namespace {

// Checks that sort_references orders an array of pointers by the records behind them without
// touching the records, and that search_references finds a key in such an array or gives -1. A
// Fixture owns the records and the pointers to them; its sort reorders only the pointers, and its
// search passes the key with a counter that item_against_key raises at each comparison. Searching
// needs ascending pointers, so the search tests fill the fixture with ascending values.
struct Item {
  int value;
  int id;
};

// The subtraction cannot overflow here, as the values sorted stay within a few thousand of zero.
int by_value(const Item *a, const Item *b) { return a->value - b->value; }

// A search key that counts how often the search compares with it.
struct CountingKey {
  int value;
  int *comparisons;
};

// The element comes first, so a negative result means that it lies before the key. The key is
// const, yet the count behind its pointer can still go up.
int item_against_key(const Item *item, const CountingKey *key) {
  ++*key->comparisons;
  return item->value - key->value;
}

// Records with the given values and references to them in the same order.
struct Fixture {
  std::vector<Item> items;
  std::vector<const Item *> refs;

  explicit Fixture(const std::vector<int> &values) {
    for (int i = 0; i < static_cast<int>(values.size()); ++i)
      items.push_back({values[static_cast<size_t>(i)], i});
    // References are taken only once items is full: a push_back that made the vector grow would
    // leave earlier ones dangling.
    for (const Item &item : items)
      refs.push_back(&item);
  }

  void sort() { sort_references(std::span<const Item *>(refs), by_value); }

  int search(int value, int *comparisons) {
    CountingKey key{value, comparisons};
    return search_references(std::span<const Item *>(refs), &key, item_against_key);
  }
};

TEST(SortReferences, ZeroOrOneReferenceIsLeftAlone) {
  Fixture none({});
  none.sort();
  EXPECT_TRUE(none.refs.empty());

  Fixture one({42});
  one.sort();
  ASSERT_EQ(one.refs.size(), 1u);
  EXPECT_EQ(one.refs[0], &one.items[0]);
}

// Sorted, reversed, all equal, organ pipe, few distinct and random inputs of
// many sizes: the result is ascending, holds every record once, and the
// records themselves stay where they were.
TEST(SortReferences, SortsAdversarialInputsByMovingReferencesOnly) {
  std::mt19937 random(12345);
  const std::vector<size_t> sizes{2, 3, 15, 16, 17, 18, 33, 100, 127, 128, 129, 257, 1000, 5000};
  for (size_t n : sizes) {
    const int count = static_cast<int>(n);
    std::vector<std::vector<int>> inputs(6);
    for (int i = 0; i < count; ++i) {
      inputs[0].push_back(i);
      inputs[1].push_back(count - i);
      inputs[2].push_back(7);
      // Rises, then falls: a count of 5 gives 0, 1, 3, 2, 1.
      inputs[3].push_back(i < count / 2 ? i : count - i);
      inputs[4].push_back(i % 3);
      inputs[5].push_back(static_cast<int>(random() % 1000) - 500);
    }
    for (size_t shape = 0; shape < inputs.size(); ++shape) {
      SCOPED_TRACE(testing::Message() << "n=" << n << " shape=" << shape);
      Fixture f(inputs[shape]);
      const std::vector<Item> before = f.items;
      f.sort();
      EXPECT_TRUE(std::is_sorted(f.refs.begin(), f.refs.end(),
                                 [](const Item *a, const Item *b) { return a->value < b->value; }));
      // The order check alone would pass if one reference had overwritten another of equal value,
      // so the ids must also come to 0 up to count - 1, once each.
      std::vector<int> ids;
      for (const Item *ref : f.refs)
        ids.push_back(ref->id);
      std::sort(ids.begin(), ids.end());
      for (int i = 0; i < count; ++i)
        ASSERT_EQ(ids[static_cast<size_t>(i)], i);
      for (size_t i = 0; i < n; ++i) {
        EXPECT_EQ(f.items[i].id, before[i].id);
        EXPECT_EQ(f.items[i].value, before[i].value);
      }
    }
  }
}

TEST(SortReferences, SortsOwningReferences) {
  std::vector<std::unique_ptr<Item>> owned;
  for (int v : {5, 3, 9, 1, 7})
    owned.push_back(std::make_unique<Item>(Item{v, v}));
  // The address is noted before the sort, to show afterwards that ownership moved and the record
  // did not.
  const Item *nine = owned[2].get();
  sort_references(std::span<std::unique_ptr<Item>>(owned), by_value);
  std::vector<int> values;
  for (const auto &p : owned)
    values.push_back(p->value);
  EXPECT_EQ(values, (std::vector<int>{1, 3, 5, 7, 9}));
  EXPECT_EQ(owned[4].get(), nine);
}

TEST(SearchReferences, EmptyArrayFindsNothing) {
  Fixture f({});
  int comparisons = 0;
  EXPECT_EQ(f.search(1, &comparisons), -1);
  EXPECT_EQ(comparisons, 0);
}

// A key below or above every element is given up after at most
// log2(count) + 1 comparisons.
TEST(SearchReferences, KeysOutsideTheRangeCostLogarithmicComparisons) {
  for (int n : {1, 2, 3, 7, 8, 9, 92, 1000, 12000}) {
    std::vector<int> values;
    for (int i = 0; i < n; ++i)
      values.push_back(2 * i);
    Fixture f(values);
    // For 92 elements log2 is about 6.5, so 7 comparisons are allowed; for 12000 it is about 13.6,
    // so 14.
    const int limit = static_cast<int>(std::floor(std::log2(n))) + 1;
    for (int key : {-1, 2 * n}) {
      SCOPED_TRACE(testing::Message() << "n=" << n << " key=" << key);
      int comparisons = 0;
      EXPECT_EQ(f.search(key, &comparisons), -1);
      EXPECT_LE(comparisons, limit);
    }
  }
}

TEST(SearchReferences, FindsEveryElementAndNothingBetween) {
  std::vector<int> values;
  for (int i = 0; i < 50; ++i)
    values.push_back(3 * i);
  Fixture f(values);
  // The elements are 0 to 147, so 150 is a multiple of 3 that must not be found: its index would
  // be 50, one past the end.
  for (int key = -1; key < 152; ++key) {
    int comparisons = 0;
    const int at = f.search(key, &comparisons);
    if (key >= 0 && key % 3 == 0 && key / 3 < 50)
      EXPECT_EQ(at, key / 3);
    else
      EXPECT_EQ(at, -1) << key;
  }
}

TEST(SearchReferences, WithEqualElementsReturnsOneOfThem) {
  Fixture f({1, 4, 4, 4, 4, 4, 9});
  f.sort();
  int comparisons = 0;
  const int at = f.search(4, &comparisons);
  // The fours lie at indexes 1 to 5, and any of them will do.
  ASSERT_GE(at, 1);
  ASSERT_LE(at, 5);
  EXPECT_EQ(f.refs[static_cast<size_t>(at)]->value, 4);
}

} // namespace
} // namespace dolmet
