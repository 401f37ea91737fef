// Buffered byte streams over file descriptors for the worksheet files: large
// blocks, no system call per byte, and a sticky error state on the writer so
// that a full disk is seen however late it shows (write, flush or close).
// The reader may instead map a regular file whole: its bytes are then read
// where the system keeps them, without a copy, and stay in place until the
// reader is closed. The writer may hand its writing to a thread of its own,
// so that the system copies a long job's bytes into its cache while the job
// goes on reading.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/files.h"

namespace dolmet {

class ByteReader {
public:
  ByteReader() = default;
  // Reads the file through a buffer; or, with map set and a regular file
  // that can be mapped, from the mapping.
  explicit ByteReader(int fd, bool map = false);
  ByteReader(const ByteReader &) = delete;
  ByteReader &operator=(const ByteReader &) = delete;
  ByteReader(ByteReader &&other) noexcept;
  ByteReader &operator=(ByteReader &&other) noexcept;
  ~ByteReader();

  bool is_open() const { return fd_ >= 0; }
  // One byte, or -1 at the end of the file (which sets the end state).
  int get() {
    if (pos_ < len_)
      return base_[pos_++];
    return refill();
  }
  // A 16-bit little-endian value; a byte past the end reads as -1.
  int get16() {
    if (len_ - pos_ >= 2) {
      int v = base_[pos_] | (base_[pos_ + 1] << 8);
      pos_ += 2;
      return v;
    }
    int lo = get();
    int hi = get();
    return (lo & 0xFF) | ((hi & 0xFF) << 8);
  }
  // Up to n bytes into out; the count read (short only at the end of the file).
  size_t read(uint8_t *out, size_t n) {
    if (n <= len_ - pos_) {
      if (n > 0)
        std::memcpy(out, base_ + pos_, n);
      pos_ += n;
      return n;
    }
    return read_long(out, n);
  }
  // The bytes buffered at the read position, at most n of them, refilling
  // the buffer when it is empty; consumed by the caller with skip(). Empty
  // at the end of the file.
  const uint8_t *contiguous(size_t n, size_t &available) {
    if (pos_ == len_ && refill() >= 0)
      --pos_;
    available = std::min(n, len_ - pos_);
    return base_ + pos_;
  }
  void skip(size_t n) { pos_ += n; }
  // Bytes read (or skipped) from the start of the file.
  int64_t position() const { return origin_ + static_cast<int64_t>(pos_); }
  bool at_end() const { return eof_; }
  // Whether the end came from a read that failed, or came before the
  // length the file had when it was opened, rather than from the end of
  // the file.
  bool failed() const { return failed_; }
  // The whole file when it is mapped (the bytes contiguous() gives point
  // into it and stay valid until close), else empty.
  const uint8_t *mapping() const { return map_; }
  size_t mapping_size() const { return map_ != nullptr ? len_ : 0; }
  // The file's length in bytes, or -1 for a file without one of its own (a
  // pipe, a terminal, a character device).
  int64_t size() const;
  // Reads ahead until n bytes wait at the read position or the file ends;
  // the count of bytes waiting (fewer than n only at the end). They stay to
  // be read: a pipe's bytes are read once and then kept.
  size_t read_ahead(size_t n);
  // Back to the first byte; clears the end state. The bytes from the start
  // are taken again from the buffer while it holds them (the only way back
  // on a pipe), else from the file; false when neither is possible.
  bool rewind();
  void close();

private:
  static constexpr size_t kBufferSize = 1 << 16;
  // Larger files are read through the buffer.
  static constexpr int64_t kLargestMapping = int64_t{1} << 28;
  int refill();
  size_t read_long(uint8_t *out, size_t n);
  void unmap();
  int fd_ = -1;
  std::vector<uint8_t> buffer_;
  const uint8_t *base_ = nullptr; // the buffer's bytes or the mapping
  const uint8_t *map_ = nullptr;
  size_t pos_ = 0;
  size_t len_ = 0;
  int64_t origin_ = 0; // where in the file the buffer's first byte lies
  bool eof_ = false;
  bool failed_ = false;
  bool drained_ = false;     // the file has given its last byte (or failed)
  int64_t opened_size_ = -1; // a regular file's length when it was opened
  int64_t read_so_far_ = 0;  // bytes read from the file since the last rewind
};

class ByteWriter {
public:
  ByteWriter();
  explicit ByteWriter(int fd);
  ByteWriter(const ByteWriter &) = delete;
  ByteWriter &operator=(const ByteWriter &) = delete;
  ByteWriter(ByteWriter &&other) noexcept;
  ByteWriter &operator=(ByteWriter &&other) noexcept;
  ~ByteWriter();

