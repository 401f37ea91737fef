// The one in-place sort and the one binary search used by every ordered
// collection of the program: arrays of references (pointers) to records that
// live elsewhere. Only the references move; nothing is allocated.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>

namespace dolmet {

// An ordering: negative, zero or positive, as element a sorts before, with or
// after element b.
template <typename T> using Ordering = int (*)(const T *a, const T *b);

// An ordering used for searching: the element first, the key second.
template <typename T, typename Key> using KeyOrdering = int (*)(const T *element, const Key *key);

namespace detail {

// A reference is a plain pointer or an owning pointer; orderings see the record.
template <typename T> const T *record_of(const T *ref) { return ref; }
template <typename T> const T *record_of(const std::unique_ptr<T> &ref) { return ref.get(); }

template <typename Ref, typename Order> void insertion_sort(Ref *a, int64_t n, Order order) {
  for (int64_t i = 1; i < n; ++i) {
    int64_t j = i;
    while (j > 0 && order(record_of(a[j - 1]), record_of(a[j])) > 0) {
      std::swap(a[j - 1], a[j]);
      --j;
    }
  }
}

// Partitions a[l..r] around the pivot record: afterwards everything before
// *i sorts with or before it and everything after *j with or after it (j < i).
// The scans check their bounds, so no sentinel is needed.
template <typename Ref, typename Record, typename Order>
void partition_tail(Ref *a, int64_t l, int64_t r, const Record *pivot, Order order, int64_t *i,
                    int64_t *j) {
  while (l <= r) {
    while (l <= r && order(record_of(a[l]), pivot) < 0)
      ++l;
    while (l <= r && order(record_of(a[r]), pivot) > 0)
      --r;
    if (l <= r) {
      std::swap(a[l], a[r]);
      ++l;
      --r;
    }
  }
  *i = l;
  *j = r;
}

// Partitions a[lo..hi) around the pivot record as Hoare's scheme does, but a
// block of references at each end is classified first, into lists of the
// positions that belong on the other side, and the two lists are then
// swapped pairwise. The comparisons no longer decide branches, so a random
// order costs no mispredicted jumps. Afterwards a[lo..*j] sort with or before
// the pivot and a[*i..hi) with or after it.
template <typename Ref, typename Record, typename Order>
void partition_blocks(Ref *a, int64_t lo, int64_t hi, const Record *pivot, Order order, int64_t *i,
                      int64_t *j) {
  constexpr int64_t kBlock = 64;
  std::array<uint8_t, kBlock> to_right; // positions in the left block
  std::array<uint8_t, kBlock> to_left;  // positions below the right block's top
  int64_t right_count = 0, left_count = 0, right_start = 0, left_start = 0;
  int64_t l = lo;     // first reference of the left block
  int64_t r = hi - 1; // last reference of the right block
  while (r - l + 1 >= 2 * kBlock) {
    if (right_count == 0) {
      right_start = 0;
      for (int64_t k = 0; k < kBlock; ++k) {
        to_right[static_cast<size_t>(right_count)] = static_cast<uint8_t>(k);
        right_count += order(record_of(a[l + k]), pivot) >= 0;
      }
    }
    if (left_count == 0) {
      left_start = 0;
      for (int64_t k = 0; k < kBlock; ++k) {
        to_left[static_cast<size_t>(left_count)] = static_cast<uint8_t>(k);
        left_count += order(record_of(a[r - k]), pivot) <= 0;
      }
    }
    const int64_t n = std::min(right_count, left_count);
    for (int64_t k = 0; k < n; ++k)
      std::swap(a[l + to_right[static_cast<size_t>(right_start + k)]],
                a[r - to_left[static_cast<size_t>(left_start + k)]]);
    right_count -= n;
    left_count -= n;
    right_start += n;
    left_start += n;
    if (right_count == 0)
      l += kBlock;
    if (left_count == 0)
      r -= kBlock;
  }
  // Whatever is left between the finished blocks, a partly classified block
  // included, is partitioned reference by reference.
  partition_tail(a, l, r, pivot, order, i, j);
}

} // namespace detail

// Quicksort with a median-of-three pivot; short runs are finished by insertion
// sort. Recursion goes into the smaller half only, so the depth stays
// logarithmic whatever the input. The ordering is an Ordering or any callable
// of the same form; a callable whose body is visible here is inlined, which
// matters for the large tables.
template <typename Ref, typename Order> void sort_references(std::span<Ref> refs, Order order) {
  using detail::record_of;
  Ref *a = refs.data();
  int64_t lo = 0;
  int64_t hi = static_cast<int64_t>(refs.size());
  while (hi - lo > 16) {
    int64_t mid = lo + (hi - lo) / 2;
    if (order(record_of(a[mid]), record_of(a[lo])) < 0)
      std::swap(a[mid], a[lo]);
    if (order(record_of(a[hi - 1]), record_of(a[lo])) < 0)
      std::swap(a[hi - 1], a[lo]);
    if (order(record_of(a[hi - 1]), record_of(a[mid])) < 0)
      std::swap(a[hi - 1], a[mid]);
    // The pivot record stays put while its reference moves.
    const auto *pivot = record_of(a[mid]);
    int64_t i = 0;
    int64_t j = 0;
    detail::partition_blocks(a, lo, hi, pivot, order, &i, &j);
    if (j + 1 - lo < hi - i) {
      sort_references(std::span<Ref>(a + lo, static_cast<size_t>(j + 1 - lo)), order);
      lo = i;
    } else {
      sort_references(std::span<Ref>(a + i, static_cast<size_t>(hi - i)), order);
      hi = j + 1;
    }
  }
  detail::insertion_sort(a + lo, hi - lo, order);
}

// Binary search: the index of an element equal to the key, or -1. With
// several equal elements any one of them may be found. The ordering is a
// KeyOrdering or any callable of the same form.
template <typename Ref, typename Key, typename Order>
int search_references(std::span<Ref> refs, const Key *key, Order order) {
  uint32_t lo = 0;
  auto hi = static_cast<uint32_t>(refs.size());
  while (lo < hi) {
    uint32_t mid = (lo + hi) / 2;
    int r = order(detail::record_of(refs[mid]), key);
    if (r == 0)
      return static_cast<int>(mid);
    if (r < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return -1;
}

} // namespace dolmet
