#pragma once
#include <QString>

// Post-code filters: which local posts (rDol.cDol) take part in the data-quality checks and in the
// federal register.

// Posts that have no counterpart in the federal register's post dictionary (4279 is the catch-all).
bool DolProch(int cDol);
// Posts covered by the medical and pharmaceutical checks.
bool DolProverki(int cDol);
// Posts the federal register holds.
bool DolFrmr(int cDol);
// Posts covered by the personal-file check reports.
bool DolProverkiFrmr(int cDol);

// ---- The doctor test ----
// A worker counts as a doctor when his post's group (rDol.Status) is 2 and the refinement
// cUtochDol is 0 or 1, or the post cDol is 4049 or 4051, or cUtochDol is 1. This is its one
// definition: the editors test their working copy, the reports the register's rows, and
// expressions call StrVrach(cDol, cUtochDol); the group is always that of the worker's own post,
// looked up in the dictionary, never whatever row the dictionary happens to stand on.
namespace data {
class Cursor;
class Record;
}  // namespace data
namespace expr {
class Functions;
}

namespace shell {

bool StrVrach(int cDol, int cUtochDol, int status);
// The worker's values cDol and cUtochDol from a working copy (core::Error when it lacks them).
bool StrVrach(const data::Record& worker);
// The same over the current row of a cursor of the register.
bool StrVrach(const data::Cursor& row);
// The group of a post in rDol, whatever the dictionary's order, filter and current row (all left
// as they were); 0 for a post the dictionary does not hold, or when it is not open.
int StatusRDol(int cDol);
// The expression text of the doctor test over the working copy's variables (the public StrVrach).
QString StrVrachText();
// Makes StrVrach(cDol, cUtochDol) callable from expressions.
void RegisterStrVrach(expr::Functions& functions);

}  // namespace shell