  bool is_open() const { return fd_ >= 0; }
  void put(uint8_t byte) {
    if (used_ == kBufferSize)
      spill();
    buffer_[used_++] = byte;
    ++position_;
  }
  void put16(uint16_t value) {
    put(static_cast<uint8_t>(value & 0xFF));
    put(static_cast<uint8_t>(value >> 8));
  }
  void write(const uint8_t *data, size_t n) {
    if (n <= kBufferSize - used_) {
      if (n > 0)
        std::memcpy(buffer_.data() + used_, data, n);
      used_ += n;
      position_ += static_cast<int64_t>(n);
    } else {
      write_long(data, n);
    }
  }
  // The same as write(), for bytes that stay where they are until the call
  // returns (a run of records in the reader's buffer): a long run goes
  // from where it lies to the file, in one system call with what is
  // buffered, and is never copied through the buffer.
  void write_through(const uint8_t *data, size_t n) {
    if (n < kThroughSize)
      write(data, n);
    else
      write_gathered(data, n, false);
  }
  // The same for bytes that stay where they are until the writer is next
  // flushed (a run of records in the source's mapping, which lasts the
  // whole job): long runs are gathered with what is buffered between them
  // into system calls of about a megabyte, which the system takes in large
  // pieces of its cache at once, and much faster than the runs one by one.
  void write_lasting(const uint8_t *data, size_t n) {
    if (n < kThroughSize)
      write(data, n);
    else
      write_gathered(data, n, true);
  }
  // From here on the bytes go to the file from a second thread, which
  // writes each full buffer and each gathering of runs while the caller
  // goes on; a flush waits until all is written. Worth it for long jobs
  // whose runs last (a mapped source): a thread costs more than a short
  // job's writing. False, and the writing stays in the caller's thread,
  // when no thread can be had. With start_writeback, the thread also has
  // the system begin writing each piece out to the disk as soon as it is in
  // its cache, without waiting for it: for a file that would otherwise be
  // written out all at once, the job waiting, when it is closed or renamed.
  bool write_in_background(bool start_writeback = false);
  // Bytes handed to the writer so far (written or buffered).
  int64_t position() const { return position_; }
  // Sends everything handed over to the file, and waits until it is
  // there; false (and the error state) on failure.
  bool flush();
  // Set once any write, flush or close has failed (a write made in the
  // background shows at the next flush, or earlier).
  bool error() const { return error_; }
  int error_number() const { return errno_; }
  // Flushes and closes; false when anything failed.
  bool close();

private:
  static constexpr size_t kBufferSize = 1 << 16;
  // Shorter runs are cheaper copied into the buffer than given a system call.
  static constexpr size_t kThroughSize = 1 << 13;
  // Gathered runs are written once they come to this many bytes or parts.
  static constexpr size_t kGatherBytes = 1 << 20;
  static constexpr size_t kGatherParts = 64;
  struct Background;
  bool write_all(const uint8_t *data, size_t n);
  void write_long(const uint8_t *data, size_t n);
  // The buffer is full: written, or handed to the background.
  void spill();
  // Hands the gathered parts and the buffer to the background, which then
  // owns them; with wait, until everything handed over is written.
  void send(bool wait);
  void write_gathered(const uint8_t *data, size_t n, bool lasting);
  // The buffer's bytes not yet among the parts become the next part.
  void gather_buffered();
  // Writes the gathered parts and the buffer after them; false on failure.
  bool write_parts();
  int fd_ = -1;
  std::vector<uint8_t> buffer_;
  size_t used_ = 0;
  // Runs gathered to be written, with the pieces of the buffer between
  // them: the buffer's bytes before gathered_to_ are among the parts.
  std::vector<platform::WritePart> parts_;
  size_t parts_bytes_ = 0;
  size_t gathered_to_ = 0;
  int64_t position_ = 0;
  bool error_ = false;
  int errno_ = 0;
  std::unique_ptr<Background> background_;
};

} // namespace dolmet
