#pragma once
// The yearly full load of the personal files from FrmrLorvek.txt: the file read into fLorvek with
// each row's section, the sections staged, the departments checked, the ten section tables and
// the request queue replaced worker by worker, the post records marked sent, the codes tested
// against the federal dictionaries and the integration date stored.
//
// The load holds the data folder alone (no other copy runs meanwhile) and copies the files it
// replaces under TempLrv before its first write: a failure puts them back, and a copy left by a
// load that was cut off is put back before the next load starts, so the tables end either as
// before the load or as after it.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class LrvLoad;

namespace fullload {

// The tables the load replaces, in the order they are cleared.
extern const QStringList kReplacedTables;

// The file's rows into a new fLorvek: Windows-1251, lines by CR LF, fields by TAB, each value
// cut at its column; rows whose first eight fields are empty dropped; every row marked with its
// section (0 for titles and rows before the first title).
void ReadIntoFLorvek(const QByteArray& bytes);

// The file's own date: characters 16 to 25 of its first 50 bytes as dd.mm.yyyy.
QDate FileDate(const QByteArray& first50);
// Whether a date is today or yesterday.
bool Fresh(const QDate& d, const QDate& today);

struct DataOutcome {
    bool okFoundOidOtd = true;
    int kolFrmr = 0;
    int kolFrmrOk = 0;
    int repeatedLichDelo = 0;  // a post-record number two post records share; 0: none
    bool changed() const { return okFoundOidOtd && repeatedLichDelo == 0; }
};

// Stages every section from fLorvek, checks the departments and the post-record numbers and,
// when they pass, replaces the tables. The staging cursors are closed on every path.
// `beforeChange` runs right before the first write.
DataOutcome ZagruzFrmrData(LrvLoad& load, const std::function<void()>& beforeChange = {});

void ClearFrmrTable(const QString& table);
void ReOpenFrmrTable(const QString& table);
// The two kinds of dictionary checks, adding to findings (lines ended by CR).
void ProverkaCodTable(QString& findings, const QString& table, const QString& field,
                      const QString& dictionary);
void ProverkaCodSpr(QString& findings, const QString& table, const QString& field, int bound,
                    const QString& message);
// All 23 code checks and 14 bound checks in their order.
QString CheckCodes();

// Called before each replacing step (1..n); tests make it throw to cut the load there.
extern std::function<void(int step)> StepSeam;

// Whether a copy of the tables left by a load is there; and putting it back (tables closed,
// files restored, tables reopened, the copy removed).
bool BackupPending();
void RestorePending();
// The repair at the start of a load: a copy of a load that was cut off is put back; one left by
// a load that completed (its date stamped) is removed.
void RepairCutLoad();

// The load driver over the file at fxvar::FileZagruzFrmr (steps 7.1-7.8).
void ZagruzFrmrPrsnl();
// The button: the dictionary, the file and its freshness, sole use, the warnings, the load, and
// "Процесс завершен." on every path.
void OkZagruzFrmr();

}  // namespace fullload
