#pragma once
// The worker import from the HR program's file Lorvek.xml: its two opening dialogs, the reading
// of the file into LorvekXml with the lookup of the HR names in the mapping tables, the list of
// records before loading, and the comparison with the register that fills the protocol
// ProtokolZagrLrvXml and its counts.
#include <QByteArray>
#include <QDate>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "common/myform.h"
#include "integration/sootv.h"
#include "platform/data/cursor.h"
#include "platform/forms/grid.h"

namespace zagruzlrv {

// ---- Switches ----

struct Switches {
    bool dataDolNomPrik = true;  // OkObnovDataDolNomPrik
    bool dipl = true;            // OkObnovDipl
    bool kateg = false;          // OkObnovKateg
    bool kemVidTelef = false;    // OkOtobrKemVidanTelef
};
// The switches of the organisation from its settings lists.
Switches SwitchesFor(int cLpu);
// The switches of the variables, and into them.
Switches CurrentSwitches();
void SetSwitches(const Switches& s);

// ---- Reading ----

// One record of the file, converted: the fields of LorvekXml without the mapped codes, the file
// line of its opening tag and, when a value was not takeable as written, the reason.
struct XmlWorker {
    std::vector<core::Value> values;  // in the order of ElementFields()
    int line = 0;
    QString error;
    // The value of a field by name (case-insensitive); core::Error for another name.
    const core::Value& get(const QString& field) const;
};
// The 36 element names, in the order each line is searched, and the fields they fill.
const QStringList& ElementNames();
const QStringList& ElementFields();
// Reads and converts every record of the file's text (already decoded).
std::vector<XmlWorker> ReadWorkers(const QString& text);
// The alarm text for the records that will not be loaded; empty when there are none.
QString BadRecordsText(const std::vector<XmlWorker>& workers, const QString& shownPath);

// Fills the open LorvekXml from the records; step runs after each record (the progress).
void FillLorvekXml(data::Cursor& lorvekXml, const std::vector<XmlWorker>& workers,
                   const std::function<void()>& step = {});
// The mean-rate test: the mean of Stav over the records lies from 0.25 to 5.
bool MeanRateFits(data::Cursor& lorvekXml);
// Marks deleted the unmapped rows of the four mapping tables, then looks every name of the
// records up (appending the names not found) and writes the nine codes and NotZagruz.
void LookupMappings(data::Cursor& lorvekXml);

// Writes one saved mapping into LorvekXml (the import target of the mode "Lorvek").
void ApplyMapping(data::Cursor& lorvekXml, sootv::Kind kind, const QString& name, const sootv::Codes& codes);

class LorvekXmlTarget : public sootv::ImportTarget {
  public:
    explicit LorvekXmlTarget(data::Cursor& c) : c_(c) {}
    void applyMapping(sootv::Kind kind, const QString& name, const sootv::Codes& codes) override {
        ApplyMapping(c_, kind, name, codes);
    }

  private:
    data::Cursor& c_;
};

// ---- Comparison ----

// aZagrFlds: the 34 compared fields, in their order (into the array of 100).
const QStringList& ZagrFlds();
void FormSpisZagrFlds();

struct Counts {
    int kolDel = 0, kolApp = 0, kolSovp = 0, kolChange = 0, kolAppDel = 0;
    int kolNeSootvOtd = 0, kolNeSootvDol = 0, kolNeSootvSpec = 0, kolNeSootvUcheb = 0;
    int kolNotZagruz = 0;
};
// Fills the empty protocol from the register and the records (Algorithms 4, steps 1 to 5);
// duplicates are reported as they are met.
Counts BuildProtokol(data::Cursor& lorvekXml, data::Cursor& protokol, const Switches& sw);
void SetCounts(const Counts& c);

// ---- Procedures ----

// The menu handler: the organisation's name into Lpu, then the first dialog.
void ZagruzLrvLpu();
// The file chosen and tested (steps 1 to 5 of the choice); empty after a refusal shown.
QString ChooseLorvekXml();
// "Загрузить" of the second dialog.
void OkZagruzLrvLpuXml();
// Reads the file, tests it, looks the names up and opens the list; false after a refusal shown.
bool DoZagruzLrvLpuXml(const QString& path);
// "Продолжить загрузку": the protocol and the counts, then the final stage.
void ZagruzToLrv();
// "Справочно".
QString SpravkaText(data::Cursor& lorvekXml);

class RegimZagruzLrvLpuForm : public myform {
    Q_OBJECT
  public:
    RegimZagruzLrvLpuForm();
    QPushButton* Zagruz;
};

class ZagruzLrvLpuXmlForm : public myform {
    Q_OBJECT
  public:
    ZagruzLrvLpuXmlForm();
    QPushButton* OkZagruz;
};

class BrowZagruzForm : public myform {
    Q_OBJECT
  public:
    explicit BrowZagruzForm(data::Cursor& lorvekXml);
    ~BrowZagruzForm() override;
    forms::Grid* Grid1;
    QPushButton* SootvOtd;
    QPushButton* SootvDol;
    QPushButton* SootvUcheb;
    QPushButton* SootvSpec;
    QPushButton* ZagruzToLrv;
    QPushButton* Spravka;

    bool KeyPress(QKeyEvent* e) override;

  private:
    data::Cursor& c_;
    forms::CursorModel* model_;
};

}  // namespace zagruzlrv
