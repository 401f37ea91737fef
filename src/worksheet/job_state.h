// The state of one translation job that every layer of the job touches: the
// two worksheet streams, the source's size, the progress figure, the abort
// flag, and the services built on them (the fatal report, the progress
// figure and the records-written counter).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "base/dialogue.h"
#include "base/messages.h"
#include "worksheet/byte_stream.h"

namespace dolmet {

inline constexpr int32_t kLowMemorySize = 100000;

struct JobState {
  ByteReader source;
  ByteWriter target;
  int64_t size = 0;        // the source's length + 1
  bool low_memory = false; // a source of 100000 bytes or more
  int64_t progress = 0;    // the largest progress figure seen in this job
  // What the figure follows after the reading: the target's length when
  // the reading ended, and the bytes of the held labels translated since.
  int64_t written_when_read = 0;
  int64_t translated = 0;
  int16_t abort = 0;            // set by report_fatal
  uint16_t records_written = 0; // program-wide: never reset between jobs

  // Writes a text to the report stream, unchanged. The layer that owns the
  // console sets it (the session); empty, the text goes nowhere.
  std::function<void(std::string_view text)> report;
  const MessageTable *messages = nullptr;
  // The front end when the interactive flag is set (nullptr in command-line
  // mode).
  Dialogue *dialogue = nullptr;
  // Told the progress figure as a percentage of the source's size each time
  // it is taken, in either mode, by a front end that shows it elsewhere than
  // on the dialogue's bar (the web page); empty, nothing is told.
  std::function<void(int32_t percent)> progress_shown;
};

// Writes the message unchanged to the report stream and sets the abort flag.
// Returns 0, which its callers pass on as their "stop" result.
int report_fatal(JobState &job, std::string_view message);

// Raises the progress figure; draws the bar in interactive mode. The figure
// is the larger of the bytes written and the mean of the bytes read and the
// bytes settled (written, or held and translated since the reading), each
// times 100 over the source's size: it follows the reading of a source
// whose labels are held, then their translation, and never goes down.
void update_progress(JobState &job);
// The same with the target's and the source's positions given (records
// copied in a block).
void update_progress_at(JobState &job, int64_t written, int64_t read);

// One more record written (or held to be written later); every 32nd updates
// the progress figure.
inline void count_record_written(JobState &job) {
  ++job.records_written;
  if ((job.records_written & 0x1F) == 0)
    update_progress(job);
}

} // namespace dolmet
