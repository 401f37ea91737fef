// The one in-place sort and the one binary search used by every ordered
// collection of the program: arrays of references (pointers) to records that
// live elsewhere. Only the references move; nothing is allocated.
#pragma once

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
    const auto *pivot = record_of(a[mid]);
    // The pivot record stays put while its reference moves.
    int64_t i = lo;
    int64_t j = hi - 1;
    while (i <= j) {
      while (order(record_of(a[i]), pivot) < 0)
        ++i;
      while (order(record_of(a[j]), pivot) > 0)
        --j;
      if (i <= j) {
        std::swap(a[i], a[j]);
        ++i;
        --j;
      }
    }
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
