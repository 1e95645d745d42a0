#pragma once
// What a worker's other sections say about him on the day a post begins: his profession from
// the general education, the first two qualifications and the levels of his professional
// education, a valid certificate and the standards of his primary accreditations. The post
// records' rules read nothing else of those sections.
//
// "Dated" means a document date on or before the post's start; "first" is first in the order the
// worker's rows were stored (the sections' order cPrsnl keeps it).
#include <QDate>
#include <vector>

namespace data {
class Session;
}

namespace lichdelo {

struct ObshObrazRow {
    QDate DateDok;
    int cProfKurs = 0;
};

struct ProfObrRow {
    QDate DateDok;
    int cKvalifObr = 0;
    int cUrovenObr = 0;
    int Parent = 0;  // the speciality's group (FrmrSpecObr.Parent of cSpecObr), 0 when not found
};

struct SertifRow {
    QDate DateExamen;
};

struct AkkredRow {
    QDate DateAkkred;
    int cVidAkkred = 0;
    int cProfStand = 0;
};

// The worker's rows of the four sections, each list in stored order.
struct WorkerEducation {
    std::vector<ObshObrazRow> obshObraz;
    std::vector<ProfObrRow> profObr;
    std::vector<SertifRow> sertif;
    std::vector<AkkredRow> akkred;
};

struct EduFacts {
    int profession = 0;                // cProfKurs of the first dated general education
    int firstKval = 0;                 // cKvalifObr of the first dated professional education
    int secondKval = 0;                // ... and of the next dated one after it
    bool specialitet = false;          // a dated level 4
    bool bakalavrMagistr = false;      // a dated level 2 or 3
    bool higherMed = false;            // a dated level 2, 3 or 4 in a medical speciality group
    bool incompleteHigherMed = false;  // a dated level 6 in a medical speciality group
    bool validSertif = false;
    int standPrimary = 0;      // cProfStand of the first dated primary accreditation
    int standSpecialised = 0;  // ... and of the first dated primary specialised one
};

EduFacts ObrazFacts(const WorkerEducation& edu, const QDate& start);

// The worker's rows as the tables hold them, leaving every cursor as it was.
WorkerEducation ReadWorkerEducation(data::Session& session, int cPrsnl);

}  // namespace lichdelo
