/*
 * Takes a private anonymous mapping from the system and gives it back when its single owner goes
 * or is assigned another block.
 */
#include "worksheet/page_block.h"

#include <new>
#include <sys/mman.h>
#include <utility>

namespace dolmet {

PageBlock::PageBlock(size_t bytes, bool mapped_at_once) {
  int flags = MAP_PRIVATE | MAP_ANONYMOUS;
#ifdef MAP_POPULATE
  // Where MAP_POPULATE is not defined, the argument changes nothing.
  if (mapped_at_once)
    flags |= MAP_POPULATE;
#endif
  void *p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, flags, -1, 0);
  if (p == MAP_FAILED)
    throw std::bad_alloc();
  data_ = static_cast<char *>(p);
  size_ = bytes;
}

// The emptied source makes its later release do nothing, so the block is unmapped once.
PageBlock::PageBlock(PageBlock &&other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

PageBlock &PageBlock::operator=(PageBlock &&other) noexcept {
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
    ::munmap(data_, size_);
  data_ = nullptr;
  size_ = 0;
}

} // namespace dolmet
