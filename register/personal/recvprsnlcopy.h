#pragma once
// The working copy of the personal-details editor: the worker's main or external post row as a
// LorvekRow, with the names the form shows beside its codes, and the steps that prepare it when
// the editor opens and when an input is left. Pure: the dictionary names come through
// PrsnlNames, so every step is tested without tables or a form.
#include <QString>
#include <QStringList>

#include "platform/data/variables.h"
#include "register/lorvekrow.h"

namespace recvprsnl {

struct PrsnlCopy {
    LorvekRow row;
    QString Dol;        // name of the row's post
    QString Otd;        // name of the row's department
    QString StranaGrd;  // name of the country of citizenship

    // The 81 columns and the three names, for the form's binding.
    data::Record toRecord() const;
    // Back from the binding's record; names it lacks keep their value here.
    void takeRecord(const data::Record& r);
    static const QStringList& DisplayNames();
};

// The dictionary names the copy shows; empty when the code is not there.
class PrsnlNames {
  public:
    virtual ~PrsnlNames() = default;
    virtual QString dol(int cDol) const = 0;
    virtual QString otd(int cOtd) const = 0;
    virtual QString strana(int cStrana) const = 0;
};

// Over the run's rDol, rOtd and Strana; each dictionary is left as it was found.
class TablePrsnlNames : public PrsnlNames {
  public:
    QString dol(int cDol) const override;
    QString otd(int cOtd) const override;
    QString strana(int cStrana) const override;
};

// The sex a patronymic tells: "М" for one ending in "ич", "Ж" for "на", else blank.
QString PolFromOtch(const QString& otch);

// The copy as the editor opens with it: the row, the names of its post and department, the sex
// guessed when blank, citizenship 0 taken as Russian, and the country's name for a dual or
// foreign citizen.
PrsnlCopy PrepareRecvPrsnl(const LorvekRow& current, const PrsnlNames& names);

// Only a dual or foreign citizen has a country.
bool StranaNeeded(int cGragd);
// The country rule, when the second page is set up and whenever "Гражданство" is left: returns
// whether "Выбрать" is open; for any other citizenship the country is emptied.
bool ApplyStranaRule(PrsnlCopy& copy);
// The country's name for the copy's citizenship and country code (empty unless dual or foreign).
void RefreshStranaGrd(PrsnlCopy& copy, const PrsnlNames& names);

// Leaving "Серия документа": every blank goes.
QString SeriaPaspLeave(const QString& seria);
// Leaving "Кем выдан": runs of three blanks to one, then runs of two to one, "- " to "-", every
// comma followed by a blank, then trimmed. A comma that already had a blank after it thus gets
// two: the clerks have always seen it so.
QString KemVidanLeave(const QString& kemVidan);

// "Из базы" is offered (when the first page is set up) only on an installation without an
// organisation code and while the identity document is wholly empty.
bool DocumentEmpty(const LorvekRow& row);
bool IzBazyShown(int cLpu, const LorvekRow& row);

// The columns this editor edits, in the order of the form.
const QStringList& EditedColumns();

}  // namespace recvprsnl
