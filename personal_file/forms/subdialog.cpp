/*
 * Moves edits between controls and the shared record: a rerun stores, applies rule() and reloads,
 * while closing stores and applies without reloading.
 */
#include "personal_file/forms/subdialog.h"

namespace pf {

EduSubDialog::EduSubDialog(data::Record& row, int designWidth, int designHeight)
    : myform(designWidth, designHeight), row_(row), binding_(this, row_) {}

void EduSubDialog::Init() {
    myform::Init();
    rerun();
}

void EduSubDialog::rerun() {
    binding_.store();
    rule();
    binding_.load();
}

void EduSubDialog::done(int r) {
    binding_.store();
    rule();
    myform::done(r);
}

}  // namespace pf
