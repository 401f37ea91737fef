// The work area where a translated line is built (and the buffer the line
// being scanned is held in): a byte buffer that grows with the line.
// Appending a character is a store and a count; the room is kept from one
// line to the next, so a run allocates only for its longest line.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace dolmet {

class WorkArea {
public:
  void clear() { size_ = 0; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  char operator[](size_t i) const { return room_[i]; }
  // The last character appended; the area is not empty.
  char &back() { return room_[size_ - 1]; }
  std::string_view view() const { return {room_.get(), size_}; }

  void append(const char *text, size_t n) {
    if (n > capacity_ - size_)
      grow(n);
    std::memcpy(room_.get() + size_, text, n);
    size_ += n;
  }
  void append(std::string_view text) { append(text.data(), text.size()); }
  // The appends below copy fixed blocks of this many bytes.
  static constexpr size_t kBlock = 16;

  // Appends for a writer that made room beforehand (reserve), so that each
  // is a store and a count: each needs room for its characters and kBlock
  // more. A block of up to kBlock characters is copied as a fixed-size move
  // of kBlock bytes, which must all be readable (a line held by assign_line,
  // a padded word); the bytes past the n stay outside the text.
  void push_back_in_room(char ch) {
    assert(capacity_ - size_ > kBlock);
    room_[size_++] = ch;
  }
  void append_block_in_room(const char *block, size_t n) {
    assert(capacity_ - size_ >= kBlock + n);
    std::memcpy(room_.get() + size_, block, kBlock);
    size_ += n;
  }
  void append_from_line_in_room(const char *text, size_t n) {
    assert(capacity_ - size_ >= kBlock + n);
    if (n <= kBlock)
      std::memcpy(room_.get() + size_, text, kBlock);
    else
      std::memcpy(room_.get() + size_, text, n);
    size_ += n;
  }
  // Makes text the whole content, followed by a NUL and enough room that
  // kBlock bytes may be read from any of its characters.
  void assign_line(std::string_view text) {
    clear();
    reserve(text.size() + 1 + kBlock);
    append(text);
    room_[size_] = '\0';
  }
  const char *data() const { return room_.get(); }
  // For a writer that keeps the end itself while it appends in room made
  // beforehand: where the next character goes, where the room ends, and the
  // end handed back when the writer is done (the text is then what it wrote).
  char *end() { return room_.get() + size_; }
  const char *room_end() const { return room_.get() + capacity_; }
  void set_end(const char *end) { size_ = static_cast<size_t>(end - room_.get()); }
  // Puts a NUL after the text, outside it.
  void terminate() {
    reserve(size_ + 1);
    room_[size_] = '\0';
  }
  // Makes room for at least n characters in all.
  void reserve(size_t n) {
    if (n > capacity_)
      grow(n - size_);
  }

private:
  // Makes room for n more characters: at least twice the room, so that
  // growing stays rare. What is in use is kept.
  void grow(size_t n) {
    const size_t capacity = std::max(size_ + n, capacity_ * 2 + 16);
    // Left uninitialised: only what is copied in is ever read.
    auto room = std::unique_ptr<char[]>(new char[capacity]);
    if (size_ != 0)
      std::memcpy(room.get(), room_.get(), size_);
    room_ = std::move(room);
    capacity_ = capacity;
  }

  std::unique_ptr<char[]> room_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

} // namespace dolmet
