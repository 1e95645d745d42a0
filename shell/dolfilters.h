#pragma once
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
