/*
 * Owns one mapping of pages: the constructor takes it, moves hand it on, and release() gives it
 * back once.
 */
#include "worksheet/page_block.h"

#include <new>
#include <utility>

#include "platform/files.h"

namespace dolmet {

PageBlock::PageBlock(size_t bytes, bool mapped_at_once) {
  void *p = platform::map_pages(bytes, mapped_at_once);
  if (p == nullptr)
    throw std::bad_alloc();
  data_ = static_cast<char *>(p);
  size_ = bytes;
}

// The emptied source unmaps nothing when destroyed, and the pages keep their address.
PageBlock::PageBlock(PageBlock &&other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

PageBlock &PageBlock::operator=(PageBlock &&other) noexcept {
  // Moving a block onto itself would otherwise unmap its pages and leave it empty.
  if (this != &other) {
    release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

PageBlock::~PageBlock() { release(); }

void PageBlock::release() {
  if (data_ != nullptr)
    platform::unmap_pages(data_, size_);
  data_ = nullptr;
  size_ = 0;
}

} // namespace dolmet
