// The request documents of a worker's education and distinctions: general, professional,
// postgraduate and additional education, specialist certificates, accreditation, qualification
// categories and awards ("nominations").
//
// Every document follows the shared rules of requestdocs.h: one line, codes as empty elements
// with an id, text values trimmed and escaped, dates through DateFrmr, the worker keyed by the
// digits of his SNILS (the variable PensN), an update being the key from the stored row followed
// by the new values and a delete the key alone.
#include "federal_exchange/requestdocs.h"
#include "personal_file/akkred/akkredrow.h"
#include "personal_file/dopprofobr/dopprofobrrow.h"
#include "personal_file/kateg/kategrow.h"
#include "personal_file/nagrad/nagradrow.h"
#include "personal_file/obshobraz/obshobrazrow.h"
#include "personal_file/poslevuz/poslevuzrow.h"
#include "personal_file/profobr/profobrrow.h"
#include "personal_file/sertif/sertifrow.h"
#include "platform/core/value.h"
#include "shell/frmrcodes.h"

namespace {

using requestdocs::boolText;
using requestdocs::coded;
using requestdocs::element;
using requestdocs::personKey;
using requestdocs::RowReader;
using requestdocs::snils;
using requestdocs::trimBlanks;
using requestdocs::wrap;

// Plain decimal digits without group separators, whatever the locale.
QString num(long long n) {
    return QString::number(n);
}

// The element is written for an empty date too; its text is then whatever DateFrmr gives for one.
QString dateEl(const char* name, const QDate& d) {
    return element(name, DateFrmr(d));
}

// Only the blanks at the end go (a text the documents pass on as it was typed but for them).
QString rightTrimmed(QString s) {
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    // The parameter is a copy, so the caller's text is not changed.
    return s;
}

// A text element left out when the value is empty after trimming (the document serials).
QString unlessEmpty(const char* name, const QString& value) {
    // Tests the value as given, without trimming it, so callers pass it through trimBlanks first;
    // a serial of blanks alone would otherwise be written as an element.
    return value.isEmpty() ? QString() : element(name, value);
}

// The worker's key for documents that need no stored row: the creates, and the updates of general
// education and accreditation. The number comes from the values being saved.
QString key(const ReqContext& c) {
    return wrap("key", snils(c.values));
}

// The name of a foreign or Soviet-republic institution: the editors hold it in VuzSuz, the
// section row stores it as InostrVuz; a record that comes straight from the row has only the
// latter.
template <class Row, class Texts>
QString foreignInstitution(const RowReader<Row>& v, const RowReader<Texts>& shown) {
    // holds() is asked first because reading an absent column throws, and a record taken straight
    // from the section row has no VuzSuz.
    const QString vuz = shown.holds(&Texts::VuzSuz) ? trimBlanks(shown(&Texts::VuzSuz)) : QString();
    // A VuzSuz that is present but blank also falls back to InostrVuz, so the stored name is lost
    // only when the editor gives another one.
    return vuz.isEmpty() ? trimBlanks(v(&Row::InostrVuz)) : vuz;
}

// The recognition of a foreign diploma, shared by professional and postgraduate education: only
// for education abroad (place 3); the certificate itself only when it was recognised (code 1).
template <class Row>
QString foreignCert(const RowReader<Row>& v) {
    // For any other place the result is empty, so callers can append it without a test of their
    // own, and the recognition columns are not read.
    if (v(&Row::cMestoObr) != 3) return {};
    const long long prizn = v(&Row::cPrizn);
    // The federal code is one less than the stored one: 1 is written as "0" and 2 as "1".
    QString x = element("hasForeignCert", num(prizn - 1));
    // Tests the stored code, not the shifted one just written. The number and the date are written
    // even when blank; only the serial may drop out.
    if (prizn == 1) {
        x += unlessEmpty("foreignCertSerial", trimBlanks(v(&Row::SeriaPrizn)));
        x += element("foreignCertNumber", trimBlanks(v(&Row::NomerPrizn)));
        x += dateEl("foreignCertDate", v(&Row::DatePrizn));
    }
    return x;
}

// The targeted-training block; the reason of an ended contract follows its own flag alone.
template <class Row>
QString targeted(const RowReader<Row>& v) {
    // With OkCelev and OkRastorg both set the order is region, months, termination flag, reason.
    // With neither set the result is empty.
    QString x;
    if (v(&Row::OkCelev)) {
        x += coded("targetedRegionId", v(&Row::cRegCelev));
        x += element("dutyMonthsPeriod", num(v(&Row::MesCelev)));
        x += element("isTargetTerminated", boolText(v(&Row::OkRastorg)));
    }
    if (v(&Row::OkRastorg)) x += element("terminationReasonId", num(v(&Row::cPrichRast)));
    return x;
}

template <class Row, class Texts>
QString foreignPlace(const RowReader<Row>& v, const RowReader<Texts>& shown) {
    // Place 2 gives the institution's name and the republic, place 3 the name and the country, and
    // any other place nothing, so the caller appends the result unconditionally. The name always
    // precedes the code.
    const long long place = v(&Row::cMestoObr);
    QString x;
    if (place == 2 || place == 3) x += element("foreignInstitution", foreignInstitution(v, shown));
    if (place == 2) x += coded("unionRepublicId", v(&Row::cRespubObr));
    // The country goes through StranaFrmr, while the republic above is sent with the code as
    // stored.
    if (place == 3) x += coded("oksmId", StranaFrmr(v(&Row::cStranaObr)));
    return x;
}

// ---- General education: keyed by the person alone --------------------------------------------

QString educationCommon(const ReqContext& c) {
    using R = pf::ObshObrazRow;
    // Reads the new values only. The same body serves create and update, which differ just in the
    // outer element.
    const RowReader<R> v(pf::ObshObrazColumns(), c.values);
    QString x = element("institution", trimBlanks(v(&R::ObrazovUch)));
    x += unlessEmpty("docSerial", trimBlanks(v(&R::SeriaDok)));
    x += element("docNumber", trimBlanks(v(&R::NomerDok)));
    x += dateEl("docDate", v(&R::DateDok));
    // A null date reads as an invalid QDate, and then the whole course block is left out rather
    // than sent with empty parts. The date alone decides: a course code without a date is not
    // sent.
    if (v(&R::DtProfKurs).isValid())
        x += wrap("profCourses", wrap("profCourse", dateEl("docDate", v(&R::DtProfKurs)) +
                                                        coded("profCourseId", v(&R::cProfKurs))));
    return wrap("educationCommon", x);
}

QString commonCreate(const ReqContext& c) {
    return wrap("createEducationCommon", key(c) + educationCommon(c));
}
// No stored row is read, which is why the table at the end names no keyed table for this kind.
QString commonUpdate(const ReqContext& c) {
    return wrap("updateEducationCommon", key(c) + educationCommon(c));
}

// ---- Professional education --------------------------------------------------------------------

QString prof(const ReqContext& c) {
    using R = pf::ProfObrRow;
    // Body of a professional education record, built from the new values alone; the old document's
    // details belong to profKey. The elements are appended in the order they are sent, so moving a
    // line changes the document.
    const RowReader<R> v(pf::ProfObrColumns(), c.values);
    // The place decides which institution fields appear: 1 sends a code, 2 and 3 send a name
    // through foreignPlace. It is compared as stored and converted by MestoObrFrmr only for
    // output.
    const long long place = v(&R::cMestoObr);
    const long long level = v(&R::cUrovenObr);
    QString x = element("educPlace", MestoObrFrmr(place));
    x += element("beginYear", num(v(&R::sGodObr)));
    x += unlessEmpty("docSerial", trimBlanks(v(&R::SeriaDok)));
    x += element("docNumber", trimBlanks(v(&R::NomerDok)));
    x += dateEl("docDate", v(&R::DateDok));
    // Written for place 1 with levels 1 to 4, and then also when the flag is false, as "false".
    // Level 5, or place 3 with level 2, leaves the element out.
    if (place == 1 && level >= 1 && level <= 4) x += element("isTargeted", boolText(v(&R::OkCelev)));
    x += coded("educationTypeId", level);
    if (place == 1) x += coded("institutionId", v(&R::cVuzSuz));
    x += coded("specId", v(&R::cSpecObr));
    // Zero means that no qualification is set, so the element is left out instead of carrying id
    // 0.
    if (v(&R::cKvalifObr) != 0) x += coded("qualificationId", v(&R::cKvalifObr));
    // The contract details depend on the row's own flags, not on the place and level tested for
    // isTargeted.
    x += targeted(v);
    // VuzSuz is not a member of the section row, so a second reader with the map of text columns
    // looks at the same record.
    x += foreignPlace(v, RowReader<pf::ProfObrTexts>(pf::ProfObrTextColumns(), c.values));
    x += foreignCert(v);
    x += element("isDuplicate", boolText(v(&R::OkDubl)));
    return wrap("prof", x);
}

QString profKey(const ReqContext& c) {
    using R = pf::ProfObrRow;
    // The key must describe the record as it was before the edit. If the document number was 12
    // and the user changes it to 15, the key carries 12 and the body after it 15. Only the
    // worker's number is taken from the new values. The delete request uses this function as its
    // whole document.
    const RowReader<R> s(pf::ProfObrColumns(), c.stored);
    return wrap("educationProfKey", snils(c.values) + unlessEmpty("docSerial", trimBlanks(s(&R::SeriaDok))) +
                                        element("docNumber", trimBlanks(s(&R::NomerDok))) +
                                        dateEl("docDate", s(&R::DateDok)));
}

QString profCreate(const ReqContext& c) {
    // A create puts the record inside a plural list element after the worker's key; the update
    // below places the single record directly after its own key.
    return wrap("createProfs", key(c) + wrap("profs", prof(c)));
}
QString profUpdate(const ReqContext& c) {
    return wrap("updateProf", profKey(c) + prof(c));
}

// ---- Postgraduate education and academic degree ----------------------------------------------

bool internshipOrResidency(long long kind) {
    // This split of the kinds decides both the body's speciality fields and the speciality in the
    // key, so a change here alters how stored records are identified.
    return kind == 1 || kind == 2;
}
// Not the complement of the test above: a kind outside 1 to 4 satisfies neither, and the body then
// carries no speciality at all.
bool doctoralStudies(long long kind) {
    return kind == 3 || kind == 4;
}

QString postgraduate(const ReqContext& c) {
    using R = pf::PosleVuzRow;
    const RowReader<R> v(pf::PosleVuzColumns(), c.values);
    const long long place = v(&R::cMestoObr);
    const long long kind = v(&R::cVidPosle);
    // While the worker is still studying, the body leaves out the academic degree and the
    // document's serial, number and date.
    const bool studying = v(&R::OkUchNast);
    QString x = element("educPlace", MestoObrFrmr(place));
    if (place == 1) x += coded("institutionId", v(&R::cVuzSuz));
    x += coded("educationStageId", kind);
    x += element("beginYear", num(v(&R::sGodPosle)));
    // Place 2 gets no such element, though the flag still controls the degree and document fields
    // below.
    if (place == 1 || place == 3) x += element("isStudying", boolText(studying));
    if (internshipOrResidency(kind)) x += coded("specId", v(&R::cSpecDop));
    // Both conditions must hold: kind 2 at place 1 writes the flag, kind 3 at place 1 or kind 2 at
    // place 3 does not.
    if (internshipOrResidency(kind) && place == 1) x += element("isTargeted", boolText(v(&R::OkCelev)));
    if (doctoralStudies(kind)) {
        // For kinds 3 and 4 the degree waits for the end of the studies; the speciality and the
        // branch of science are sent in either case.
        if (!studying) x += coded("academicDegreeId", v(&R::cVidUchStp));
        x += coded("doctSpecId", v(&R::cNaukaSpc1));
        // The second speciality is optional, and 0 stands for none; the first one is written
        // whatever its code.
        if (v(&R::cNaukaSpc2) != 0) x += coded("additionSpecId", v(&R::cNaukaSpc2));
        x += coded("scienceBranchId", v(&R::cNaukaOtr));
    }
    x += targeted(v);
    if (!studying) {
        x += unlessEmpty("docSerial", trimBlanks(v(&R::SeriaDok)));
        x += element("docNumber", trimBlanks(v(&R::NomerDok)));
        x += dateEl("docDate", v(&R::DateDok));
    }
    // As in prof(), the second reader covers the text columns that the section row itself does not
    // have.
    x += foreignPlace(v, RowReader<pf::PosleVuzTexts>(pf::PosleVuzTextColumns(), c.values));
    x += foreignCert(v);
    x += element("isDuplicate", boolText(v(&R::OkDubl)));
    return wrap("postgraduate", x);
}

// Here the stage and the speciality are the codes as element text, not id attributes: the
// federal side identifies the stored record by them. The speciality of an internship or a
// residency is the federal one, that of postgraduate or doctoral studies the first degree one.
QString postgraduateKey(const ReqContext& c) {
    using R = pf::PosleVuzRow;
    // No document number or date takes part in this key, unlike the other education keys; the
    // duplicate flag does instead. All but the worker's number comes from the stored row, so
    // changing the kind or speciality in the editor still addresses the old record.
    const RowReader<R> s(pf::PosleVuzColumns(), c.stored);
    const long long kind = s(&R::cVidPosle);
    // Stored kind 2 takes cSpecDop and kind 4 takes cNaukaSpc1. Any kind other than 1 or 2 falls
    // to the second branch. Only the chosen column is read.
    const long long spec = internshipOrResidency(kind) ? s(&R::cSpecDop) : s(&R::cNaukaSpc1);
    return wrap("educationPostgraduateKey", snils(c.values) + element("educationStageId", num(kind)) +
                                                element("specId", num(spec)) +
                                                element("isDuplicate", boolText(s(&R::OkDubl))));
}

QString postgraduateCreate(const ReqContext& c) {
    // The worker's key suffices here, because there is no earlier record to identify.
    return wrap("createPostgraduates", key(c) + wrap("postgraduates", postgraduate(c)));
}
QString postgraduateUpdate(const ReqContext& c) {
    return wrap("updatePostgraduate", postgraduateKey(c) + postgraduate(c));
}

// ---- Additional professional education ---------------------------------------------------------

QString educationExt(const ReqContext& c) {
    using R = pf::DopProfObrRow;
    // Body of a record of additional education, without the place and foreign-diploma parts: the
    // institution is always sent by its code.
    const RowReader<R> v(pf::DopProfObrColumns(), c.values);
    QString x = coded("institutionId", v(&R::cVuzSuz));
    x += coded("profEducationKindId", v(&R::cVidDopObr));
    x += element("hoursCount", num(v(&R::KolChasov)));
    x += unlessEmpty("docSerial", trimBlanks(v(&R::SeriaDok)));
    x += element("docNumber", trimBlanks(v(&R::NomerDok)));
    x += dateEl("docDate", v(&R::DateDok));
    x += coded("specId", v(&R::cSpecDop));
    // TemaFrmr receives the theme with its leading blanks still in place; the outer trim then
    // removes blanks from both ends of what it returns. Trimming fully beforehand would change the
    // text TemaFrmr works on.
    x += element("theme", trimBlanks(TemaFrmr(rightTrimmed(v(&R::Tema)))));
    return wrap("educationExt", x);
}

QString extKey(const ReqContext& c) {
    using R = pf::DopProfObrRow;
    // Serial, number and date come from the row before the edit, as in profKey. An empty stored
    // serial is left out of the key just as it is left out of the body.
    const RowReader<R> s(pf::DopProfObrColumns(), c.stored);
    return wrap("educationExtKey", snils(c.values) + unlessEmpty("docSerial", trimBlanks(s(&R::SeriaDok))) +
                                       element("docNumber", trimBlanks(s(&R::NomerDok))) +
                                       dateEl("docDate", s(&R::DateDok)));
}

QString extCreate(const ReqContext& c) {
    return wrap("createEducationExts", key(c) + wrap("educationExts", educationExt(c)));
}
// The key must precede the body, here as in the other updates: old identity first, then new
// content.
QString extUpdate(const ReqContext& c) {
    return wrap("updateEducationExt", extKey(c) + educationExt(c));
}

// ---- Specialist certificates -------------------------------------------------------------------

QString cert(const ReqContext& c) {
    using R = pf::SertifRow;
    // Two dates are sent, but only the examination date takes part in certKey.
    const RowReader<R> v(pf::SertifColumns(), c.values);
    QString x = coded("institutionId", v(&R::cVuzSuz));
    x += coded("specId", v(&R::cSpecDop));
    x += dateEl("examDate", v(&R::DateExamen));
    x += dateEl("passDate", v(&R::DateVidach));
    x += unlessEmpty("certSerial", trimBlanks(v(&R::SeriaDok)));
    x += element("certNumber", trimBlanks(v(&R::NomerDok)));
    return wrap("cert", x);
}

QString certKey(const ReqContext& c) {
    using R = pf::SertifRow;
    // The stored examination date is used, so an update that alters just passDate has the same
    // serial, number and date in key and body.
    const RowReader<R> s(pf::SertifColumns(), c.stored);
    return wrap("certKey", snils(c.values) + unlessEmpty("certSerial", trimBlanks(s(&R::SeriaDok))) +
                               element("certNumber", trimBlanks(s(&R::NomerDok))) +
                               dateEl("examDate", s(&R::DateExamen)));
}

QString certCreate(const ReqContext& c) {
    return wrap("createCerts", key(c) + wrap("certs", cert(c)));
}
// The stored row feeds the first part and the new values the second; the two may differ in any key
// field.
QString certUpdate(const ReqContext& c) {
    return wrap("updateCert", certKey(c) + cert(c));
}

// ---- Accreditation: keyed by the person alone; built for the transport only ----------------------

QString accreditation(const ReqContext& c) {
    using R = pf::AkkredRow;
    const RowReader<R> v(pf::AkkredColumns(), c.values);
    // A temporary certificate leaves out the serial, the number and the institution; the
    // registration number, the procedure and its date are sent for both sorts.
    const bool temporary = v(&R::OkVremSvid);
    QString x;
    if (!temporary) {
        // A permanent certificate always carries its serial and number, empty ones included.
        x += element("docSerial", trimBlanks(v(&R::SeriaDok)));
        // Plain element() rather than unlessEmpty(), so a blank number still yields its element.
        x += element("docNumber", trimBlanks(v(&R::NomerDok)));
    }
    x += unlessEmpty("regNumber", trimBlanks(v(&R::RegNomer)));
    // The procedure is gathered in its own string because it must be nested two levels deep, after
    // the certificate's own fields.
    QString proc = coded("accreditationKindId", v(&R::cVidAkkred));
    proc += coded("specId", v(&R::cSpecObr));
    proc += dateEl("passDate", v(&R::DateAkkred));
    proc += coded("profStandardId", v(&R::cProfStand));
    if (!temporary) proc += coded("institutionId", v(&R::cVuzSuz));
    x += wrap("accreditationProcedures", wrap("accreditationProcedure", proc));
    return wrap("accreditation", x);
}

QString accreditationCreate(const ReqContext& c) {
    return wrap("createAccreditation", key(c) + accreditation(c));
}
// Uses the worker's key and no stored row, so the update differs from the create only in its outer
// element.
QString accreditationUpdate(const ReqContext& c) {
    return wrap("updateAccreditation", key(c) + accreditation(c));
}

// ---- Qualification categories ------------------------------------------------------------------

// The category, its date and its speciality or post, as the body and the key both write them.
struct Qualification {
    // Finished XML pieces, not raw codes; spec and post are empty strings when absent, so they can
    // be joined without a test. They must not go through element(), which would escape their
    // markup.
    QString category, beginDate, spec, post;
};

// Takes a record rather than the context, so the body passes the new values and the key the stored
// row. Both get the same conversions and the same rule for zero codes, and cannot drift apart.
Qualification qualificationOf(const data::Record& r) {
    using R = pf::KategRow;
    const RowReader<R> v(pf::KategColumns(), r);
    Qualification q;
    // The category is converted by KategFrmr here, once for the body and the key.
    q.category = coded("qualifyCategoryId", KategFrmr(v(&R::cKateg)));
    q.beginDate = dateEl("beginDate", v(&R::DateKateg));
    // Speciality and post are tested separately: with cSpecDop 5 and cDolFrmr 0 only specId is
    // written, and with both set both are.
    if (v(&R::cSpecDop) != 0) q.spec = coded("specId", v(&R::cSpecDop));
    if (v(&R::cDolFrmr) != 0) q.post = coded("postId", v(&R::cDolFrmr));
    return q;
}

QString qualification(const ReqContext& c) {
    // The order is category, date, speciality, post.
    const Qualification q = qualificationOf(c.values);
    return wrap("qualification", q.category + q.beginDate + q.spec + q.post);
}

// The key puts the begin date last, unlike the body.
QString qualificationKey(const ReqContext& c) {
    const Qualification q = qualificationOf(c.stored);
    return wrap("qualificationKey", snils(c.values) + q.category + q.spec + q.post + q.beginDate);
}

QString qualificationCreate(const ReqContext& c) {
    return wrap("createQualifications", key(c) + wrap("qualifications", qualification(c)));
}
// When nothing was edited, key and body hold the same pieces in two different orders.
QString qualificationUpdate(const ReqContext& c) {
    return wrap("updateQualification", qualificationKey(c) + qualification(c));
}

// ---- Awards ------------------------------------------------------------------------------------

QString nomination(const ReqContext& c) {
    using R = pf::NagradRow;
    const RowReader<R> v(pf::NagradColumns(), c.values);
    // The number passes through FrmrNomerNagrad after losing its trailing blanks, and the key does
    // exactly the same. If one side changed alone, an untouched award would get different numbers
    // in its key and its body.
    return wrap("nomination", element("nomNumber", FrmrNomerNagrad(rightTrimmed(v(&R::NomDokNagr)))) +
                                  dateEl("nomDate", v(&R::DateNagrad)) +
                                  coded("nominationId", VidNagrFrmr(v(&R::cVidNagr))));
}

// The kind of award is no part of the key: an award of a kind the federal register does not take
// is deleted by the same key.
QString nominationKey(const ReqContext& c) {
    using R = pf::NagradRow;
    // Number and date are those before the edit, so an award whose number is being corrected is
    // still addressed by its old one.
    const RowReader<R> s(pf::NagradColumns(), c.stored);
    return wrap("nominationKey", snils(c.values) +
                                     element("nomNumber", FrmrNomerNagrad(rightTrimmed(s(&R::NomDokNagr)))) +
                                     dateEl("nomDate", s(&R::DateNagrad)));
}

QString nominationCreate(const ReqContext& c) {
    return wrap("createNominations", key(c) + wrap("nominations", nomination(c)));
}
// The kind of award appears in the body alone, so changing only that leaves the key equal to the
// body's number and date.
QString nominationUpdate(const ReqContext& c) {
    return wrap("updateNomination", nominationKey(c) + nomination(c));
}

}  // namespace

