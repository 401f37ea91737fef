#include "worksheet/byte_stream.h"

#include <cerrno>
#include <cstring>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <utility>

namespace dolmet {

ByteReader::ByteReader(int fd, bool map) : fd_(fd) {
  struct stat st {};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (regular)
    opened_size_ = st.st_size;
  if (map && regular && st.st_size > 0 && st.st_size <= kLargestMapping) {
    const auto size = static_cast<size_t>(st.st_size);
    void *p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (p != MAP_FAILED) {
      map_ = base_ = static_cast<const uint8_t *>(p);
      len_ = size;
      return;
    }
  }
  buffer_.resize(kBufferSize);
  base_ = buffer_.data();
}

ByteReader::ByteReader(ByteReader &&other) noexcept { *this = std::move(other); }

ByteReader &ByteReader::operator=(ByteReader &&other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    buffer_ = std::move(other.buffer_);
    base_ = std::exchange(other.base_, nullptr);
    map_ = std::exchange(other.map_, nullptr);
    pos_ = other.pos_;
    len_ = other.len_;
    origin_ = other.origin_;
    eof_ = other.eof_;
    failed_ = other.failed_;
    drained_ = other.drained_;
    opened_size_ = other.opened_size_;
    read_so_far_ = other.read_so_far_;
  }
  return *this;
}

ByteReader::~ByteReader() { close(); }

// Refills the buffer: the next byte, or -1 (and the end state) at the end.
int ByteReader::refill() {
  if (fd_ < 0 || eof_ || drained_ || map_ != nullptr) {
    // A mapping holds the whole file: its end is the file's.
    eof_ = true;
    pos_ = len_;
    return -1;
  }
  origin_ += static_cast<int64_t>(len_);
  for (;;) {
    ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      // The end of the file, or a read that failed: either way nothing
      // more comes, and a failure is kept for the reader's owner to see.
      // An end that comes before the length the file had when it was
      // opened is a failure too: another program cut the file short while
      // it was read, and what was read is not the whole worksheet.
      eof_ = drained_ = true;
      failed_ = n < 0 || read_so_far_ < opened_size_;
      pos_ = len_ = 0;
      return -1;
    }
    pos_ = 1;
    len_ = static_cast<size_t>(n);
    read_so_far_ += n;
    return buffer_[0];
  }
}

// Bulk read for record bodies: from the buffer first, then the file.
size_t ByteReader::read_long(uint8_t *out, size_t n) {
  size_t done = 0;
  while (done < n) {
    if (pos_ == len_) {
      int c = refill();
      if (c < 0)
        break;
      out[done++] = static_cast<uint8_t>(c);
      continue;
    }
    size_t take = std::min(n - done, len_ - pos_);
    std::memcpy(out + done, base_ + pos_, take);
    pos_ += take;
    done += take;
  }
  return done;
}

int64_t ByteReader::size() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0)
    return -1;
  if (S_ISREG(st.st_mode))
    return st.st_size;
  if (!S_ISBLK(st.st_mode))
    return -1;
  // A block device's length is where its end lies; the position is put
  // back, the bytes buffered being read from it.
  off_t here = ::lseek(fd_, 0, SEEK_CUR);
  off_t end = ::lseek(fd_, 0, SEEK_END);
  if (here >= 0)
    ::lseek(fd_, here, SEEK_SET);
  return end < 0 ? -1 : end;
}

size_t ByteReader::read_ahead(size_t n) {
  if (map_ != nullptr || fd_ < 0 || drained_ || len_ - pos_ >= n)
    return len_ - pos_;
  if (pos_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + pos_, len_ - pos_);
    origin_ += static_cast<int64_t>(pos_);
    len_ -= pos_;
    pos_ = 0;
  }
  if (buffer_.size() < n) {
    buffer_.resize(n);
    base_ = buffer_.data();
  }
  while (len_ < n) {
    ssize_t got = ::read(fd_, buffer_.data() + len_, buffer_.size() - len_);
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0) {
      // Nothing more comes; the bytes held are still read, and then the
      // end (or the failure) is met.
      drained_ = true;
      failed_ = got < 0 || read_so_far_ < opened_size_;
      break;
    }
    len_ += static_cast<size_t>(got);
    read_so_far_ += got;
  }
  return len_ - pos_;
}

