#pragma once
// The staff-schedule import from the HR program's file Shtat.xml: its two opening dialogs, the
// reading of the file into ShtatXml with the lookup of the department and post names in the
// mapping tables, the list of records, and the final load that replaces the staff schedule.
//
// Replacing Shtat. The new rows are built in memory, then, under the operation lock, a marker
// file in the data folder records the present row count and the live rows; the new rows are
// appended and the old ones marked deleted; the marker goes last. A failing write takes back
// what was written. A copy killed in between leaves the marker, and the next start (or the next
// replacement) completes the replacement when every new row is there, else takes it back: the
// schedule is always the old one or the new one.
#include <QDate>
#include <QPushButton>
#include <QString>
#include <vector>

#include "common/myform.h"
#include "integration/sootv.h"
#include "platform/core/decimal.h"
#include "platform/data/cursor.h"
#include "platform/forms/grid.h"
#include "register/shtat/shtat.h"

namespace zagruzshtat {

// ---- Choosing a file of the HR program or of КЛИВ ----

// The fixed file C:\<name> after the confirmation, else the picker in C:\ (shell::PickFixedFile);
// the path must contain `name` (any case) and the file be under 30 days old; the current folder is
// put back. The real path, or empty after the refusal shown.
QString ChooseXmlFile(const QString& name, const QString& title, const QString& label);

// ---- Reading ----

struct XmlShtat {
    QString otd, dol;
    core::Decimal stav;
    QString stavText;  // the text read, as it stands
    bool badStav = false;
    int line = 0;
};
std::vector<XmlShtat> ReadShtat(const QString& text);
// The refusal naming every rate that is no number (at most 20); empty when all read.
QString BadRatesText(const std::vector<XmlShtat>& rows, const QString& shownPath);
void FillShtatXml(data::Cursor& shtatXml, const std::vector<XmlShtat>& rows);
// Mean rate from 1 to 10 inclusive (false for no row).
bool MeanRateFits(data::Cursor& shtatXml);
// The unmapped rows of sOtd and sDol deleted, then every name looked up (the missing appended).
void LookupMappings(data::Cursor& shtatXml);
void ApplyMapping(data::Cursor& shtatXml, sootv::Kind kind, const QString& name, const sootv::Codes& codes);

class ShtatXmlTarget : public sootv::ImportTarget {
  public:
    explicit ShtatXmlTarget(data::Cursor& c) : c_(c) {}
    void applyMapping(sootv::Kind kind, const QString& name, const sootv::Codes& codes) override {
        ApplyMapping(c_, kind, name, codes);
    }

  private:
    data::Cursor& c_;
};

QString SpravkaText(data::Cursor& shtatXml);

// ---- The final load ----

// The refusal of the counts (L rows to load, S rows present), empty when the load may go on.
QString RatioRefusal(int loadable, int present);
// The rows to load, in the list's order: codes and rate, CodPosVse from rDol, no comment.
std::vector<shtat::ShtatValues> RowsToLoad(data::Cursor& shtatXml);
// Replaces every visible row of Shtat by the rows, under the operation lock. False with the
// reason when nothing was replaced (the lock not had, a write failed: what was written is taken
// back).
bool ZamenaShtat(const std::vector<shtat::ShtatValues>& rows, QString& reason);
// Completes or takes back a replacement a killed copy left; nothing without its marker.
void ZavershitZamenuShtat();
// The marker's file in the data folder.
QString MarkerPath();

// "Загрузить данные": the tests, the counts and the confirmation, then the replacement; true
// when Shtat was replaced.
bool OkFinishZagruz(data::Cursor& shtatXml);
// The finishing step without test or confirmation.
bool PerenosShtat(data::Cursor& shtatXml);

// ---- Procedures ----

void ZagruzShtat();
void OkZagruzShtatXml();
bool DoZagruzShtatXml(const QString& path);

class RegimZagruzShtatForm : public myform {
    Q_OBJECT
  public:
    RegimZagruzShtatForm();
    QPushButton* Zagruz;
};

class ZagruzShtatXmlForm : public myform {
    Q_OBJECT
  public:
    ZagruzShtatXmlForm();
    QPushButton* OkZagruz;
};

class BrowZagruzShtatForm : public myform {
    Q_OBJECT
  public:
    explicit BrowZagruzShtatForm(data::Cursor& shtatXml);
    ~BrowZagruzShtatForm() override;
    forms::Grid* Grid1;
    QPushButton* SootvOtd;
    QPushButton* SootvDol;
    QPushButton* Spravka;
    QPushButton* OkFinishZagruz;

    bool KeyPress(QKeyEvent* e) override;

  private:
    data::Cursor& c_;
    forms::CursorModel* model_;
};

}  // namespace zagruzshtat
