#include "worksheet/job_state.h"

#include <algorithm>

namespace dolmet {

int report_fatal(JobState &job, std::string_view message) {
  if (job.report)
    job.report(message);
  job.abort = 1;
  return 0;
}

void update_progress(JobState &job) {
  update_progress_at(job, job.target.position(), job.source.position());
}

void update_progress_at(JobState &job, int64_t written, int64_t read) {
  const int64_t settled = std::max(written, job.written_when_read + job.translated);
  const int64_t v = std::max(written * 100, (read + settled) * 50);
  if (v > job.progress)
    job.progress = v;
  if (job.dialogue != nullptr && job.size > 0)
    job.dialogue->progress_bar(15, 21, 50, static_cast<int32_t>(job.progress / job.size));
}

} // namespace dolmet
