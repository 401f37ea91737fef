#include "engine/label_writer.h"

#include <span>
#include <utility>

#include "engine/session.h"
#include "worksheet/record_stream.h"

namespace dolmet {

void write_kept_label(Session &s) {
  Translator &t = s.translator;
  if (t.kept < 0)
    return;
  LabelCell &cell = *s.tables.labels[static_cast<size_t>(t.kept)];
  write_label(s.job, cell);
  // Nothing reads a written label again (the scans and the macros only go
  // on forward); it gets back the text it was read with, which stays valid,
  // while the buffer goes to the next line.
  cell.text = t.kept_original;
  s.tables.labels_written = static_cast<size_t>(t.kept) + 1;
  t.kept = -1;
}

void write_labels_before(Session &s, CellRef before) {
  write_kept_label(s);
  std::span<LabelCell *const> labels(s.tables.labels);
  size_t &next = s.tables.labels_written;
  while (next < labels.size() && compare_label_to_cell_by_column(labels[next], &before) < 0)
    write_label(s.job, *labels[next++]);
}

void write_remaining_labels(Session &s) {
  write_kept_label(s);
  std::span<LabelCell *const> labels(s.tables.labels);
  // The texts lie elsewhere than their cells: asking for them a few cells
  // ahead hides the wait for memory.
  constexpr size_t kAhead = 8;
  for (size_t &i = s.tables.labels_written; i < labels.size(); ++i) {
    if (i + kAhead < labels.size())
      __builtin_prefetch(labels[i + kAhead]->text.c_str());
    write_label(s.job, *labels[i]);
  }
}

bool keep_for_writing(Session &s, LabelCell &cell) {
  Translator &t = s.translator;
  if (!t.write_when_final || t.kept >= 0 ||
      s.tables.labels_written != static_cast<size_t>(t.current))
    return false;
  t.work.terminate(); // a label text ends with a NUL; first, as it may allocate
  std::swap(t.work, t.kept_text);
  t.kept_original = cell.text;
  cell.text = LabelText::borrowed(t.kept_text.data(), t.kept_text.size());
  cell.looks = -1;
  t.kept = t.current;
  return true;
}

} // namespace dolmet
