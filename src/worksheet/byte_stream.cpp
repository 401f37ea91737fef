#include "worksheet/byte_stream.h"

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/threads.h"

namespace dolmet {

// The writing thread and what it shares with the writer. Each batch owns the
// buffer its parts point into (the writer goes on with another) and points
// to runs that last until the next flush, which waits for the queue to empty.
// The thread takes no signals: those that end the program, and the bus error
// of a mapped source cut short, stay with the thread that reads.
struct ByteWriter::Background {
  struct Batch {
    std::vector<platform::WritePart> parts;
    std::vector<uint8_t> buffer;
  };
  // Batches waiting at most: about this many megabytes of runs, or buffers,
  // handed over and not yet written.
  static constexpr size_t kMostWaiting = 4;

  int fd = -1;
  bool start_writeback = false; // each batch's writing out to the disk, at once
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Batch> waiting;
  std::vector<Batch> spare; // written, their room kept for the next
  bool writing = false;     // a batch is being written
  bool stopping = false;
  int error = 0; // the first failure; nothing more is written after it
  std::thread thread;

  void run() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      changed.wait(lock, [this] { return stopping || !waiting.empty(); });
      if (waiting.empty())
        return;
      Batch batch = std::move(waiting.front());
      waiting.pop_front();
      writing = true;
      const bool go = error == 0;
      lock.unlock();
      const int failure =
          go ? platform::write_parts(fd, batch.parts.data(), static_cast<int>(batch.parts.size()))
             : 0;
      if (go && failure == 0 && start_writeback)
        platform::start_write_out(fd);
      lock.lock();
      if (error == 0)
        error = failure;
      batch.parts.clear();
      spare.push_back(std::move(batch));
      writing = false;
      changed.notify_all();
    }
  }
};

ByteReader::ByteReader(int fd, bool map) : fd_(fd) {
  const platform::FileInfo info = platform::file_info(fd);
  const bool regular = info.kind == platform::FileKind::regular;
  if (regular)
    opened_size_ = info.size;
  if (map && regular && info.size > 0 && info.size <= kLargestMapping) {
    const auto size = static_cast<size_t>(info.size);
    if (const uint8_t *p = platform::map_file(fd, size); p != nullptr) {
      map_ = base_ = p;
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
    const int64_t n = platform::read_some(fd_, buffer_.data(), buffer_.size());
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

int64_t ByteReader::size() const { return platform::readable_length(fd_); }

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
    const int64_t got = platform::read_some(fd_, buffer_.data() + len_, buffer_.size() - len_);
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
  return fd_ >= 0 && platform::seek_to_start(fd_);
}

void ByteReader::unmap() {
  if (map_ != nullptr)
    platform::unmap_file(map_, len_);
  map_ = base_ = nullptr;
  pos_ = len_ = 0;
}

void ByteReader::close() {
  unmap();
  if (fd_ >= 0)
    platform::close_file(fd_);
  fd_ = -1;
  origin_ = 0;
  drained_ = false;
}

ByteWriter::ByteWriter() : buffer_(kBufferSize) { parts_.reserve(kGatherParts + 2); }

ByteWriter::ByteWriter(int fd) : fd_(fd), buffer_(kBufferSize) { parts_.reserve(kGatherParts + 2); }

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
    background_ = std::move(other.background_); // its thread knows only itself
  }
  return *this;
}

ByteWriter::~ByteWriter() { close(); }

bool ByteWriter::write_in_background(bool start_writeback) {
  if (background_ != nullptr)
    return true;
  if (fd_ < 0 || error_)
    return false;
  // What is buffered or gathered so far is written first, here.
  if (!flush())
    return false;
  auto background = std::make_unique<Background>();
  background->fd = fd_;
  background->start_writeback = start_writeback;
  if (!platform::start_quiet_thread(background->thread, [b = background.get()] { b->run(); }))
    return false;
  background_ = std::move(background);
  return true;
}

void ByteWriter::spill() {
  if (background_ != nullptr)
    send(false);
  else
    flush();
}

void ByteWriter::send(bool wait) {
  Background &b = *background_;
  std::unique_lock<std::mutex> lock(b.mutex);
  if (!parts_.empty() || used_ > gathered_to_) {
    b.changed.wait(lock, [&b] { return b.waiting.size() < Background::kMostWaiting; });
    Background::Batch next;
    if (!b.spare.empty()) {
      next = std::move(b.spare.back());
      b.spare.pop_back();
    }
    lock.unlock();
    // The room to go on with, made before anything is handed over: should
    // memory run out here, the writer stays as it was.
    if (next.buffer.size() != kBufferSize)
      next.buffer.resize(kBufferSize);
    next.parts.reserve(kGatherParts + 2);
    gather_buffered();
    lock.lock();
    b.waiting.push_back({std::move(parts_), std::move(buffer_)});
    b.changed.notify_all();
    parts_ = std::move(next.parts);
    buffer_ = std::move(next.buffer);
  }
  parts_.clear();
  parts_bytes_ = 0;
  used_ = gathered_to_ = 0;
  if (wait)
    b.changed.wait(lock, [&b] { return b.waiting.empty() && !b.writing; });
  if (b.error != 0 && !error_) {
    error_ = true;
    errno_ = b.error;
  }
}

// A block that does not fit what is left of the buffer.
void ByteWriter::write_long(const uint8_t *data, size_t n) {
  position_ += static_cast<int64_t>(n);
  if (n >= kBufferSize) {
    // Bytes that do not last: written here, after all that came before.
    flush();
    if (!error_ && !write_all(data, n))
      error_ = true;
  } else {
    spill();
    std::memcpy(buffer_.data(), data, n);
    used_ = n;
  }
}

// Writes everything or records the error; nothing more is sent after one.
bool ByteWriter::write_all(const uint8_t *data, size_t n) {
  if (const int failure = platform::write_all(fd_, data, n); failure != 0) {
    errno_ = failure;
    return false;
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
  gather_buffered();
  parts_.push_back({const_cast<uint8_t *>(data), n});
  parts_bytes_ += n;
  if (!lasting || parts_bytes_ >= kGatherBytes || parts_.size() + 1 >= kGatherParts) {
    if (background_ != nullptr)
      send(!lasting); // bytes that do not last are written before the call returns
    else
      write_parts();
  }
}

void ByteWriter::gather_buffered() {
  if (used_ > gathered_to_) {
    parts_.push_back({buffer_.data() + gathered_to_, used_ - gathered_to_});
    parts_bytes_ += used_ - gathered_to_;
    gathered_to_ = used_;
  }
}

bool ByteWriter::write_parts() {
  gather_buffered();
  bool ok = !error_;
  if (ok) {
    if (const int failure =
            platform::write_parts(fd_, parts_.data(), static_cast<int>(parts_.size()));
        failure != 0) {
      errno_ = failure;
      ok = false;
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
  if (background_ != nullptr) {
    send(true);
    return !error_;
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
  if (background_ != nullptr) {
    {
      std::lock_guard<std::mutex> lock(background_->mutex);
      background_->stopping = true;
    }
    background_->changed.notify_all();
    background_->thread.join();
    background_.reset();
  }
  if (!platform::close_file(fd_) && !error_) {
    error_ = true;
    errno_ = errno;
  }
  fd_ = -1;
  return !error_;
}

} // namespace dolmet
