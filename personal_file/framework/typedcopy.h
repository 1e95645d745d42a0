#pragma once
// A working copy held as a record (an editor's, or one a caller passes) seen through its
// section's typed row and the display texts beside it: read whole, changed as members, written
// back whole. The record's other names stay as they are.
#include "platform/data/typedrow.h"
#include "platform/data/variables.h"

namespace pf {

template <class Row, class Texts>
class TypedCopy {
  public:
    TypedCopy(data::Record& copy, const data::RowColumns<Row>& columns, const data::RowColumns<Texts>& texts)
        : copy_(copy), columns_(columns), texts_(texts) {}

    Row row() const { return columns_.fromRecord(copy_); }
    Texts texts() const { return texts_.fromRecord(copy_); }
    void put(const Row& r, const Texts& t) const {
        columns_.intoRecord(r, copy_);
        texts_.intoRecord(t, copy_);
    }
    // `f(row, texts)` over the copy's members, then both written back.
    template <class F>
    void update(F&& f) const {
        Row r = row();
        Texts t = texts();
        f(r, t);
        put(r, t);
    }

  private:
    data::Record& copy_;
    const data::RowColumns<Row>& columns_;
    const data::RowColumns<Texts>& texts_;
};

}  // namespace pf
