/*
 * Turns the delivered JSON content into DBF tables on disk: whole program folders, regional FIAS
 * tables and, as plain re-encoded text, the HR files. A row travels as a list of name and value
 * pairs from readContent through defaultRows, which picks and adjusts the rows of each table, to
 * recordValues, which checks them against the table's definition, and then to writeTable.
 * Definitions come from the shared catalogue, so the tables must be installed before any lookup.
 * The table builders read and check all their rows before they write the first one, and failures
 * are thrown as core::Error.
 */
#include "tools/mkdata/mkdata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "app/modules.h"
#include "personal_file/fias/fiastable.h"
#include "platform/core/clock.h"
#include "platform/core/codepage.h"
#include "platform/core/dates.h"
#include "platform/core/decimal.h"
#include "platform/core/error.h"
#include "platform/core/version.h"
#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "register/commonlorvek.h"
#include "shell/workareas.h"

#ifndef LORVEK_CONTENT_DIR
// The build may define the folder of the delivered content; this fallback keeps the file compiling
// when it does not.
#define LORVEK_CONTENT_DIR ""
#endif

namespace mkdata {

// Fills a catalogue of the caller's own, whereas the lookups in this file go to the shared
// Catalogue::instance().
void registerAllTables(data::Catalogue& catalogue) {
    app::InstallTables(catalogue);
}

void registerAllTables() {
    app::InstallTables();
}

QString defaultContentDir() {
    return QStringLiteral(LORVEK_CONTENT_DIR);
}

QStringList folderTables() {
    // Installed here too, because a caller may ask for the list before anything else has. One
    // folder build passes through InstallTables many times (here, in makeProgramFolder and in each
    // defaultRows), so it has to bear being repeated.
    app::InstallTables();
    QStringList names{"Complect", "CompuOpt", "SpisLpu", "Net"};
    for (const auto& a : SharedWorkAreas()) names << a.table;
    return names;
}

namespace {

// Called at the head of the public functions that look tables up by name, since definition()
// throws for a table not yet installed.
void ensureRegistered() {
    app::InstallTables();
}

// The reference points into the catalogue. makeProgramFolder keeps its address until the tables
// are written, so the entries must not move in between.
const data::TableDef& definition(const QString& table) {
    const data::TableDef* def = data::Catalogue::instance().find(table);
    if (!def)
        throw core::Error(QStringLiteral("mkdata: table %1 is not declared in the catalogue").arg(table));
    return *def;
}

// Gives null for an unknown name, which the caller turns into an error. The pointer leads into
// def.fields and holds only while that definition is alive and unchanged.
const dbf::FieldSpec* findField(const data::TableDef& def, const QString& name) {
    for (const auto& f : def.fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

// The reporting month of a folder made today: this month before the 15th, the next one from the
// 15th on, so that a worker included today falls within the reporting month.
QDate demoMonth(const QDate& today) {
    // The month is added to its first day, not to today, so no day has to be clipped: 14 May gives
    // 1 May, 15 May gives 1 June, 20 December gives 1 January of the next year.
    const QDate first = core::firstOfMonth(today);
    return today.day() < 15 ? first : first.addMonths(1);
}

// Dates of the content: "dd.mm.yyyy", "" (empty), or relative to the clock so that a folder made
// today is current: "@today", "@today-30", "@month" (the folder's reporting month), "@month+120".
QDate contentDate(const QString& text, const QString& where) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QDate();
    // Built once and kept, as this runs for each date cell. The sign is captured with the digits,
    // so "+120" and "-30" convert as they stand.
    static const QRegularExpression rel(QStringLiteral("^@(today|month)([+-]\\d+)?$"));
    const auto m = rel.match(t);
    if (m.hasMatch()) {
        QDate base = core::today();
        if (m.captured(1) == QLatin1String("month")) base = demoMonth(base);
        // The offset counts days for both words. On 20 May "@month" is 1 June, so "@month+29" is
        // 30 June.
        return m.captured(2).isEmpty() ? base : base.addDays(m.captured(2).toLongLong());
    }
    const QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    // An impossible day such as 31.02.2020 is stopped here too, and the error names the file, row
    // and field it came from.
    if (!d.isValid()) throw core::Error(QStringLiteral("mkdata: %1: bad date \"%2\"").arg(where, text));
    return d;
}

core::Value contentValue(const dbf::FieldSpec& f, const QJsonValue& v, const QString& where) {
    // A JSON null leaves the field blank whatever its type; this has to come before the type
    // checks below, which would refuse it.
    if (v.isNull() || v.isUndefined()) return core::Value();
    switch (f.type) {
        case 'C':
        case 'M':
            if (!v.isString()) throw core::Error(QStringLiteral("mkdata: %1: text expected").arg(where));
            return core::Value(v.toString());
        case 'N':
        case 'F': {
            // Both spellings end as text for the decimal parser. A JSON number is first written
            // out with the field's decimals, so 12.5 in a field with two becomes "12.50"; a quoted
            // number is parsed digit for digit and so avoids the rounding of a double.
            QString text;
            if (v.isDouble())
                text = QString::number(v.toDouble(), 'f', f.decimals);
            else if (v.isString())
                text = v.toString();
            else
                throw core::Error(QStringLiteral("mkdata: %1: number expected").arg(where));
            const auto d = core::Decimal::parse(text);
            if (!d) throw core::Error(QStringLiteral("mkdata: %1: bad number \"%2\"").arg(where, text));
            return core::Value(*d);
        }
        case 'D':
            if (!v.isString()) throw core::Error(QStringLiteral("mkdata: %1: date text expected").arg(where));
            return core::Value(contentDate(v.toString(), where));
        case 'L':
            // Only a real JSON true or false will do: 1, "T" or "true" in quotes is an error, not
            // a guess.
            if (!v.isBool())
                throw core::Error(QStringLiteral("mkdata: %1: true or false expected").arg(where));
            return core::Value(v.toBool());
        default:
            throw core::Error(QStringLiteral("mkdata: %1: field type %2 cannot be filled from content")
                                  .arg(where)
                                  .arg(QChar(f.type)));
    }
}

// A content file: {"fields": [names...], "rows": [[values...], ...]}. Missing file: no rows.
std::vector<Row> readContent(const QString& path, const data::TableDef& def) {
    std::vector<Row> rows;
    QFile file(path);
    // The normal case for a table without content in this part: the caller gets no rows and goes
    // on. A file that exists but cannot be opened or parsed is an error.
    if (!file.exists()) return rows;
    if (!file.open(QIODevice::ReadOnly))
        throw core::Error(QStringLiteral("mkdata: cannot read %1").arg(path));
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &err);
    if (err.error != QJsonParseError::NoError)
        throw core::Error(
            QStringLiteral("mkdata: %1: %2 at offset %3").arg(path, err.errorString()).arg(err.offset));
    const QJsonObject obj = doc.object();
    const QJsonArray names = obj.value(QStringLiteral("fields")).toArray();
    std::vector<const dbf::FieldSpec*> fields;
    for (const auto& n : names) {
        // The columns are resolved once, before the rows, so a misspelt field stops the table even
        // when the file has no rows.
        const dbf::FieldSpec* f = findField(def, n.toString());
        if (!f)
            throw core::Error(
                QStringLiteral("mkdata: %1: %2 has no field %3").arg(path, def.name, n.toString()));
        fields.push_back(f);
    }
    const QJsonArray data = obj.value(QStringLiteral("rows")).toArray();
    int line = 0;
    for (const auto& r : data) {
        ++line;
        const QJsonArray cells = r.toArray();
        // Must precede the cell loop. A missing cell reads as undefined, which contentValue takes
        // for blank, so a row of 3 values for 4 fields would otherwise shift or lose data without
        // a word.
        if (cells.size() != static_cast<qsizetype>(fields.size()))
            throw core::Error(QStringLiteral("mkdata: %1: row %2 has %3 values for %4 fields")
                                  .arg(path)
                                  .arg(line)
                                  .arg(cells.size())
                                  .arg(fields.size()));
        Row row;
        for (size_t i = 0; i < fields.size(); ++i) {
            const QString where =
                QStringLiteral("%1 row %2 field %3").arg(path).arg(line).arg(fields[i]->name);
            // The name is stored as the definition spells it, not as the file does.
            row.emplace_back(fields[i]->name,
                             contentValue(*fields[i], cells[static_cast<qsizetype>(i)], where));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// For part "demo" and table "Max" this gives demo/Max.json under the content folder; applyPatch's
// file, with ".reports" added to the table name, becomes demo/Max.reports.json.
QString contentFile(const FolderOptions& o, const QString& part, const QString& table) {
    const QString dir = o.contentDir.isEmpty() ? defaultContentDir() : o.contentDir;
    return QDir(dir).filePath(part + QLatin1Char('/') + table + QStringLiteral(".json"));
}

// Values of `over` replace those of `base` field by field.
void merge(Row& base, const Row& over) {
    for (const auto& [name, value] : over) {
        bool found = false;
        // Names are compared without regard to case, so one field does not end up in the row twice
        // under two spellings. A null in `over` also replaces, blanking the field.
        for (auto& [n, v] : base)
            if (n.compare(name, Qt::CaseInsensitive) == 0) {
                v = value;
                found = true;
            }
        if (!found) base.emplace_back(name, value);
    }
}

// Whether a value can stand in a field as it is (null always can: the field stays blank).
bool fits(const dbf::FieldSpec& f, const core::Value& v) {
    if (v.isNull()) return true;
    switch (f.type) {
        case 'C':
            return v.isText() && v.text().size() <= f.width;
        case 'M':
            return v.isText();
        case 'N':
        case 'F':
            // Measured as it would be printed, after rounding and with sign and point. In a field
            // of width 5 with 2 decimals 99.99 fits, but 99.999 rounds to 100.00, six characters,
            // and is refused.
            return v.isNumber() && v.num().round(f.decimals).toString(f.decimals).size() <= f.width;
        case 'D':
            return v.isDate();
        case 'L':
            return v.isLogical();
        default:
            return false;
    }
}

// The row as one value per field, checked against the definition before anything is written.
std::vector<core::Value> recordValues(const data::TableDef& def, const Row& row) {
    // One slot per field, in the order of the definition. Fields the row does not name keep a null
    // value and stay blank; if a name comes twice, the later value stands.
    std::vector<core::Value> values(def.fields.size());
    for (const auto& [name, value] : row) {
        size_t i = 0;
        while (i < def.fields.size() && def.fields[i].name.compare(name, Qt::CaseInsensitive) != 0) ++i;
        if (i == def.fields.size())
            throw core::Error(QStringLiteral("mkdata: %1 has no field %2").arg(def.name, name));
        if (!fits(def.fields[i], value))
            throw core::Error(QStringLiteral("mkdata: %1.%2 cannot hold the value %3")
                                  .arg(def.name, def.fields[i].name, value.toDisplay()));
        values[i] = value;
    }
    return values;
}

// Replaces any table of that name in dir. The records must come from recordValues with the same
// definition, because append takes the values by position, not by name.
void writeTable(const QString& dir, const data::TableDef& def,
                const std::vector<std::vector<core::Value>>& records) {
    data::create(def, dir, /*overwrite=*/true);
    const QString path = data::tablePath(def, dir);
    dbf::OpenOptions oo;
    oo.mode = dbf::OpenMode::Exclusive;
    auto table = dbf::Table::open(path, oo);
    for (const auto& record : records) table->append(record);
    table->close();
}

// A patch of content rows: {"key": field, "fields": [key, more...], "rows": [...]} sets the further
// fields of the rows whose key has the value given (the optional reports' invented values of the
// demo workers, kept apart from the rows themselves). A key no row holds is an error.
void applyPatch(std::vector<Row>& rows, const QString& path, const data::TableDef& def) {
    // The patch is optional: without its file the demo rows stay as they were read.
    if (!QFile::exists(path)) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw core::Error(QStringLiteral("mkdata: cannot read %1").arg(path));
    // The file is read twice, here for "key" and then by readContent for the fields and rows.
    // Broken JSON yields just an empty key at this point; readContent reports it properly a moment
    // later.
    const QString key =
        QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("key")).toString();
    for (const Row& patch : readContent(path, def)) {
        // Stays null when the patch does not list its own key field; then no row can match and the
        // patch ends in the error below.
        const core::Value* want = nullptr;
        for (const auto& [n, v] : patch)
            if (n.compare(key, Qt::CaseInsensitive) == 0) want = &v;
        bool found = false;
        for (Row& r : rows)
            for (const auto& [n, v] : r)
                if (want && n.compare(key, Qt::CaseInsensitive) == 0 && v == *want) {
                    // merge may append to r and so move its elements, which leaves n and v
                    // dangling; the break has to follow before the inner loop goes on. The outer
                    // loop does go on, so each row with that key gets the patch.
                    merge(r, patch);
                    found = true;
                    break;
                }
        if (!found) throw core::Error(QStringLiteral("mkdata: %1: no row with that %2").arg(path, key));
    }
}

// The demo organisation compared its occupied rates with КЛИВ in the reporting month; both
// comparison dates carry the seals the export gate recomputes, so the demo passes it.
void SealDemoComparisons(Row& row) {
    const auto get = [&](const char* name) {
        for (const auto& [n, v] : row)
            if (n.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return v;
        // A field the row lacks comes back as a null value rather than as an error.
        return core::Value();
    };
    const int cLpu = static_cast<int>(get("cLpu").num().toInt64());
    const QDate osn = get("DateOsnOrg").date();
    const QDate stav = core::firstOfMonth(core::today());
    const QDate frmr = get("DtSinhFrmr").date();
    // Both sums depend on cLpu and DateOsnOrg, so they are worked out from the row as read.
    // Changing either in the demo content therefore needs no sums corrected by hand; values the
    // content gives for these three fields are overwritten.
    merge(row, {{"DtSinhStav", stav},
                {"CheckSinhr", core::Decimal(CheckSummaSinhron(cLpu, stav, osn))},
                {"CheckFrmr", core::Decimal(CheckMod(cLpu, frmr, osn))}});
}

}  // namespace

// Special tables are handled by name first, each returning at once; the rest falls to the general
// case at the end, dictionaries and then demo rows. Nothing is written here.
std::vector<Row> defaultRows(const QString& table, const FolderOptions& o) {
    ensureRegistered();
    const data::TableDef& def = definition(table);
    const auto content = [&](const QString& part) {
        return readContent(contentFile(o, part, def.name), def);
    };
    const auto is = [&](const char* name) {
        return def.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };

    if (is("Complect")) {
        // The delivered settings (consultation contacts, region), then what makes the folder
        // match this build and this month.
        Row row;
        const auto settings = content(QStringLiteral("settings"));
        if (!settings.empty()) row = settings.front();
        // Merged over the delivered settings, so these values win whatever the content says. Only
        // the first settings row is used, and without one the row consists of just these fields.
        merge(row, {{"Current", true},
                    {"PathDbf", QString()},
                    {"NomerVers", core::versionTail()},
                    {"DateOtch", demoMonth(core::today())},
                    {"OkStrZapr", false},
                    {"StrZapr", QString()}});
        return {row};
    }
    if (is("CompuOpt")) {
        Row row;
        const auto settings = content(QStringLiteral("settings"));
        if (!settings.empty()) row = settings.front();
        merge(row, {{"SetParol", false},
                    {"OkKoefHW", false},
                    {"kH", core::Decimal(1)},
                    {"kW", core::Decimal(1)},
                    {"Modify", true},
                    {"DoError", true}});
        return {row};
    }
    // The region's lists of organisation codes: delivered settings, whole.
    if (is("SpisLpu")) return content(QStringLiteral("settings"));
    if (is("Net"))
        return {{{"Users", core::Decimal(0)}, {"Error", false}, {"NoCorrect", false}, {"LockOper", false}}};
    // The log starts with no rows; makeProgramFolder asks for it only when errorLog is set.
    if (is("Error")) return {};
    // One-row tables: the demo organisation's row, or the blank row a new installation edits.
    if (is("RecvLpu") || is("Max")) {
        if (o.demo) {
            auto rows = content(QStringLiteral("demo"));
            // Checked because the row is then used as the single one: front() below needs at least
            // one, and a second would break the one-row rule.
            if (rows.size() != 1)
                throw core::Error(
                    QStringLiteral("mkdata: the demo content must give exactly one %1 row").arg(def.name));
            if (is("RecvLpu")) SealDemoComparisons(rows.front());
            return rows;
        }
        // One row with no values, which recordValues turns into a full blank record. An empty list
        // would leave the table without the row to edit.
        return {Row{}};
    }
    std::vector<Row> rows;
    if (o.dictionaries) rows = content(QStringLiteral("dictionaries"));
    if (o.demo) {
        auto demo = content(QStringLiteral("demo"));
        // Patched before the two sets are joined, so a key is sought among the demo rows and
        // cannot touch a dictionary row.
        applyPatch(demo, contentFile(o, QStringLiteral("demo"), def.name + QStringLiteral(".reports")), def);
        // The demo's pay is that of the payroll month, the month before the reporting month.
        if (is("Zarpl")) {
            // The year is taken from the shifted date, not from today: in January 2024 this gives
            // month 12 of 2023.
            const QDate pay = core::firstOfMonth(core::today()).addMonths(-1);
            for (Row& r : demo) merge(r, {{"GodZarpl", pay.year()}, {"MesecZarpl", pay.month()}});
        }
        rows.insert(rows.end(), demo.begin(), demo.end());
    }
    return rows;
}

namespace {

// One file of hr/ of the content, kept as UTF-8, written into dir in Windows-1251.
QString writeHrText(const QString& dir, const QString& contentDir, const QString& name) {
    const QString source =
        QDir(contentDir.isEmpty() ? defaultContentDir() : contentDir).filePath(QStringLiteral("hr/") + name);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw core::Error(QStringLiteral("mkdata: %1: %2").arg(source, in.errorString()));
    // Counts the characters the code page cannot hold. A single one stops the file before the
    // folder or target is touched, so no text goes out with replaced letters.
    int unmapped = 0;
    const QByteArray bytes = core::encode(QString::fromUtf8(in.readAll()), core::CodePage::Cp1251, &unmapped);
    if (unmapped > 0)
        throw core::Error(
            QStringLiteral("mkdata: %1: %2 characters not in Windows-1251").arg(source).arg(unmapped));
    if (!QDir().mkpath(dir)) throw core::Error(QStringLiteral("mkdata: cannot make %1").arg(dir));
    const QString target = QDir(dir).filePath(name);
    QFile out(target);
    // QFile buffers its output, so a full disk may show only at the flush; without that test a
    // cut-off file could be reported as written.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size() ||
        !out.flush())
        throw core::Error(QStringLiteral("mkdata: %1: %2").arg(target, out.errorString()));
    return target;
}

}  // namespace

QString writeHrFile(const QString& dir, const QString& contentDir) {
    return writeHrText(dir, contentDir, QStringLiteral("Lorvek.xml"));
}

// Files are read and written one after another, unlike the tables: if the third fails, the first
// two are already in dir.
QStringList writeHrFiles(const QString& dir, const QString& contentDir) {
    QStringList written;
    for (const QString& name :
         {QStringLiteral("Lorvek.xml"), QStringLiteral("Shtat.xml"), QStringLiteral("Синхрон.xml")})
        written << writeHrText(dir, contentDir, name);
    return written;
}

QStringList writeFiasTables(const QString& dir, const QString& contentDir) {
    const QDir content(
        QDir(contentDir.isEmpty() ? defaultContentDir() : contentDir).filePath(QStringLiteral("fias")));
    // Sorted by name, so the tables and the returned paths come in a steady order. With no
    // matching file the list is empty, and the result is an empty folder and no paths.
    const QStringList sources =
        content.entryList({QStringLiteral("Adres*.json")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    // Every extract is read and checked before the first table is written.
    std::vector<std::pair<data::TableDef, std::vector<std::vector<core::Value>>>> tables;
    for (const QString& source : sources) {
        // A copy on purpose: each extract gives its own table, named after its file (Adres77.json
        // becomes Adres77), and renaming must not reach a shared definition. The tags are dropped
        // from the copy as well.
        data::TableDef def = pf::fias::FiasTableDef();
        def.name = QFileInfo(source).completeBaseName();
        def.tags.clear();
        std::vector<std::vector<core::Value>> records;
        for (const Row& row : readContent(content.filePath(source), def))
            records.push_back(recordValues(def, row));
        // Moved in only after the records are built, since readContent and recordValues still need
        // def. Each entry then owns its definition until the writing loop.
        tables.emplace_back(std::move(def), std::move(records));
    }
    if (!QDir().mkpath(dir)) throw core::Error(QStringLiteral("mkdata: cannot make the folder %1").arg(dir));
    QStringList written;
    for (const auto& [def, records] : tables) {
        writeTable(dir, def, records);
        written << data::tablePath(def, dir);
    }
    return written;
}

// Works in three steps: check the names in the options, read and check all rows, then write. Only
// the last touches the disk, so new checks belong before the first mkpath.
void makeProgramFolder(const QString& dir, const FolderOptions& options) {
    ensureRegistered();
    // The main loop looks only at the folder's own tables, so a misspelt name here would be passed
    // over unnoticed. A declared table outside that list passes this test, yet its rows are not
    // written; those for Error need errorLog.
    for (const auto& [name, rows] : options.replace)
        if (!data::Catalogue::instance().find(name))
            throw core::Error(QStringLiteral("mkdata: table %1 is not declared in the catalogue").arg(name));
    for (const auto& [name, rows] : options.append)
        if (!data::Catalogue::instance().find(name))
            throw core::Error(QStringLiteral("mkdata: table %1 is not declared in the catalogue").arg(name));

    // Every row of every table is read and checked first, so that bad content leaves no
    // half-made folder behind.
    QStringList tables = folderTables();
    // The ready-made spreadsheet forms travel with every folder, outside the shared work areas.
    tables << QStringLiteral("RepFlds");
    if (options.errorLog) tables << QStringLiteral("Error");
    std::vector<std::pair<const data::TableDef*, std::vector<std::vector<core::Value>>>> content;
    for (const QString& name : tables) {
        const data::TableDef& def = definition(name);
        std::vector<Row> rows;
        // A replacement takes the place of the default rows entirely, and the table's content
        // files are not even read. Appended rows come after either kind, so a caller may use both
        // for one table.
        if (auto r = options.replace.find(name); r != options.replace.end())
            rows = r->second;
        else
            rows = defaultRows(name, options);
        if (auto a = options.append.find(name); a != options.append.end())
            rows.insert(rows.end(), a->second.begin(), a->second.end());
        std::vector<std::vector<core::Value>> records;
        for (const Row& row : rows) records.push_back(recordValues(def, row));
        content.emplace_back(&def, std::move(records));
    }

    // Creates missing parents too and accepts a folder that already exists. Tables of the same
    // name are then overwritten, while other files in it stay.
    if (!QDir().mkpath(dir)) throw core::Error(QStringLiteral("mkdata: cannot make the folder %1").arg(dir));
    if (!QDir(dir).mkpath(QStringLiteral("TempLrv")))
        throw core::Error(QStringLiteral("mkdata: cannot make %1/TempLrv").arg(dir));
    for (const auto& [def, records] : content) writeTable(dir, *def, records);
}

// dir_ owns the folder and removes it when this object goes. It is already built when the body
// runs, so if makeProgramFolder throws, the half-filled folder is removed as well.
TempProgramFolder::TempProgramFolder(const FolderOptions& options) : dir_(std::make_unique<QTemporaryDir>()) {
    if (!dir_->isValid()) throw core::Error(QStringLiteral("mkdata: cannot make a temporary folder"));
    path_ = dir_->path();
    makeProgramFolder(path_, options);
}

// Only joins the path; the file need not exist, and the path is of use only while this object
// lives.
QString TempProgramFolder::file(const QString& name) const {
    return QDir(path_).filePath(name);
}

}  // namespace mkdata
