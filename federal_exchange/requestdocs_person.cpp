// The documents of the person, the identity document, the addresses, the post records ("cards"),
// the organisation lists and the marker DeleteCreatePasport.
//
// Elements are joined in the order the federal side expects; an element marked "always" is
// written even when its value is empty, an element with a condition is left out whole.
#include "federal_exchange/requestdocs.h"
#include "personal_file/adres/adresrow.h"
#include "personal_file/lichdelo/lichdelorow.h"
#include "shell/frmrcodes.h"

namespace {

using namespace requestdocs;

// Request bodies are built from these values. Keys mix them with the stored ones, so check which
// of the two a key field comes from before moving it.
const data::Record& V(const ReqContext& c) {
    return c.values;
}
// The record as it was before the change. An update has to name the entry by its old values,
// because a key taken from the edited ones would point elsewhere as soon as a key field was
// edited.
const data::Record& S(const ReqContext& c) {
    return c.stored;
}

// Serves the list requests that carry no key, so the context is not looked at.
QString emptyDoc(const ReqContext&) {
    return QStringLiteral("<empty/>");
}

// ---- Person ----

QString personBody(const data::Record& v) {
    QString x;
    x += element("lastName", trimmed(v, "Fam"));
    x += element("firstName", trimmed(v, "Im"));
    // "-" is the register's sign of a worker without a patronymic.
    const QString otch = trimmed(v, "Otch");
    // Only the dash suppresses the element; an empty patronymic is still written, as an empty
    // element.
    if (otch != QLatin1String("-")) x += element("patronymic", otch);
    x += element("gender", PolFrmr(trimmed(v, "Pol")));
    x += element("birthDate", DateFrmr(date(v, "bDate")));
    x += snils(v);
    // The blank test works on a trimmed copy, but the number itself goes out exactly as stored.
    const QString inn = asStored(v, "Inn");
    if (!trimBlanks(inn).isEmpty()) x += element("inn", inn);
    x += coded("citizenShipId", number(v, "cGragd"));
    // Country code 0 means none is set. The test comes before StranaFrmr, so that 0 is not
    // translated at all.
    if (number(v, "cStranaGrd") != 0) x += coded("oksmId", StranaFrmr(number(v, "cStranaGrd")));
    x += coded("militaryRelationId", number(v, "cVoinObyz"));
    const QString phone = asStored(v, "TelefonP");
    // The check sees the phone as stored, while the element gets it without surrounding blanks. A
    // phone that fails the check is dropped silently and the rest of the person is still sent.
    if (OkFrmrTelefon(phone)) x += element("phone", trimBlanks(phone));
    return x;
}

QString personCreate(const ReqContext& c) {
    return wrap("person", personBody(V(c)));
}

// The key is the SNILS stored before the change: the post-assignment editor may be changing it.
QString personUpdate(const ReqContext& c) {
    // personBody adds the SNILS of the new values, so a corrected SNILS appears twice: the old one
    // in the key, to find the person, and the new one in the body, to replace it.
    return wrap("updatePerson", wrap("key", snils(S(c))) + wrap("person", personBody(V(c))));
}

// ---- Identity document ----

QString documentBody(const data::Record& v) {
    QString x;
    const QString serial = trimmed(v, "SeriaPasp");
    // As with the patronymic, a dash means that the document has no serial and the element is left
    // out, while an empty serial is written as an empty element.
    if (serial != QLatin1String("-")) x += element("serial", serial);
    x += element("number", trimmed(v, "NomerPasp"));
    x += element("passDate", DateFrmr(date(v, "DatePasp")));
    x += element("passOrg", KemVidanFrmr(text(v, "KemVidan")));
    x += coded("documentId", VidPaspFrmr(number(v, "cVidPasp")));
    return wrap("document", x);
}

QString documentCreate(const ReqContext& c) {
    return wrap("createDocuments", wrap("key", snils(V(c))) + wrap("documents", documentBody(V(c))));
}

// The document is found by its stored serial, number and kind, and replaced by the current ones.
// The SNILS comes from the current values, unlike in personUpdate. If the number changes from 100
// to 200, the key holds 100 and the body 200.
QString documentUpdate(const ReqContext& c) {
    QString key = snils(V(c));
    const QString serial = trimmed(S(c), "SeriaPasp");
    if (serial != QLatin1String("-")) key += element("serial", serial);
    key += element("number", trimmed(S(c), "NomerPasp"));
    key += coded("documentId", VidPaspFrmr(number(S(c), "cVidPasp")));
    return wrap("updateDocument", wrap("documentKey", key) + documentBody(V(c)));
}

// The whole key comes from the current values, since a deletion has no edited copy to tell apart
// from a stored one.
QString documentDelete(const ReqContext& c) {
    QString key = snils(V(c));
    const QString serial = trimmed(V(c), "SeriaPasp");
    // Stricter than in documentUpdate: here an empty serial is left out of the key as well as a
    // dash.
    if (serial != QLatin1String("-") && !serial.isEmpty()) key += element("serial", serial);
    key += element("number", trimmed(V(c), "NomerPasp"));
    key += coded("documentId", VidPaspFrmr(number(V(c), "cVidPasp")));
    return wrap("documentKey", key);
}

// ---- Address ----

QString addressBody(const data::Record& values) {
    using R = pf::AdresRow;
    // Columns are named by pointers to members of the row type, so a misspelt field fails to
    // compile instead of reading nothing at run time.
    const RowReader<R> v(pf::AdresColumns(), values);
    QString a;
    a += element("aoidArea", trimBlanks(v(&R::NasPnktOid)));
    const QString street = trimBlanks(v(&R::UlicaOid));
    // Street and flat are optional and vanish when blank, whereas the area and the house are
    // written even when empty.
    if (!street.isEmpty()) a += element("aoidStreet", street);
    // The region code goes as stored: two characters, its leading zero kept.
    a += coded("region", v(&R::CodRegion));
    a += element("house", trimBlanks(v(&R::Dom)));
    const QString flat = trimBlanks(v(&R::Kvartira));
    if (!flat.isEmpty()) a += element("flat", flat);

    // The address proper is nested inside the registration data, which is why it is collected
    // first in a string of its own.
    QString x;
    x += element("regDate", DateFrmr(v(&R::DateReg)));
    x += coded("addressTypeId", v(&R::cVidAdres));
    x += wrap("address", a);
    return wrap("personAddress", x);
}

// Names an address by worker and stored address type. If the type is edited from 1 to 3, the key
// still says 1 and the body from addressBody says 3. PersonAddressDelete sends this key alone as
// its document.
QString addressKey(const ReqContext& c) {
    const RowReader<pf::AdresRow> s(pf::AdresColumns(), S(c));
    return wrap("addressKey", snils(V(c)) + coded("addressTypeId", s(&pf::AdresRow::cVidAdres)));
}

QString addressCreate(const ReqContext& c) {
    return wrap("createAddresses", wrap("key", snils(V(c))) + wrap("addresses", addressBody(V(c))));
}

QString addressUpdate(const ReqContext& c) {
    return wrap("updateAddress", addressKey(c) + addressBody(V(c)));
}

// ---- Post record ----

using Card = RowReader<lichdelo::LichDeloRow>;
using L = lichdelo::LichDeloRow;

bool combined(const Card& r) {
    return r(&L::cVidOkl) == 4;  // a combined post has no rate of its own
}

// Rounds before formatting, both to two decimals, so that the text is the rounded rate.
QString rate(const Card& r) {
    return r(&L::Stavka).round(2).toString(2);
}

QString cardCreate(const ReqContext& c) {
    const Card v(lichdelo::LichDeloColumns(), V(c));
    // A valid end date is the single sign of a closed post. It decides here about three elements:
    // the end date, the end type and the dismissal reason.
    const bool closed = v(&L::eDate).isValid();
    QString x;
    x += element("nrPmuDepartId", trimBlanks(v(&L::OtdOid)));
    const QString sub = trimBlanks(v(&L::SubOtdOid));
    if (!sub.isEmpty()) x += element("nrPmuDepartHospitalSubdivisionId", sub);
    x += element("beginDate", DateFrmr(v(&L::sDate)));
    if (closed) x += element("endDate", DateFrmr(v(&L::eDate)));
    // For a combined post the element is missing altogether; a zero rate would be a different
    // statement.
    if (!combined(v)) x += element("rate", rate(v));
    x += element("targeted", boolText(v(&L::OkCelev)));
    x += coded("postId", v(&L::cDolFrmr));
    x += coded("positionTypeId", VidOklFrmr(v(&L::cVidOkl)));
    // These two stand at the end of the card, away from the end date, because the order of
    // elements is fixed.
    if (closed) {
        x += coded("endTypeId", v(&L::cOsnovUvol));
        x += coded("fireReasonId", v(&L::cPrichUvol));
    }
    return wrap("createCards", wrap("key", snils(V(c))) + wrap("cards", wrap("card", x)));
}

// The card is found by five stored values (begin date, position type, post, department,
// subdivision) plus the SNILS, and any of the five may be changed by the body. The elements run in
// another order than in cardCreate, for example the begin date comes before the department, so the
// two bodies cannot share one builder.
QString cardUpdate(const ReqContext& c) {
    const Card v(lichdelo::LichDeloColumns(), V(c));
    const Card s(lichdelo::LichDeloColumns(), S(c));
    QString key = snils(V(c));
    key += element("beginDate", DateFrmr(s(&L::sDate)));
    key += coded("positionTypeId", VidOklFrmr(s(&L::cVidOkl)));
    key += coded("postId", s(&L::cDolFrmr));
    key += element("nrPmuDepartId", trimBlanks(s(&L::OtdOid)));
    const QString oldSub = trimBlanks(s(&L::SubOtdOid));
    // A post without a subdivision is keyed without the element, just as cardCreate leaves it out.
    if (!oldSub.isEmpty()) key += element("nrPmuDepartHospitalSubdivisionId", oldSub);

    // Taken from the current values, so clearing the end date of a closed post sends a card
    // without the end date, end type and reason.
    const bool closed = v(&L::eDate).isValid();
    QString x;
    x += element("beginDate", DateFrmr(v(&L::sDate)));
    x += coded("positionTypeId", VidOklFrmr(v(&L::cVidOkl)));
    x += coded("postId", v(&L::cDolFrmr));
    x += element("nrPmuDepartId", trimBlanks(v(&L::OtdOid)));
    const QString sub = trimBlanks(v(&L::SubOtdOid));
    if (!sub.isEmpty()) x += element("nrPmuDepartHospitalSubdivisionId", sub);
    if (!combined(v)) x += element("rate", rate(v));
    x += element("targeted", boolText(v(&L::OkCelev)));
    if (closed) {
        x += element("endDate", DateFrmr(v(&L::eDate)));
        x += coded("endTypeId", v(&L::cOsnovUvol));
        // A reason code of 0 means that none was chosen, and the element is then left out while
        // the end type still goes.
        if (v(&L::cPrichUvol) != 0) x += coded("fireReasonId", v(&L::cPrichUvol));
    }
    // Where the post record's periods of non-performance go; they travel in a section of their
    // own of the export file, so nothing here fills it.
    x += QLatin1String("<BlockNeIspolXml>");
    return wrap("updateCard", wrap("cardKey", key) + wrap("card", x));
}

// Marks that the worker's identity document is to be replaced from the register row.
QString noDocument(const ReqContext&) {
    return QString();
}

}  // namespace