bool ByteReader::rewind() {
  pos_ = 0;
  eof_ = false;
  if (map_ != nullptr || (origin_ == 0 && fd_ >= 0)) {
    // The first bytes are still held; a failure met after them stays ahead.
    return true;
  }
  len_ = 0;
  origin_ = 0;
  read_so_far_ = 0;
  failed_ = drained_ = false;
  return fd_ >= 0 && ::lseek(fd_, 0, SEEK_SET) == 0;
}

void ByteReader::unmap() {
  if (map_ != nullptr)
    ::munmap(const_cast<uint8_t *>(map_), len_);
  map_ = base_ = nullptr;
  pos_ = len_ = 0;
}

void ByteReader::close() {
  unmap();
  if (fd_ >= 0)
    ::close(fd_);
  fd_ = -1;
  origin_ = 0;
  drained_ = false;
}

ByteWriter::ByteWriter(ByteWriter &&other) noexcept { *this = std::move(other); }

ByteWriter &ByteWriter::operator=(ByteWriter &&other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    buffer_ = std::move(other.buffer_); // the parts' pointers into it stay valid
    used_ = std::exchange(other.used_, 0);
    parts_ = std::move(other.parts_);
    parts_bytes_ = std::exchange(other.parts_bytes_, 0);
    gathered_to_ = std::exchange(other.gathered_to_, 0);
    position_ = other.position_;
    error_ = other.error_;
    errno_ = other.errno_;
  }
  return *this;
}

ByteWriter::~ByteWriter() { close(); }

// A block that does not fit what is left of the buffer.
void ByteWriter::write_long(const uint8_t *data, size_t n) {
  position_ += static_cast<int64_t>(n);
  flush();
  if (n >= kBufferSize) {
    if (!error_ && !write_all(data, n))
      error_ = true;
  } else {
    std::memcpy(buffer_.data(), data, n);
    used_ = n;
  }
}

// Writes everything or records the error; nothing more is sent after one.
bool ByteWriter::write_all(const uint8_t *data, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd_, data, n);
    if (w < 0 && errno == EINTR)
      continue;
    if (w <= 0) {
      errno_ = w < 0 ? errno : ENOSPC;
      return false;
    }
    data += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

// Gathers a run after what is buffered; writes all that is gathered when
// the run does not last or enough has come together.
void ByteWriter::write_gathered(const uint8_t *data, size_t n, bool lasting) {
  position_ += static_cast<int64_t>(n);
  if (fd_ < 0 || error_) {
    error_ = true;
    return;
  }
  if (used_ > gathered_to_) {
    parts_.push_back({buffer_.data() + gathered_to_, used_ - gathered_to_});
    parts_bytes_ += used_ - gathered_to_;
    gathered_to_ = used_;
  }
  parts_.push_back({const_cast<uint8_t *>(data), n});
  parts_bytes_ += n;
  if (!lasting || parts_bytes_ >= kGatherBytes || parts_.size() + 1 >= kGatherParts)
    write_parts();
}

bool ByteWriter::write_parts() {
  if (used_ > gathered_to_)
    parts_.push_back({buffer_.data() + gathered_to_, used_ - gathered_to_});
  iovec *part = parts_.data();
  auto count = static_cast<int>(parts_.size());
  bool ok = !error_;
  while (ok && count > 0) {
    ssize_t w = ::writev(fd_, part, count);
    if (w < 0 && errno == EINTR)
      continue;
    if (w <= 0) {
      errno_ = w < 0 ? errno : ENOSPC;
      ok = false;
      break;
    }
    auto done = static_cast<size_t>(w);
    while (count > 0 && done >= part->iov_len) {
      done -= part->iov_len;
      ++part;
      --count;
    }
    if (count > 0) {
      part->iov_base = static_cast<uint8_t *>(part->iov_base) + done;
      part->iov_len -= done;
    }
  }
  parts_.clear();
  parts_bytes_ = 0;
  used_ = gathered_to_ = 0;
  if (!ok)
    error_ = true;
  return ok;
}

bool ByteWriter::flush() {
  if (fd_ < 0) {
    error_ = true;
    return false;
  }
  if (!parts_.empty())
    return write_parts();
  if (used_ > 0) {
    if (!error_ && !write_all(buffer_.data(), used_))
      error_ = true;
    used_ = 0;
  }
  return !error_;
}

bool ByteWriter::close() {
  if (fd_ < 0)
    return !error_;
  flush();
  if (::close(fd_) != 0 && !error_) {
    error_ = true;
    errno_ = errno;
  }
  fd_ = -1;
  return !error_;
}

} // namespace dolmet
