// The held labels go to the target in the label table's order. During the
// automatic scans each is written as soon as it is final, so that most
// translations go from the work area to the target without being stored:
// the scans take the table in its order and a macro only ever goes down its
// column, so when a macro starts, every label that sorts before its first
// cell is final. A translated cell that is next in line is written once the
// report is done with it (it shows the cell's line until the macro moves on).
#pragma once

#include "base/cell.h"

namespace dolmet {

struct Session;
struct LabelCell;

// Writes the held labels not yet written that sort before the cell.
void write_labels_before(Session &session, CellRef cell);

// Writes every held label not yet written.
void write_remaining_labels(Session &session);

// For a cell whose translation is in the work area: when labels are being
// written as they become final and the cell is the next to be written, the
// translation becomes the cell's text until the cell is written, and the
// work area gets other room. False (nothing done) otherwise. Throws
// std::bad_alloc when there is no memory.
bool keep_for_writing(Session &session, LabelCell &cell);

// Writes the cell kept by keep_for_writing, if any: the report is done with it.
void write_kept_label(Session &session);

} // namespace dolmet
