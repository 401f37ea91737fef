// The worksheet record stream as the job reads and writes it: the check of
// the beginning record, the reading step that dispatches each record, and
// the two writers (a record copied through, a held label written back).
#pragma once

#include <cstdint>

#include "base/settings.h"
#include "national/national_tables.h"
#include "worksheet/job_state.h"
#include "worksheet/tables.h"

namespace dolmet {

inline constexpr uint16_t kOpBeginning = 0;
inline constexpr uint16_t kOpEnd = 1;
inline constexpr uint16_t kOpRangeName = 11;
inline constexpr uint16_t kOpRangeName2 = 71;
inline constexpr uint16_t kOpLabel = 15;

// What reading a worksheet needs besides the job's streams.
struct ReadContext {
  JobState &job;
  JobTables &tables;
  const RunSettings &settings;
  const Selection &source; // for recognising macro text in low-memory mode
};

// True when the source begins with a beginning record of a known format
// version; the source is then rewound to its first byte.
bool check_beginning(JobState &job);

// Reads and deals with one record: 1 to go on, 0 when reading is over (end
// record, end of file, or a fatal report during this record).
int read_next_record(ReadContext &context);

// Writes a record header and copies length body bytes from the source;
// capture, when given, receives the first capture_size of them.
void copy_record(JobState &job, uint16_t opcode, uint16_t length, uint8_t *capture = nullptr,
                 size_t capture_size = 0);

// Writes a held label as a label record with its length recomputed.
void write_label(JobState &job, const LabelCell &cell);

} // namespace dolmet
