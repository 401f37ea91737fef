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
  if (job.size <= 0)
    return;
  const auto percent = static_cast<int32_t>(job.progress / job.size);
  if (job.dialogue != nullptr)
    job.dialogue->progress_bar(15, 21, 50, percent);
  if (job.progress_shown)
    job.progress_shown(percent);
}

} // namespace dolmet
