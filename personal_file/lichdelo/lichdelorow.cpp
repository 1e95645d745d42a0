/*
 * Ties the typed rows to their fields by name. Three column tables pair each member with its
 * field, and the reads, the records and the editor's working copy all go through them, so a new
 * field needs a member and one entry here. The period functions at the end compare dates in which
 * an empty start or end means an open side.
 */
#include "personal_file/lichdelo/lichdelorow.h"

#include "platform/data/cursor.h"

namespace lichdelo {

const data::RowColumns<LichDeloRow>& LichDeloColumns() {
    static const data::RowColumns<LichDeloRow> c{
        {"cPrsnl", &LichDeloRow::cPrsnl},         {"OtdOid", &LichDeloRow::OtdOid},
        {"SubOtdOid", &LichDeloRow::SubOtdOid},   {"cDolFrmr", &LichDeloRow::cDolFrmr},
        {"cVidOkl", &LichDeloRow::cVidOkl},       {"Stavka", &LichDeloRow::Stavka},
        {"sDate", &LichDeloRow::sDate},           {"eDate", &LichDeloRow::eDate},
        {"cOsnovUvol", &LichDeloRow::cOsnovUvol}, {"cPrichUvol", &LichDeloRow::cPrichUvol},
        {"OkCelev", &LichDeloRow::OkCelev},       {"cLichDelo", &LichDeloRow::cLichDelo},
        {"OkBaza", &LichDeloRow::OkBaza},
    };
    return c;
}

const data::RowColumns<NeIspolRow>& NeIspolColumns() {
    static const data::RowColumns<NeIspolRow> c{
        {"cPrsnl", &NeIspolRow::cPrsnl},         {"cLichDelo", &NeIspolRow::cLichDelo},
        {"sDateNeis", &NeIspolRow::sDateNeis},   {"eDateNeis", &NeIspolRow::eDateNeis},
        {"cPrichNeis", &NeIspolRow::cPrichNeis},
    };
    return c;
}

const data::RowColumns<LichDeloTexts>& LichDeloTextColumns() {
    static const data::RowColumns<LichDeloTexts> c{
        {"DolFrmr", &LichDeloTexts::DolFrmr},     {"PrichUvol", &LichDeloTexts::PrichUvol},
        {"OtdFrmr", &LichDeloTexts::OtdFrmr},     {"SubOtd", &LichDeloTexts::SubOtd},
        {"FatherOid", &LichDeloTexts::FatherOid}, {"OkSubOtd", &LichDeloTexts::OkSubOtd},
    };
    return c;
}

LichDeloRow ReadLichDeloRow(const data::Cursor& c) {
    return ReadLichDeloRow(c, LichDeloColumns().fields(c));
}

LichDeloRow ReadLichDeloRow(const data::Cursor& c, const data::RowColumns<LichDeloRow>::Fields& fields) {
    LichDeloRow r = LichDeloColumns().read(c, fields);
    // The record number is no column and is set by hand; past the last row there is none, so it
    // becomes 0, as for a row not stored.
    r.recno = c.eof() ? 0 : c.recno();
    return r;
}

data::Record ToRecord(const LichDeloRow& r) {
    return LichDeloColumns().toRecord(r);
}

data::Record ToRecord(const NeIspolRow& r) {
    return NeIspolColumns().toRecord(r);
}

LichDeloRow LichDeloFromRecord(const data::Record& rec) {
    return LichDeloColumns().fromRecord(rec);
}

NeIspolRow NeIspolFromRecord(const data::Record& rec) {
    return NeIspolColumns().fromRecord(rec);
}

QDate EndOrLast(const QDate& end) {
    return end.isValid() ? end : QDate(2999, 12, 31);
}

bool Overlap(const QDate& s1, const QDate& e1, const QDate& s2, const QDate& e2) {
    // An empty start lies before every date.
    const QDate a = s1.isValid() ? s1 : QDate(1, 1, 1), b = s2.isValid() ? s2 : QDate(1, 1, 1);
    // Strict comparisons keep a shared day as an overlap: 1 to 10 March and 10 to 20 March
    // overlap, while a second period from 11 March does not, since 10 lies before 11.
    return !(EndOrLast(e1) < b || EndOrLast(e2) < a);
}

pf::TypedCopy<LichDeloRow, LichDeloTexts> LichDeloCopy(data::Record& copy) {
    // The result works on the caller's record: newRow changes it through a temporary copy and then
    // returns the record itself.
    return {copy, LichDeloColumns(), LichDeloTextColumns()};
}

}  // namespace lichdelo
