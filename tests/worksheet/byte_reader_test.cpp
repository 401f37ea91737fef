// The source reader: a mapped file and a buffered one give the same bytes in
// every way they are asked for, up to and past the end of the file.
#include "worksheet/byte_stream.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/files.h"

namespace dolmet::testing {
namespace {

// Reads the whole file as the record reader does, in turn: a 16-bit value,
// bytes asked for in place, a single byte, a copy. Each step's bytes are
// appended as they come; a mapped reader must give every byte to the end in
// place at once. Then the end, a rewind and the first value again.
std::vector<uint8_t> read_all(ByteReader &r, const std::vector<uint8_t> &file) {
  std::vector<uint8_t> seen;
  const bool mapped = r.mapping() != nullptr;
  while (seen.size() + 2 <= file.size()) {
    const int v = r.get16();
    seen.push_back(static_cast<uint8_t>(v & 0xFF));
    seen.push_back(static_cast<uint8_t>(v >> 8));
    size_t available = 0;
    const uint8_t *p = r.contiguous(70000, available);
    if (mapped) {
      EXPECT_EQ(available, std::min<size_t>(70000, file.size() - seen.size()));
    }
    seen.insert(seen.end(), p, p + available / 2);
    r.skip(available / 2);
    if (const int c = r.get(); c >= 0)
      seen.push_back(static_cast<uint8_t>(c));
    std::vector<uint8_t> out(40000);
    seen.insert(seen.end(), out.begin(),
                out.begin() + static_cast<long>(r.read(out.data(), out.size())));
  }
  while (seen.size() < file.size())
    seen.push_back(static_cast<uint8_t>(r.get()));
  EXPECT_EQ(r.get(), -1);
  EXPECT_TRUE(r.at_end());
  EXPECT_TRUE(r.rewind());
  if (file.size() >= 2) {
    EXPECT_EQ(r.get16(), file[0] | file[1] << 8);
  }
  return seen;
}

TEST(ByteReader, MappedAndBufferedReadTheWholeFileInOrder) {
  for (size_t size : {0, 1, 2, 3, 65535, 65536, 65537, 200001}) {
    TempDir dir;
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
      bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    write_file(dir.file("f"), bytes);
    ByteReader buffered(::open(dir.file("f").c_str(), O_RDONLY));
    ByteReader mapped(::open(dir.file("f").c_str(), O_RDONLY), true);
    EXPECT_EQ(buffered.mapping(), nullptr);
    if (size > 0) {
      ASSERT_NE(mapped.mapping(), nullptr) << size;
      EXPECT_EQ(mapped.mapping_size(), size);
    }
    EXPECT_EQ(read_all(buffered, bytes), bytes) << size;
    EXPECT_EQ(read_all(mapped, bytes), bytes) << size;
  }
}

TEST(ByteReader, APipeIsReadThroughTheBuffer) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ASSERT_EQ(::write(fds[1], "\x01\x02\x03", 3), 3);
  ::close(fds[1]);
  ByteReader r(fds[0], true);
  EXPECT_EQ(r.mapping(), nullptr);
  EXPECT_EQ(r.get16(), 0x0201);
  EXPECT_EQ(r.get(), 3);
  EXPECT_EQ(r.get(), -1);
  EXPECT_TRUE(r.at_end());
}

// A pipe has no length and cannot seek: what is read ahead of it stays to be
// read, however its writer hands the bytes over, and the reader goes back to
// its first bytes from the buffer.
TEST(ByteReader, APipeReadAheadKeepsItsBytesForARewind) {
  for (size_t size : {3, 99999, 100000, 250000}) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
      bytes[i] = static_cast<uint8_t>(i * 13 + i / 253);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::thread writer([&] {
      // The first bytes one by one, then blocks of a few thousand.
      for (size_t done = 0; done < size;) {
        size_t n = std::min(size - done, done < 8 ? size_t{1} : size_t{4093});
        if (::write(fds[1], bytes.data() + done, n) != static_cast<ssize_t>(n))
          break;
        done += n;
        if (done < 8)
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      ::close(fds[1]);
    });
    ByteReader r(fds[0], true);
    EXPECT_EQ(r.size(), -1);
    EXPECT_EQ(r.read_ahead(100000), std::min<size_t>(size, 100000)) << size;
    EXPECT_EQ(r.get16(), bytes[0] | bytes[1] << 8);
    EXPECT_TRUE(r.rewind());
    std::vector<uint8_t> seen(size + 1);
    EXPECT_EQ(r.read(seen.data(), seen.size()), size);
    seen.pop_back();
    EXPECT_EQ(seen, bytes) << size;
    EXPECT_TRUE(r.at_end());
    EXPECT_FALSE(r.failed());
    writer.join();
  }
}

// A read that fails ends the bytes as the end of the file does, and says so.
TEST(ByteReader, AFailedReadIsToldFromTheEndOfTheFile) {
  TempDir dir;
  write_file(dir.file("f"), {1, 2, 3});
  ByteReader failing(::open(dir.file("f").c_str(), O_WRONLY)); // reading it fails
  EXPECT_EQ(failing.get(), -1);
  EXPECT_TRUE(failing.at_end());
  EXPECT_TRUE(failing.failed());
  ByteReader whole(::open(dir.file("f").c_str(), O_RDONLY));
  uint8_t out[8];
  EXPECT_EQ(whole.read(out, sizeof out), 3u);
  EXPECT_TRUE(whole.at_end());
  EXPECT_FALSE(whole.failed());
}

} // namespace
} // namespace dolmet::testing
