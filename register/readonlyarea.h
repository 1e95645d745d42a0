#pragma once
// A table opened read-only in a free area (from 100 up, clear of the run's own areas) for the
// time of one look-up, the selected area left as it was; closed again when the guard goes.
#include <QString>
#include <vector>

#include "platform/data/cursor.h"
#include "platform/data/session.h"

class ReadOnlyArea {
  public:
    // withIndexes false: the file's index is not opened (a plain scan needs no order).
    ReadOnlyArea(data::Session& s, const QString& path, const QString& alias, bool withIndexes) : s_(s) {
        const int selected = s.selectedArea();
        data::UseOptions o;
        o.area = s.freeArea(100);
        o.alias = alias;
        o.select = false;
        o.readOnly = true;
        if (!withIndexes) o.tags = std::vector<data::TagDef>{};
        cursor_ = &s.use(path, o);
        area_ = o.area;
        s.select(selected);
    }
    ~ReadOnlyArea() {
        const int selected = s_.selectedArea();
        s_.close(area_);
        s_.select(selected);
    }
    ReadOnlyArea(const ReadOnlyArea&) = delete;
    ReadOnlyArea& operator=(const ReadOnlyArea&) = delete;
    data::Cursor& operator*() { return *cursor_; }

  private:
    data::Session& s_;
    data::Cursor* cursor_ = nullptr;
    int area_ = 0;
};
