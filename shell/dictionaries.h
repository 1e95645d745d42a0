#pragma once
// The code dictionaries: fixed arrays of Russian labels. A stored code is the position of its
// label counted from 1; code 0 means that no value is given. The order never changes, because
// the codes are stored in the shared tables, written into the export file and many are sent to
// the federal register as its identifiers. The HR import turns its texts into codes by exact,
// case-sensitive comparison with these labels, so the labels are part of that file's format.
#include <QString>
#include <QStringList>
#include <span>
#include <vector>

namespace data {
class Variables;
}

class LabelArray {
  public:
    constexpr LabelArray(const char* name, std::span<const char* const> labels)
        : name_(name), labels_(labels) {}

    QString name() const { return QString::fromLatin1(name_); }
    int size() const { return static_cast<int>(labels_.size()); }
    // The label of a stored code; empty for 0 and for a code that has no label.
    QString label(int code) const;
    // The code of a text: the position of the first label equal to the text trimmed of blanks, upper and
    // lower case distinct, trailing blanks of the label not counted; 0 when none is equal.
    int code(const QString& text) const;
    // The labels in code order, as a drop-down list shows them.
    QStringList labels() const;

  private:
    const char* name_;
    std::span<const char* const> labels_;
};

// Register and personal details.
extern const LabelArray aVidOkl;        // cVidOkl
extern const LabelArray aVidOtd;        // cVidOtd
extern const LabelArray aVidStruct;     // cVidStruct
extern const LabelArray aVidMp;         // cVidMp
extern const LabelArray aKateg;         // cKateg
extern const LabelArray aUchStep;       // cUchStep
extern const LabelArray aStatusLrv;     // cStatusLrv
extern const LabelArray aUtochDol;      // cUtochDol
extern const LabelArray aVidPasp;       // cVidPasp
extern const LabelArray aVoinObyz;      // cVoinObyz
extern const LabelArray aPrichLpu;      // cPrichLpu
extern const LabelArray aVidGragdFrmr;  // cGragd
extern const LabelArray aStatusDol;     // Status of rDol
extern const LabelArray aStatusSpec;    // Status of rSpec
// Personal file in the federal register's form.
extern const LabelArray aVidAdresFrmr;           // cVidAdres
extern const LabelArray aVidMestoObrFrmr;        // cMestoObr
extern const LabelArray aVidRespublic;           // cRespubObr
extern const LabelArray aUrovenObrFrmr;          // cUrovenObr
extern const LabelArray aVidPriznInostrObrFrmr;  // cPrizn
extern const LabelArray aVidPosleVuzFrmr;        // cVidPosle
extern const LabelArray aVidUchStpFrmr;          // cVidUchStp
extern const LabelArray aVidAkkredFrmr;          // cVidAkkred
extern const LabelArray aVidProfStandAkkred;     // cProfStand
extern const LabelArray aVidDopProfObrFrmr;      // cVidDopObr
extern const LabelArray aVidEndLichDeloFrmr;     // cOsnovUvol
extern const LabelArray aProfKursFrmr;           // cProfKurs
extern const LabelArray aPrichNeIspolFrmr;       // cPrichNeis
extern const LabelArray aPrichRastorgFrmr;       // cPrichRast
// The older personal file.
extern const LabelArray aVidObraz;    // cVidObraz
extern const LabelArray aVidPosle;    // cVidPosle
extern const LabelArray aUchStepFed;  // cUchStep
extern const LabelArray aVidOklFed;   // cVidOklFed
extern const LabelArray aVidStart;    // cVidStart
extern const LabelArray aVidEnd;      // cVidEnd
extern const LabelArray aUchStart;    // cUchStart

// Every array above, in declaration order, and one found by its name (case-insensitive).
const std::vector<const LabelArray*>& LabelArrays();
const LabelArray* FindLabelArray(const QString& name);

// Publishes every array as a public array variable of the same name, so that expressions (report
// layouts, filter texts) can read aVidOkl[cVidOkl]. The start-up runs it once.
void CommonSpr(data::Variables& variables);
