#pragma once
// Writes a program folder with its data folder from the table catalogue (the modules' tables are
// installed into it when missing): the settings tables,
// the folder TempLrv, the control table Net and every shared table of the work-area list,
// filled with the delivered dictionaries and, on request, the demo organisation. Tests use it
// to make the fixtures they need in a temporary folder.
#include <QString>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/value.h"
#include "platform/data/tabledef.h"

namespace mkdata {

// Installs the tables of the application's module list into the catalogue (the process-wide
// one when none is given), as app::InstallTables does. Safe to call more than once.
void registerAllTables();
void registerAllTables(data::Catalogue& catalogue);

// One row: field name (case-insensitive) → value. Fields not named stay blank.
using Row = std::vector<std::pair<QString, core::Value>>;

struct CaseInsensitiveLess {
    bool operator()(const QString& a, const QString& b) const {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    }
};
using TableRows = std::map<QString, std::vector<Row>, CaseInsensitiveLess>;

struct FolderOptions {
    bool demo = false;         // the demo organisation, its schedule and workers
    bool dictionaries = true;  // the delivered dictionary rows
    QString contentDir;        // folder of the delivered content; empty: the built-in default
    TableRows replace;         // these tables get exactly these rows instead of their default content
    TableRows append;          // rows added after the default content
    bool errorLog = false;     // also write the optional error log Error.dbf
};

// The folder of the delivered content (dictionaries/ and demo/) that the build knows.
QString defaultContentDir();

// Makes the program folder `dir` (created when missing; tables already there are replaced).
// Throws core::Error with a clear message on bad content or a table that cannot be written.
void makeProgramFolder(const QString& dir, const FolderOptions& options = {});

// Writes each regional FIAS extract of the content (fias/Adres<code>.json) as the table
// Adres<code>.dbf into `dir` (made when missing; tables there replaced); the paths written.
QStringList writeFiasTables(const QString& dir, const QString& contentDir = QString());

// Writes the demo organisation's HR file (hr/Lorvek.xml of the content, kept as UTF-8) into `dir`
// as the HR program writes it, in Windows-1251; the path written. Throws core::Error when the
// content is missing, holds a character that code page lacks, or the file cannot be written.
QString writeHrFile(const QString& dir, const QString& contentDir = QString());
// The same for the three files of the HR program and КЛИВ: Lorvek.xml, Shtat.xml, Синхрон.xml.
QStringList writeHrFiles(const QString& dir, const QString& contentDir = QString());

// The rows a table gets by default (settings rows, the one-row tables, dictionary and demo
// content), before `replace` and `append` of the options apply.
std::vector<Row> defaultRows(const QString& table, const FolderOptions& options);

// Names of the tables a program folder holds: Complect, CompuOpt, SpisLpu, Net and the 52 shared
// tables.
QStringList folderTables();

// A program folder in a temporary directory, removed when this object goes.
class TempProgramFolder {
  public:
    explicit TempProgramFolder(const FolderOptions& options = {});
    const QString& path() const { return path_; }
    QString file(const QString& name) const;  // path of a file in the folder

  private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString path_;
};

}  // namespace mkdata
