// Memory for the label store in large blocks whose pages are all mapped when
// the block is taken. A job writes every page of its blocks; one call that
// maps a whole block costs much less than a page fault at the first write
// of each page.
#pragma once

#include <cstddef>

namespace dolmet {

class PageBlock {
public:
  // A zero-filled block of at least bytes bytes, its pages all mapped at
  // once, or, with mapped_at_once false, each when it is first written (for
  // a block much of which may never be used). Throws std::bad_alloc when the
  // system has no memory for it.
  explicit PageBlock(size_t bytes, bool mapped_at_once = true);
  PageBlock(PageBlock &&other) noexcept;
  PageBlock &operator=(PageBlock &&other) noexcept;
  PageBlock(const PageBlock &) = delete;
  PageBlock &operator=(const PageBlock &) = delete;
  ~PageBlock();

  char *data() const { return data_; }
  size_t size() const { return size_; }

private:
  void release();

  char *data_ = nullptr;
  size_t size_ = 0;
};

} // namespace dolmet
