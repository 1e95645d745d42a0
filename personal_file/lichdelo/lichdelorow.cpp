#include "personal_file/lichdelo/lichdelorow.h"

#include "platform/data/cursor.h"

namespace lichdelo {

namespace {

const core::Value& get(const data::Record& r, const char* name) {
    static const core::Value kNull;
    const core::Value* v = r.find(QLatin1String(name));
    return v ? *v : kNull;
}

}  // namespace

LichDeloRow ReadLichDeloRow(const data::Cursor& c) {
    LichDeloRow r;
    r.cPrsnl = c.value(QStringLiteral("cPrsnl")).toInt();
    r.OtdOid = c.value(QStringLiteral("OtdOid")).text();
    r.SubOtdOid = c.value(QStringLiteral("SubOtdOid")).text();
    r.cDolFrmr = c.value(QStringLiteral("cDolFrmr")).toInt();
    r.cVidOkl = c.value(QStringLiteral("cVidOkl")).toInt();
    r.Stavka = c.value(QStringLiteral("Stavka")).num();
    r.sDate = c.value(QStringLiteral("sDate")).date();
    r.eDate = c.value(QStringLiteral("eDate")).date();
    r.cOsnovUvol = c.value(QStringLiteral("cOsnovUvol")).toInt();
    r.cPrichUvol = c.value(QStringLiteral("cPrichUvol")).toInt();
    r.OkCelev = c.value(QStringLiteral("OkCelev")).logical();
    r.cLichDelo = c.value(QStringLiteral("cLichDelo")).num().toInt64();
    r.OkBaza = c.value(QStringLiteral("OkBaza")).logical();
    r.recno = c.eof() ? 0 : c.recno();
    return r;
}

NeIspolRow ReadNeIspolRow(const data::Cursor& c) {
    NeIspolRow r;
    r.cPrsnl = c.value(QStringLiteral("cPrsnl")).toInt();
    r.cLichDelo = c.value(QStringLiteral("cLichDelo")).num().toInt64();
    r.sDateNeis = c.value(QStringLiteral("sDateNeis")).date();
    r.eDateNeis = c.value(QStringLiteral("eDateNeis")).date();
    r.cPrichNeis = c.value(QStringLiteral("cPrichNeis")).toInt();
    return r;
}

data::Record ToRecord(const LichDeloRow& r) {
    data::Record out;
    out.set(QStringLiteral("cPrsnl"), r.cPrsnl);
    out.set(QStringLiteral("OtdOid"), r.OtdOid);
    out.set(QStringLiteral("SubOtdOid"), r.SubOtdOid);
    out.set(QStringLiteral("cDolFrmr"), r.cDolFrmr);
    out.set(QStringLiteral("cVidOkl"), r.cVidOkl);
    out.set(QStringLiteral("Stavka"), r.Stavka);
    out.set(QStringLiteral("sDate"), r.sDate);
    out.set(QStringLiteral("eDate"), r.eDate);
    out.set(QStringLiteral("cOsnovUvol"), r.cOsnovUvol);
    out.set(QStringLiteral("cPrichUvol"), r.cPrichUvol);
    out.set(QStringLiteral("OkCelev"), r.OkCelev);
    out.set(QStringLiteral("cLichDelo"), r.cLichDelo);
    out.set(QStringLiteral("OkBaza"), r.OkBaza);
    return out;
}

data::Record ToRecord(const NeIspolRow& r) {
    data::Record out;
    out.set(QStringLiteral("cPrsnl"), r.cPrsnl);
    out.set(QStringLiteral("cLichDelo"), r.cLichDelo);
    out.set(QStringLiteral("sDateNeis"), r.sDateNeis);
    out.set(QStringLiteral("eDateNeis"), r.eDateNeis);
    out.set(QStringLiteral("cPrichNeis"), r.cPrichNeis);
    return out;
}

LichDeloRow LichDeloFromRecord(const data::Record& rec) {
    LichDeloRow r;
    r.cPrsnl = get(rec, "cPrsnl").toInt();
    r.OtdOid = get(rec, "OtdOid").text();
    r.SubOtdOid = get(rec, "SubOtdOid").text();
    r.cDolFrmr = get(rec, "cDolFrmr").toInt();
    r.cVidOkl = get(rec, "cVidOkl").toInt();
    r.Stavka = get(rec, "Stavka").num();
    r.sDate = get(rec, "sDate").date();
    r.eDate = get(rec, "eDate").date();
    r.cOsnovUvol = get(rec, "cOsnovUvol").toInt();
    r.cPrichUvol = get(rec, "cPrichUvol").toInt();
    r.OkCelev = get(rec, "OkCelev").logical();
    r.cLichDelo = get(rec, "cLichDelo").num().toInt64();
    r.OkBaza = get(rec, "OkBaza").logical();
    return r;
}

QDate EndOrLast(const QDate& end) {
    return end.isValid() ? end : QDate(2999, 12, 31);
}

bool Overlap(const QDate& s1, const QDate& e1, const QDate& s2, const QDate& e2) {
    // An empty start lies before every date.
    const QDate a = s1.isValid() ? s1 : QDate(1, 1, 1), b = s2.isValid() ? s2 : QDate(1, 1, 1);
    return !(EndOrLast(e1) < b || EndOrLast(e2) < a);
}

}  // namespace lichdelo