namespace requestdocs {

// Ties each request name to its service name and builder. Among the builders defined above, those
// that read the stored record are exactly the ones whose entry names a table in the third string:
// Lorvek, FrmrAdres or FrmrLichDelo. Keep the two in step when a builder starts or stops using
// stored values.
std::vector<Entry> PersonEntries() {
    return {
        {{"PersonCreate", "person.create", "", true}, personCreate},
        {{"PersonUpdate", "person.update", "Lorvek", true}, personUpdate},
        {{"PersonRead", "person.read", "", false}, personKey},
        {{"PersonList", "person.list", "", false}, emptyDoc},
        {{"PersonDocumentCreate", "person_document.create", "", false}, documentCreate},
        {{"PersonDocumentUpdate", "person_document.update", "Lorvek", false}, documentUpdate},
        {{"PersonDocumentDelete", "person_document.delete", "", false}, documentDelete},
        {{"PersonDocumentList", "person_document.list", "", false}, personKey},
        {{"PersonAddressCreate", "person_address.create", "", true}, addressCreate},
        {{"PersonAddressUpdate", "person_address.update", "FrmrAdres", true}, addressUpdate},
        {{"PersonAddressDelete", "person_address.delete", "FrmrAdres", true}, addressKey},
        {{"PersonAddressList", "person_address.list", "", false}, personKey},
        {{"PersonCardCreate", "person_card.create", "", true}, cardCreate},
        {{"PersonCardUpdate", "person_card.update", "FrmrLichDelo", true}, cardUpdate},
        {{"PersonCardList", "person_card.list", "", false}, personKey},
        {{"MoDepartList", "mo_depart.list", "", false}, emptyDoc},
        {{"MoStaffList", "mo_staff.list", "", false}, emptyDoc},
        {{"MoBuildingList", "mo_building.list", "", false}, emptyDoc},
        {{"DeleteCreatePasport", "DeleteCreatePasport", "", true}, noDocument},
    };
}

}  // namespace requestdocs
