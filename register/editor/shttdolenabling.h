#pragma once
// Which inputs of the post-assignment editor are open, and what the copy loses when an input
// closes. Pure: the copy and the mode in, the enabled state of each control out; what must be
// empty is emptied by the register's normaliser, so the form can never hold a value the saved
// row would not keep. The form only applies the result.
#include <QDate>
#include <QMap>
#include <QString>

#include "register/editor/shttdolcopy.h"

namespace shttdol {

struct EnablingContext {
    QDate DateOtch;  // the reporting month
    QDate CurDate;   // the day the program started: an exclusion's default date
    int cLpu = 0;    // the installation's organisation code
};

// What just happened. The internship is emptied for a post that is not a pharmacist's or a
// doctor's only at opening and after a post is chosen; an exclusion without a date takes the
// start-up date only at opening and when the exclusion or its reason is left.
enum class Step { Open, Post, Exclusion, Other };

struct Enabling {
    // By control name: the inputs' names (the fields they edit) and the buttons' ("SelectSpcDopObr",
    // "DopRecvIskl").
    QMap<QString, bool> enabled;
    bool IzBazy = false;  // "Из базы" shown
    QString StatusLine;   // beside the status's control date
    bool isEnabled(const QString& name) const { return enabled.value(name, true); }
};

// The pharmacist or doctor test over the copy's own post (no post: it does not hold).
bool PharmOrDoctor(const Copy& copy);

// The rules over the copy. `openedAs` is the mode the editor was opened in: a new row's exclusion
// box stays closed while its editor is open, also after its first write.
Enabling ApplyEnabling(Copy& copy, Mode openedAs, const EnablingContext& ctx, Step step);

// Leaving "Интернатуры (ординатуры) не было" or "Проведена аккредитация": with BezIntern the
// internship is emptied. True when a date was given, so the form warns that it was removed.
bool BezInternStep(Copy& copy);
// The warning shown then.
QString InternshipRemovedText();

}  // namespace shttdol
