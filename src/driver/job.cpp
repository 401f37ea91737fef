#include "driver/job.h"

#include <cerrno>
#include <new>

#include "base/references.h"
#include "console/con_output.h"
#include "console/format.h"
#include "console/report_glyphs.h"
#include "driver/target_file.h"
#include "engine/label_writer.h"
#include "platform/files.h"
#include "platform/guard.h"
#include "worksheet/macro_discovery.h"
#include "worksheet/record_stream.h"

namespace dolmet {

namespace {

// Sources from this size on are written in the background; below it, a
// thread would cost about what it saves.
constexpr size_t kBackgroundWriting = size_t{4} << 20;

// Opens the source for reading; a directory is not a worksheet to open.
bool open_source(JobState &job, const std::string &name, bool map) {
  int fd = platform::open_for_reading(name);
  if (fd < 0)
    return false;
  const platform::FileInfo info = platform::file_info(fd);
  if (info.kind == platform::FileKind::missing || info.kind == platform::FileKind::directory) {
    platform::close_file(fd);
    return false;
  }
  job.source = ByteReader(fd, map);
  return true;
}

// Queues the macros that backslash range names lead to, in name order.
void queue_named_macros(Session &s) {
  for (const auto &name : s.tables.names) {
    if (name->name.empty() || name->name[0] != '\\')
      continue;
    queue_macro(s.tables, name->name, name->first_column, name->first_row, 1);
  }
}

// Queues the labels that look like macros and are still untranslated, and
// translates them; again while a scan stopped at a full queue. Each scan goes
// on from the label where the last one stopped, so no label is queued twice:
// a label that its macro left untranslated (two label records for the same
// cell, where the lookup finds the translated twin, or a fatal report) would
// otherwise be queued again on every scan, and the scans would never end.
void translate_automatic_macros(Session &s) {
  s.translator.write_when_final = true;
  const auto &labels = s.tables.labels;
  size_t from = 0;
  for (;;) {
    s.tables.queue.clear();
    size_t stopped_at = labels.size();
    for (size_t i = from; i < labels.size(); ++i) {
      // The cells lie in reading order, not in the table's: each is asked
      // for from memory a few cells ahead of its turn.
      if (i + 16 < labels.size())
        __builtin_prefetch(labels[i + 16]);
      LabelCell &cell = *labels[i];
      if (cell.state != 0 || !label_looks_like_macro(cell, s.selections.source))
        continue;
      if (queue_macro(s.tables, s.messages().msg_auto_name, cell.column, cell.row, 1) != 0) {
        stopped_at = i;
        break;
      }
    }
    translate_queue(s);
    if (stopped_at == labels.size() || !s.edition.rules.repeat_automatic_scans)
      return;
    from = stopped_at;
  }
}

// Sorts the tables, translates the named and then the automatic macros.
void translate_macros(Session &s) {
  sort_labels_by_column(s.tables);
  sort_references(std::span(s.tables.names), compare_names_by_text);
  queue_named_macros(s);
  translate_queue(s);
  translate_automatic_macros(s);
}

// Reads every record; false when reading stopped on a fatal report or the
// source did not begin as a worksheet.
bool read_worksheet(Session &s) {
  JobState &job = s.job;
  if (!check_beginning(job)) {
    report_fatal(job, s.messages().msg_bad_format);
    return false;
  }
  reset_label_filter(s.tables);
  job.abort = 0;
  try {
    // The tables' whole room at once: the table never moves as it grows, and
    // only the pages it fills are ever touched.
    s.tables.labels.reserve(kMaxLabels);
    s.tables.names.reserve(kMaxNames);
    s.tables.queue.reserve(kMaxQueued);
  } catch (const std::bad_alloc &) {
    // Each table then grows as it fills, and reports when it cannot.
  }
  ReadContext context{job, s.tables, s.settings, s.selections.source};
  while (read_next_record(context) != 0) {
  }
  // A read that failed is no end of the worksheet: what was read is not all
  // of it. (A mapped source fails so with a bus error, which the job's guard
  // reports the same way.)
  if (job.abort == 0 && job.source.failed())
    report_fatal(job, s.messages().msg_bad_format);
  return job.abort == 0;
}

JobResult run_job(Session &s, const std::string &source_name, const std::string &target_name);

} // namespace

JobResult translate_worksheet(Session &s, const std::string &source_name,
                              const std::string &target_name) {
  try {
    return run_job(s, source_name, target_name);
  } catch (const std::bad_alloc &) {
    // Memory ran out where the job does not wait for it (a buffer, the
    // report): the job fails as when a table cannot grow. The temporary
    // file went with the unwinding; the rest of the job is put away here.
    JobState &job = s.job;
    clear_job_tables(s.tables);
    s.translator.current = -1;
    s.translator.write_when_final = false;
    job.source.close();
    job.target.close();
    report_fatal(job, s.messages().msg_memory_full);
    return JobResult::failed;
  }
}

namespace {

JobResult run_job(Session &s, const std::string &source_name, const std::string &target_name) {
  JobState &job = s.job;
  const MessageTable &m = s.messages();
  job.dialogue = s.interactive ? s.dialogue : nullptr;
  job.abort = 0;
  // A mapped source is read without copies (its guard below turns a cut
  // made meanwhile by another program into a failed job).
  if (!open_source(job, source_name, s.map_source)) {
    report_fatal(job, m.msg_cannot_open_input);
    return JobResult::failed;
  }
  int64_t length = job.source.size();
  if (length < 0) {
    // A pipe or a device has no length to ask for: it is read ahead as far
    // as its length decides anything (the low-memory mode), and so is
    // either measured or known to be long.
    length = static_cast<int64_t>(job.source.read_ahead(kLowMemorySize));
  }
  job.size = length + 1;
  job.low_memory = job.size > kLowMemorySize;
  job.progress = 0;
  job.written_when_read = 0;
  job.translated = 0;

  if (platform::same_file(source_name, target_name)) {
    report_fatal(job, m.msg_same_file);
    job.source.close();
    return JobResult::failed;
  }
  TargetFile target;
  if (!target.open(target_name)) {
    report_fatal(job, m.msg_cannot_open_output);
    job.source.close();
    return JobResult::failed;
  }
  // From here on the temporary file is removed however the program ends.
  JobGuard guard(target.temp_path().c_str(), m.msg_bad_format);
  guard.guard_source(job.source.mapping(), job.source.mapping_size());
  job.target = ByteWriter(target.release_fd());
  // A long mapped job is written by a second thread while it is read: the
  // system's copying of the bytes into its cache, about as long as the
  // reading, then costs no time of its own.
  if (job.source.mapping_size() >= kBackgroundWriting)
    job.target.write_in_background(target.rename_writes_out());
  update_progress(job);

  if (!s.interactive && s.settings.listing == 1) {
    const CellRange &r = s.settings.translation_range;
    // A file name may hold any byte: shown so that it cannot drive the terminal.
    print_screen(s.console, m.msg_job_header,
                 {file_name_text(source_name), file_name_text(target_name), r.first.column,
                  r.first.row, r.last.column, r.last.row});
  }
  order_views(s.selections);
  // Held labels may borrow their texts from the source: the tables go first;
  // and runs of the mapped source wait in the target to be written with
  // the next flush, which comes before the mapping goes.
  auto close_source = [&] {
    job.target.flush();
    clear_job_tables(s.tables);
    s.translator.current = -1;
    job.source.close();
    guard.forget_source();
  };

  // A source cut short while mapped was read as zeros past the cut, and
  // its bytes written from the mapping failed (EFAULT): either way the
  // worksheet read is not the one that was there.
  auto source_cut = [&] {
    if (!guard.source_cut() && job.target.error_number() != EFAULT)
      return false;
    close_source();
    report_fatal(job, m.msg_bad_format);
    target.discard(job.target);
    return true;
  };
  if (!read_worksheet(s)) {
    close_source();
    target.discard(job.target);
    return JobResult::failed;
  }
  if (source_cut())
    return JobResult::failed;
  job.written_when_read = job.target.position();
  translate_macros(s);
  // A fatal report during translation still lets the target be written,
  // but the job has not succeeded.
  bool translation_failed = job.abort != 0;
  write_remaining_labels(s);
  s.translator.write_when_final = false;
  copy_record(job, kOpEnd, 0);
  update_progress(job);

  bool written = job.target.flush();
  if (source_cut())
    return JobResult::failed;
  close_source();
  TargetFile::Commit commit = target.commit(job.target);
  if (commit == TargetFile::Commit::rename_refused) {
    report_fatal(job, m.msg_cannot_open_output);
    return JobResult::failed;
  }
  if (!written || commit != TargetFile::Commit::done) {
    report_fatal(job, m.msg_disk_full);
    return JobResult::failed;
  }
  if (target.sharing_changed())
    con_fputs(s.console, m.msg_owner_not_kept, s.console.report);
  return translation_failed ? JobResult::failed : JobResult::done;
}

} // namespace

} // namespace dolmet
