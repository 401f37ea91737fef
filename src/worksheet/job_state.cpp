#include "worksheet/job_state.h"

namespace dolmet {

int report_fatal(JobState &job, std::string_view message) {
  if (job.report)
    job.report(message);
  job.abort = 1;
  return 0;
}

void update_progress(JobState &job) { update_progress_at(job, job.target.position()); }

void update_progress_at(JobState &job, int64_t position) {
  int64_t v = position * 100;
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
