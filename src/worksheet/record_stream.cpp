#include "worksheet/record_stream.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <new>

#include "worksheet/macro_discovery.h"

namespace dolmet {

namespace {

constexpr size_t kNameCapture = 32;
constexpr size_t kLabelHeader = 5; // format byte, column, row

// Reads n body bytes; bytes missing at the end of the file read as 0xFF, so
// a record cut short keeps its declared length and the target stays a
// well-formed record stream.
void read_body(ByteReader &source, uint8_t *out, size_t n) {
  size_t got = source.read(out, n);
  if (got < n)
    std::memset(out + got, 0xFF, n - got);
}

// Fills a LabelCell from a label record's body, its text read into room, or
// borrowed from the body when the body lasts as long as the job (a mapped
// source) and ends the text with its NUL. The text ends at its NUL, or, when
// the body holds none, at the end of the body; a text that would not fit a
// 16-bit record length again is cut by its last byte.
void make_label(LabelCell &cell, std::string &room, const uint8_t *body, size_t length,
                bool lasting) {
  cell.state = 0;
  cell.looks = -1;
  cell.format = body[0];
  cell.column = static_cast<int16_t>(body[1] | (body[2] << 8));
  cell.row = static_cast<int16_t>(body[3] | (body[4] << 8));
  const auto *text = reinterpret_cast<const char *>(body + kLabelHeader);
  size_t available = length - kLabelHeader;
  const void *nul = std::memchr(text, 0, available);
  size_t n =
      nul != nullptr ? static_cast<size_t>(static_cast<const char *>(nul) - text) : available;
  if (lasting && nul != nullptr) {
    cell.text = LabelText::borrowed(text, n); // a body holds at most 65535 - 6 text bytes
    return;
  }
  if (n + 6 > 0xFFFF)
    n = 0xFFFF - 6;
  if (room.size() < n + 1)
    room.resize(n + 1);
  cell.text = LabelText(room.data(), 0, room.size() - 1);
  cell.text.assign_in_room(std::string_view(text, n));
}

int read_range_name(ReadContext &c, uint16_t opcode, uint16_t length) {
  if (!names_have_room(c.job, c.tables))
    return 0;
  std::array<uint8_t, kNameCapture> capture{};
  copy_record(c.job, opcode, length, capture.data(), capture.size());
  return add_range_name(c.job, c.tables, capture.data(), std::min<size_t>(length, kNameCapture))
             ? 1
             : 0;
}

int read_label(ReadContext &c, uint16_t length) {
  if (!labels_have_room(c.job, c.tables))
    return 0;
  // The label is read into the tables' scratch cell, whose room is used
  // again for the next label unless this one is held.
  LabelCell &cell = c.tables.scratch;
  try {
    size_t available = 0;
    const uint8_t *in_buffer = c.job.source.contiguous(length, available);
    if (available == length) {
      // The usual case: the whole body is in the reader's buffer.
      const bool mapped = c.job.source.mapping() != nullptr;
      make_label(cell, c.tables.scratch_text, in_buffer, length, mapped);
      c.job.source.skip(length);
    } else {
      std::vector<uint8_t> body(length);
      read_body(c.job.source, body.data(), length);
      make_label(cell, c.tables.scratch_text, body.data(), length, false);
    }
  } catch (const std::bad_alloc &) {
    return report_fatal(c.job, c.job.messages->msg_memory_full);
  }
  switch (filter_label(c.job, c.tables, c.settings, c.source, cell)) {
  case LabelFate::retained:
    return 1;
  case LabelFate::write_now:
    write_label(c.job, cell);
    return 1;
  case LabelFate::fatal:
    return 0;
  }
  return 0;
}

// Copies the run of whole records at the read position that need nothing
// but copying, in one block: most of a worksheet is numbers and formulas,
// and this keeps the cost of each to a header check. The progress figure is
// updated at the same records, with the same positions, as record by record.
void copy_opaque_run(JobState &job) {
  size_t available = 0;
  const uint8_t *p = job.source.contiguous(SIZE_MAX, available);
  size_t offset = 0;
  const int64_t start = job.target.position();
  while (available - offset >= 4) {
    const uint8_t *h = p + offset;
    auto opcode = static_cast<uint16_t>(h[0] | (h[1] << 8));
    auto length = static_cast<size_t>(h[2] | (h[3] << 8));
    if (opcode == kOpEnd || opcode == kOpLabel || opcode == kOpRangeName ||
        opcode == kOpRangeName2 || available - offset - 4 < length)
      break;
    if ((++job.records_written & 0x1F) == 0)
      update_progress_at(job, start + static_cast<int64_t>(offset));
    offset += 4 + length;
  }
  if (offset == 0)
    return;
  job.target.write(p, offset);
  job.source.skip(offset);
}

} // namespace

bool check_beginning(JobState &job) {
  int opcode = job.source.get16();
  int length = job.source.get16();
  int version = job.source.get16();
  bool ok = !job.source.at_end() && opcode == kOpBeginning && length == 2 && version >= 1028 &&
            version <= 1030;
  // The beginning record is read again as the first record; a source that
  // cannot go back to it would be misread from its seventh byte on.
  return job.source.rewind() && ok;
}

int read_next_record(ReadContext &c) {
  copy_opaque_run(c.job);
  auto opcode = static_cast<uint16_t>(c.job.source.get16());
  auto length = static_cast<uint16_t>(c.job.source.get16());
  if (c.job.source.at_end() || opcode == kOpEnd)
    return 0;
  switch (opcode) {
  case kOpRangeName:
  case kOpRangeName2:
    return read_range_name(c, opcode, length);
  case kOpLabel:
    // A label too short to hold its cell is passed through like any record.
    if (length > kLabelHeader)
      return read_label(c, length);
    break;
  default:
    break;
  }
  copy_record(c.job, opcode, length);
  return 1;
}

void copy_record(JobState &job, uint16_t opcode, uint16_t length, uint8_t *capture,
                 size_t capture_size) {
  count_record_written(job);
  const uint8_t header[4] = {static_cast<uint8_t>(opcode & 0xFF), static_cast<uint8_t>(opcode >> 8),
                             static_cast<uint8_t>(length & 0xFF),
                             static_cast<uint8_t>(length >> 8)};
  job.target.write(header, sizeof header);
  // The body goes straight from the reader's buffer to the writer's.
  size_t left = length;
  size_t offset = 0;
  while (left > 0) {
    size_t n = 0;
    const uint8_t *chunk = job.source.contiguous(left, n);
    if (n == 0) {
      // Cut short by the end of the file: the declared length is kept.
      for (; left > 0; --left, ++offset) {
        if (capture != nullptr && offset < capture_size)
          capture[offset] = 0xFF;
        job.target.put(0xFF);
      }
      break;
    }
    if (capture != nullptr && offset < capture_size)
      std::memcpy(capture + offset, chunk, std::min(n, capture_size - offset));
    job.target.write(chunk, n);
    job.source.skip(n);
    offset += n;
    left -= n;
  }
}

void write_label(JobState &job, const LabelCell &cell) {
  const auto length = static_cast<uint16_t>(cell.text.size() + 6);
  const auto column = static_cast<uint16_t>(cell.column);
  const auto row = static_cast<uint16_t>(cell.row);
  count_record_written(job);
  const uint8_t header[9] = {kOpLabel & 0xFF,
                             kOpLabel >> 8,
                             static_cast<uint8_t>(length & 0xFF),
                             static_cast<uint8_t>(length >> 8),
                             cell.format,
                             static_cast<uint8_t>(column & 0xFF),
                             static_cast<uint8_t>(column >> 8),
                             static_cast<uint8_t>(row & 0xFF),
                             static_cast<uint8_t>(row >> 8)};
  job.target.write(header, sizeof header);
  // The text and the NUL that ends it in its place.
  job.target.write(reinterpret_cast<const uint8_t *>(cell.text.c_str()), cell.text.size() + 1);
}

} // namespace dolmet
