#pragma once
// The regional FIAS table of an address being edited: "C:\FiasFrmr\Adres" + code + ".dbf", found
// through the drive mapping (case-insensitively) and opened read-only under the alias FiasTable
// in a free work area for as long as this object lives. The file is delivered apart from the
// program: nothing is ever written into it or beside it, and its tags Id and FiasOid live in
// memory only.
//
//   auto t = pf::fias::FiasTable::open(session, "35");     // nullptr: no such file
//   if (auto o = t->byOid(stored)) path = t->pathText(*o);
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "personal_file/fias/fiasaddress.h"
#include "platform/core/error.h"
#include "platform/data/tabledef.h"

namespace data {
class Cursor;
class Session;
}  // namespace data

namespace pf::fias {

inline const QString kFiasAlias = QStringLiteral("FiasTable");

// The table's definition as this program reads it (not a shared table: never in the catalogue,
// never made by the program folder's maker): the fields used and the in-memory tags.
data::TableDef FiasTableDef();

// Settlements are levels 4 to 6 and not one of these kinds of rural municipality.
bool IsSettlementKind(int level, const QString& shortName);

// The settlements the picker offers and the district-names list counts: levels 4..6, not a rural
// municipality, current, the name holding the search text (ignoring case).
bool SettlementPasses(const FiasObject& o, const QString& search);
// A current object inside the settlement `father` (level above 6) whose name holds the search.
bool StreetPasses(const FiasObject& o, long long father, const QString& search);

// The district-names list is made only for this many settlements at most; the refusal names it.
inline constexpr int kRaionLimit = 100;
QString TooManyRaionMessage();

struct RaionRow {
    QString str;  // the path text without its final ", "
    QString oid;
    long long id = 0;
    QString name;  // "Name ShortName"
};

// A region's table that exists but cannot be used: cut short, a bad record length, a column
// missing. Its message names the file as the user sees it; nothing is left open.
class FiasTableUnreadable : public core::Error {
  public:
    using core::Error::Error;
};

class FiasTable {
  public:
    // Opens the table of a valid two-digit code; nullptr when the file does not exist. A file
    // that exists but cannot be read or lacks a column throws FiasTableUnreadable.
    static std::unique_ptr<FiasTable> open(data::Session& session, const QString& twoDigits);
    ~FiasTable();
    FiasTable(const FiasTable&) = delete;
    FiasTable& operator=(const FiasTable&) = delete;

    const QString& code() const { return code_; }
    data::Cursor& cursor() const { return *cursor_; }

    // Lookups by the tags, whatever the picker's filter; the cursor's order, filter and row are
    // left as they were.
    std::optional<FiasObject> byOid(const QString& oid);
    std::optional<FiasObject> byId(long long id);
    QString pathText(const FiasObject& o);
    // Whether the settlement has at least one current object of a level above 6.
    bool hasCurrentStreets(long long settlementId);

    // The object of the cursor's current row.
    FiasObject current() const;

    // The picker filters over the stored order (predicates over the row, never a text made of
    // what the user typed).
    void filterSettlements(const QString& search);
    // The same tests of one row of the cursor, for a picker's own filter.
    bool settlementRow(const data::Cursor& row, const QString& search) const;
    bool streetRow(const data::Cursor& row, long long father, const QString& search) const;
    void filterStreets(long long father, const QString& search);
    void clearFilter();

    // The district-names list of the settlements passing the search, in Id order; nullopt when
    // they are more than kRaionLimit.
    std::optional<std::vector<RaionRow>> raionList(const QString& search);

  private:
    FiasTable(data::Session& session, data::Cursor& cursor, const QString& code);
    FiasObject read(const data::Cursor& c) const;
    template <class F>
    auto unfiltered(F f);

    data::Session& session_;
    data::Cursor* cursor_;
    QString code_;
    int area_ = 0;
    int fOid_, fId_, fFather_, fName_, fShort_, fLevel_, fActual_;
};

}  // namespace pf::fias
