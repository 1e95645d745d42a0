#pragma once
// The working copy of the post-assignment editor: the row being edited or added as a LorvekRow,
// with the display texts the form shows beside its codes, and how a mode prepares it. Pure: the
// dictionary names come through ShttDolNames, so the set-up is tested without tables or a form.
#include <QDate>
#include <QString>
#include <optional>

#include "platform/data/variables.h"
#include "register/lorvekrow.h"
#include "register/rules/context.h"

namespace shttdol {

// TipKnopki: what the editor was opened for. A new row's editor turns into Edit after its first
// write.
enum class Mode { Edit, Append, AppendPodob, AppendFrmr };
QString ModeText(Mode mode);  // "EDIT", "APPEND", "APPENDPODOB", "APPENDFRMR"
std::optional<Mode> ModeFromText(const QString& text);
inline bool Adding(Mode m) {
    return m != Mode::Edit;
}

struct Copy {
    LorvekRow row;
    // The post as the dictionary gives it (read by the rule set and the doctor test).
    QString Dol;  // "name (staff group)"
    int Status = 0;
    int cGrupDol = 0;
    long long cSpec1 = 0, cSpec2 = 0, cSpec3 = 0, cSpec4 = 0, cSpec5 = 0;
    QString Otd;
    QString Ucheb;
    QString Spec;       // of cSpec
    QString SpecDipl;   // of cSpecDipl
    QString SpcDopObr;  // of cSpcDopObr
    QString SpecUch;    // of cSpecUch
    QString Prichina;

    // The post's values for the rules and the normaliser.
    lorvekrules::PostValues post() const;
    void setPost(const lorvekrules::PostValues& p);  // Dol built from it; cDol too
    void clearPost();

    // The 81 columns and the display names, for the form's binding.
    data::Record toRecord() const;
    // Back from the binding's record; names it lacks keep their value here.
    void takeRecord(const data::Record& r);
    // The display names in the order the binding shows them.
    static const QStringList& DisplayNames();
};

// The dictionary texts the copy shows. The table-backed one leaves every dictionary as it found
// it.
class Names {
  public:
    virtual ~Names() = default;
    // The post's values from rDol; cDol 0 (everything blank) when the post is not there.
    virtual lorvekrules::PostValues post(int cDol) const = 0;
    virtual QString otd(int cOtd) const = 0;
    virtual QString ucheb(int cUcheb) const = 0;
    virtual QString prichina(int cPrichina) const = 0;
    // "name (group)" of a speciality; empty when it is not there.
    virtual QString spec(long long cSpec) const = 0;
};

class TableNames : public Names {
  public:
    lorvekrules::PostValues post(int cDol) const override;
    QString otd(int cOtd) const override;
    QString ucheb(int cUcheb) const override;
    QString prichina(int cPrichina) const override;
    QString spec(long long cSpec) const override;
};

// "name (label of the post's staff group)" and "name (label of the speciality's group)".
QString DolText(const QString& name, int status);
QString SpecText(const QString& name, int status);

// The six values the list hands over for a row started from the federal register's data.
struct TmpValues {
    QString PensN, Fam, Im, Otch, Inn;
    QDate bDate;
    static TmpValues fromVariables();
};

// The copy the mode starts from: a blank row for APPEND (today, rate 1, kind 1, citizenship 1),
// with the six values for APPENDFRMR; the current row for EDIT; the current row with its
// post-specific values reset for APPENDPODOB.
Copy PrepareCopy(Mode mode, const LorvekRow& current, const TmpValues& tmp, const QDate& today,
                 const Names& names);

// The display texts of a row's codes (what EDIT shows).
void FillDisplay(Copy& copy, const Names& names);

}  // namespace shttdol
