#include "worksheet/record_stream.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <new>

#include "worksheet/label_stops.h"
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
    // Counted as a record written would be, so that the progress figure
    // follows the reading of a worksheet whose labels are mostly held.
    count_record_written(c.job);
    return 1;
  case LabelFate::write_now:
    write_label(c.job, cell);
    return 1;
  case LabelFate::fatal:
    return 0;
  }
  return 0;
}

// Whether a label record (its body of length bytes, all before end) leaves
// the job exactly as it came: written at once, with its text ending at the
// body's last byte, so that the recomputed length is the one it has. What
// the label's cell says is asked first: most labels that are held are held
// for it, and their texts need not be looked at here.
inline bool label_passes(const ReadContext &c, const LabelCellFilter &cells, const uint8_t *body,
                         size_t length, const uint8_t *end) {
  const CellRef at{static_cast<int16_t>(body[1] | (body[2] << 8)),
                   static_cast<int16_t>(body[3] | (body[4] << 8))};
  const bool in_range = cells.in_range(at);
  if (in_range && !cells.position_passes(at))
    return false;
  const uint8_t *text = body + kLabelHeader;
  const size_t n = length - kLabelHeader; // the text and the NUL that should end it
  const size_t stop = find_label_stop(text, n, end);
  if (stop == n)
    return false;
  const bool plain = text[stop] == 0;
  if (plain ? stop != n - 1 : std::memchr(text + stop, 0, n - stop) != text + n - 1)
    return false;
  return !in_range ||
         !text_looks_like_macro(reinterpret_cast<const char *>(text), n - 1, plain, c.source);
}

// Copies the run of whole records at the read position that leave the job
// as they came, in one block from where the reader holds them: the records
// that need nothing but copying, and the labels written at once as they
// stand. Most of a large worksheet is such records, and this keeps the cost
// of each to a look at its header (and a label's text).
//
// The records are taken in chunks, each looked at twice: first their
// headers, one after the other, noting where the labels are; then the
// labels. Which records are labels follows no pattern the processor could
// guess, and this way it decides nothing on it. The progress figure is
// updated at the same records, with the same positions, as record by
// record.
void copy_unchanged_run(ReadContext &c) {
  // What a record's opcode asks of the run: nothing, a look at the label,
  // or its end (the end record and the range names, which are taken in).
  enum : uint8_t { pass = 0, label = 1, stop = 2 }; // a label is the bit 1
  static constexpr unsigned kKnownOpcodes = 72;     // any higher one is passed
  static constexpr auto kinds = [] {
    std::array<uint8_t, kKnownOpcodes + 1> k{};
    k[kOpEnd] = k[kOpRangeName] = k[kOpRangeName2] = stop;
    k[kOpLabel] = label;
    return k;
  }();
  constexpr size_t kChunk = 256;
  constexpr size_t kRunPiece = size_t{1} << 20;
  // A record that begins before this has all of its bytes before end.
  constexpr size_t kLongestRecord = 4 + 0xFFFF;

  JobState &job = c.job;
  size_t available = 0;
  const uint8_t *const p = job.source.contiguous(SIZE_MAX, available);
  const uint8_t *const end = p + available;
  const uint8_t *const whole_before = available > kLongestRecord ? end - kLongestRecord : p;
  // A full label table stops the reading at the next label, wherever it is.
  const bool labels_may_pass = c.tables.labels.size() < kMaxLabels;
  const LabelCellFilter cells(job, c.tables, c.settings);
  const int64_t start = job.target.position();
  const int64_t read_start = job.source.position();
  // Counted here, where the bytes read cannot be taken to change it.
  uint16_t counted = job.records_written;
  const uint8_t *h = p;
  // A chunk ends after this many records: few at first, for the label that
  // stops the run is often near (held labels come in columns), more while
  // labels pass, so a run that ends early has not been looked at far ahead.
  size_t record_limit = 2;
  // A long run is handed to the target a piece at a time, so that a target
  // written in the background is written while the run is still read.
  const bool in_pieces = job.source.mapping() != nullptr;
  const uint8_t *handed = p;
  for (bool more = true; more;) {
    std::array<const uint8_t *, kChunk + 1> at; // where each record of the chunk begins
    std::array<uint16_t, kChunk> labels;        // which of them are labels to look at
    size_t label_count = 0;
    size_t records = 0;
    const uint8_t *q = h;
    more = false;
    for (;;) {
      if (records == record_limit) {
        more = true;
        break;
      }
      if (q >= whole_before && (end - q < 4 || static_cast<size_t>(end - q) - 4 <
                                                   static_cast<size_t>(q[2] | (q[3] << 8))))
        break;
      const unsigned opcode = q[0] | (q[1] << 8);
      const size_t length = q[2] | (q[3] << 8);
      const uint8_t kind = kinds[std::min(opcode, kKnownOpcodes)];
      if (kind == stop)
        break;
      at[records] = q;
      // A label too short to hold its cell is passed through like any record.
      labels[label_count] = static_cast<uint16_t>(records);
      label_count += kind & (length > kLabelHeader);
      ++records;
      q += 4 + length;
    }
    at[records] = q;
    for (size_t i = 0; i < label_count; ++i) {
      const uint8_t *record = at[labels[i]];
      if (!labels_may_pass ||
          !label_passes(c, cells, record + 4, record[2] | (record[3] << 8), end)) {
        records = labels[i];
        more = false;
        break;
      }
    }
    record_limit = std::min(record_limit * 2, kChunk);
    // Every 32nd record written updates the progress figure.
    for (size_t r = (31u - counted) % 32u; r < records; r += 32)
      update_progress_at(job, start + (at[r] - p), read_start + (at[r] - p));
    counted = static_cast<uint16_t>(counted + records);
    h = at[records];
    if (in_pieces && static_cast<size_t>(h - handed) >= kRunPiece) {
      job.target.write_lasting(handed, static_cast<size_t>(h - handed));
      handed = h;
    }
  }
  job.records_written = counted;
  const auto n = static_cast<size_t>(h - p);
  if (n == 0)
    return;
  // A mapped source stays in place until the target is flushed at the end.
  if (in_pieces) {
    if (h != handed)
      job.target.write_lasting(handed, static_cast<size_t>(h - handed));
  } else {
    job.target.write_through(p, n);
  }
  job.source.skip(n);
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
  copy_unchanged_run(c);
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
