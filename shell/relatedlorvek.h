#pragma once
// The register related to its dictionaries and filtered for the time of one print. Every report
// that relates or filters Lorvek goes through these guards, so that the caller's order, filter,
// relations and record of the register and of the dictionaries come back as they were, whichever
// way the print ends.
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

#include "platform/data/cursor.h"
#include "platform/data/guards.h"

namespace shell {

// The key field of a dictionary of the register, which is also the name of its tag: rDol cDol,
// rOtd cOtd, rSpec cSpec, Ucheb cUcheb, rPrich cPrichina, VidNagr cVidNagr (case-insensitive);
// core::Error for another name.
QString DictionaryKey(const QString& dictionary);

// Relates a cursor to dictionaries for the time of one print: each dictionary is noted, its
// filter cleared (a picker's filter left on it must not hide a worker's post) and its order set
// to its key; the relation goes from `parentKey` of the cursor. The dictionaries are given back
// when the guard goes; the cursor's own state is its caller's business (make its CursorState
// before this guard, so that the cursor's relations settle the dictionaries last).
class RelatedDictionaries {
  public:
    // Pairs of (key expression of the cursor, dictionary alias).
    RelatedDictionaries(data::Cursor& cursor, const std::vector<std::pair<QString, QString>>& relations);
    // Each dictionary related by its own key field.
    RelatedDictionaries(data::Cursor& cursor, const QStringList& dictionaries);
    RelatedDictionaries(const RelatedDictionaries&) = delete;
    RelatedDictionaries& operator=(const RelatedDictionaries&) = delete;

  private:
    std::vector<std::unique_ptr<data::CursorState>> keep_;
};

// Lorvek selected, related to the dictionaries by their keys, in its name order (tag Fio), under
// the report's filter and on its first row. Lorvek and the dictionaries are given back as the
// caller had them (order, filter, relations, record) when the guard goes, also after an error.
class RelatedLorvek {
  public:
    RelatedLorvek(const QStringList& dictionaries, const QString& filter);
    RelatedLorvek(const QStringList& dictionaries, data::Cursor::Predicate filter);
    RelatedLorvek(const RelatedLorvek&) = delete;
    RelatedLorvek& operator=(const RelatedLorvek&) = delete;
    data::Cursor& cursor() { return lorvek_; }

  private:
    explicit RelatedLorvek(const QStringList& dictionaries);
    data::Cursor& lorvek_;
    data::CursorState keepLorvek_;
    RelatedDictionaries dictionaries_;
};

}  // namespace shell