// A kind whose builder reads the stored row must name its table here; with "" the record stays
// empty and the first key column throws. Builders that use only the new values keep "". The search
// stops at the first match, so a repeated kind name would hide the later entry. The order of the
// lines is the order in which RequestKinds lists them, after the person kinds.
std::vector<requestdocs::Entry> requestdocs::EducationEntries() {
    return {
        {{"PersonEducationCommonCreate", "person_education_common.create", "", true}, commonCreate},
        {{"PersonEducationCommonUpdate", "person_education_common.update", "", true}, commonUpdate},
        {{"PersonEducationCommonDelete", "person_education_common.delete", "", true}, personKey},
        {{"PersonEducationCommonRead", "person_education_common.read", "", false}, personKey},
        {{"PersonEducationProfCreate", "person_education_prof.create", "", true}, profCreate},
        {{"PersonEducationProfUpdate", "person_education_prof.update", "FrmrProfObr", true}, profUpdate},
        {{"PersonEducationProfDelete", "person_education_prof.delete", "FrmrProfObr", true}, profKey},
        {{"PersonEducationProfList", "person_education_prof.list", "", false}, personKey},
        {{"PersonEducationPostgraduateCreate", "person_education_postgraduate.create", "", true},
         postgraduateCreate},
        {{"PersonEducationPostgraduateUpdate", "person_education_postgraduate.update", "FrmrPosleVuz", true},
         postgraduateUpdate},
        {{"PersonEducationPostgraduateDelete", "person_education_postgraduate.delete", "FrmrPosleVuz", true},
         postgraduateKey},
        {{"PersonEducationPostgraduateList", "person_education_postgraduate.list", "", false}, personKey},
        {{"PersonEducationExtCreate", "person_education_ext.create", "", true}, extCreate},
        {{"PersonEducationExtUpdate", "person_education_ext.update", "FrmrDopProfObr", true}, extUpdate},
        {{"PersonEducationExtDelete", "person_education_ext.delete", "FrmrDopProfObr", true}, extKey},
        {{"PersonEducationExtList", "person_education_ext.list", "", false}, personKey},
        {{"PersonEducationCertCreate", "person_education_cert.create", "", true}, certCreate},
        {{"PersonEducationCertUpdate", "person_education_cert.update", "FrmrSertif", true}, certUpdate},
        {{"PersonEducationCertDelete", "person_education_cert.delete", "FrmrSertif", true}, certKey},
        {{"PersonEducationCertList", "person_education_cert.list", "", false}, personKey},
        {{"PersonEducationAccreditationCreate", "person_education_accreditation.create", "", false},
         accreditationCreate},
        {{"PersonEducationAccreditationUpdate", "person_education_accreditation.update", "", false},
         accreditationUpdate},
        {{"PersonEducationAccreditationRead", "person_education_accreditation.read", "", false}, personKey},
        {{"PersonEducationAccreditationDelete", "person_education_accreditation.delete", "", false},
         personKey},
        {{"PersonEducationQualificationCreate", "person_education_qualification.create", "", true},
         qualificationCreate},
        {{"PersonEducationQualificationUpdate", "person_education_qualification.update", "FrmrKateg", true},
         qualificationUpdate},
        {{"PersonEducationQualificationDelete", "person_education_qualification.delete", "FrmrKateg", true},
         qualificationKey},
        {{"PersonEducationQualificationList", "person_education_qualification.list", "", false}, personKey},
        {{"PersonNominationCreate", "person_nomination.create", "", true}, nominationCreate},
        {{"PersonNominationUpdate", "person_nomination.update", "Nagrad", true}, nominationUpdate},
        {{"PersonNominationDelete", "person_nomination.delete", "Nagrad", true}, nominationKey},
        {{"PersonNominationList", "person_nomination.list", "", false}, personKey},
    };
}
