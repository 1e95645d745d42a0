/*
 * Asks the federal register, through the relay, for one kind of data about one worker and brings
 * the answer into the program. ZaprosZagruzDataFrmr drives the whole path: the answer is checked
 * for a status word, saved as a work file, read into fLorvek and staged by FormKadriTable. From
 * there a row of Kinds() decides the ending: either the first staged row fills form variables, or,
 * after the user agrees, ReplaceKadriSection swaps the worker's rows in a section table. Each
 * deletion and append of a swap is noted in a Written, which undoes them if a later write throws.
 * FormKadriTable needs fLorvek open and filled, and ReplaceKadriSection needs the staging cursors
 * still open.
 */
#include "federal_exchange/kadrizapros.h"

#include <QFile>
#include <QSaveFile>
#include <memory>
#include <optional>
#include <vector>

#include "federal_exchange/fullload.h"
#include "federal_exchange/relay.h"
#include "federal_exchange/staging.h"
#include "federal_exchange/tablelock.h"
#include "federal_exchange/zaprosfrmr.h"
#include "personal_file/framework/workercontext.h"
#include "personal_file/variables.h"
#include "platform/core/error.h"
#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/net/transport.h"
#include "register/commonlorvek.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/tempcursors.h"
#include "shell/variables.h"

namespace {

using shell::Sess;
const QChar kCr(13);

// One row describes a kind from request to result. `table` picks the ending: when set, rows are
// replaced for the current worker; when null, `variables` receives the first staged row.
struct KadriKind {
    const char* kind;
    const char* vidZapros;
    const char* cursor;                  // the staging cursor
    int section;                         // the layout of the file's section; 0: the person's row
    const char* table;                   // the section table replaced; nullptr: a register kind
    // Never null, since its first character is read to see whether there is anything to withdraw.
    const char* prefix;                  // the requests withdrawn after a replacement; "" none
    // Each name serves twice: as the column of the staging cursor and as the variable assigned
    // from it.
    std::vector<const char*> variables;  // a register kind's results
};

const std::vector<KadriKind>& Kinds() {
    // LorvekOsnData and LorvekDopData send the same request and stage the same row; they differ
    // only in the columns taken from it.
    static const std::vector<KadriKind> kinds = {
        {"LorvekOsnData", "PersonRead", "ZagruzPrsnl", 0, nullptr, "", {"Fam", "Im", "Otch", "bDate", "Inn"}},
        {"LorvekDopData",
         "PersonRead",
         "ZagruzPrsnl",
         0,
         nullptr,
         "",
         {"Pol", "cGragd", "cStranaGrd", "cVoinObyz", "TelefonP"}},
        {"LorvekPasport",
         "PersonDocumentList",
         "ZagruzDocument",
         2,
         nullptr,
         "",
         {"SeriaPasp", "NomerPasp", "DatePasp", "KemVidan", "cVidPasp"}},
        {"FrmrAdres", "PersonAddressListFias", "ZagruzAdres", 3, "FrmrAdres", "person_address.", {}},
        {"FrmrObshObraz",
         "PersonEducationCommonRead",
         "ZagruzObshObraz",
         4,
         "FrmrObshObraz",
         "person_education_common.",
         {}},
        {"FrmrAkkred", "PersonEducationAccreditationRead", "ZagruzAkkred", 9, "FrmrAkkred", "", {}},
        {"FrmrLichDelo", "PersonCardList", "ZagruzLichDelo", 11, "FrmrLichDelo", "person_card.", {}},
    };
    return kinds;
}

// The pointer stays good for the whole run, because the list is built once and not changed
// afterwards. An unknown kind gives nullptr, and the callers then do nothing.
const KadriKind* findKind(const QString& kind) {
    for (const KadriKind& k : Kinds())
        if (kind == QLatin1String(k.kind)) return &k;
    return nullptr;
}

// A nonzero section entered in Kinds() has to be one SectionOf knows, as its result is
// dereferenced at once.
const staging::Section& layoutOf(const KadriKind& k) {
    return k.section == 0 ? staging::PersonReadRow() : *staging::SectionOf(k.section);
}

// Keeps the ASCII digits in their order and drops everything else: "12-3 4" becomes "1234".
QString snilsDigits(const QString& pensN) {
    QString d;
    for (QChar ch : pensN)
        if (ch >= u'0' && ch <= u'9') d += ch;
    return d;
}

const QString kAkkredNone = QStringLiteral("Записи аккредитации на портале ФРМР не обнаружены.");
QString akkredAdvice(bool comma) {
    return QStringLiteral(
               "Зайдите на портал ФРМР и занесите аккредитацию. Если работник не найден на ФРМР, "
               "то обратитесь в ЗЕНТ. Если работник найден, но не можете занести аккредитацию, то "
               "обратитесь в СТП ЕГИСЗ. После занесения аккредитации на портале ФРМР") +
           (comma ? QStringLiteral(", ") : QStringLiteral(" ")) +
           QStringLiteral("подгрузите аккредитацию в Лорвек.");
}
const QString kNoneToLoad = QStringLiteral("Записи для загрузки в Лорвек на портале ФРМР не обнаружены.");

// The status words; true when the text is one (its message shown).
bool statusWord(const QString& text, const KadriKind& k) {
    const bool akkred = QLatin1String(k.kind) == QLatin1String("FrmrAkkred");
    if (text == QLatin1String("NoPrsnl")) {
        OkMesAlarm(QStringLiteral("Работник на портале ФРМР не обнаружен."));
    } else if (text == QLatin1String("NoDataAccess")) {
        OkMesAlarm(
            QStringLiteral("Загружать этот тип данных ФРМР для данного работника не согласовано с ЗЕНТ.") +
            kCr + QStringLiteral("Данные с портала ФРМР не получены."));
    } else if (text == QLatin1String("NoRecords")) {
        if (akkred)
            OkMesAlarm(kAkkredNone + kCr + akkredAdvice(true));
        else
            OkMes(kNoneToLoad);
    } else if (text == QLatin1String("NoFrmr")) {
        OkMesAlarm(QStringLiteral("Не получен ответ от ФРМР/ФРМО (ЕГИСЗ).") + kCr +
                   QStringLiteral("Рекомендуется сразу же повторить запрос, но не более двух-трех раз."));
    } else if (text == QLatin1String("StopFrmr")) {
        OkMesAlarm(QStringLiteral(
                       "Запросы к ФРМР/ФРМО (ЕГИСЗ) временно приостановлены (проблема на стороне ЕГИСЗ).") +
                   kCr + QStringLiteral("Рекомендуется повторить запрос не раньше, чем через один час."));
    } else {
        // Only an exact match counts as a status word; any other text goes on to be read as rows.
        return false;
    }
    return true;
}

// The worker's addresses have been asked of the federal register: the mark on the register row,
// re-read under its lock so that what another workstation wrote to the row stays.
void markAdresAsked(const pf::WorkerContext& w) {
    // Without a register row number the variable alone carries the mark. If writing the row
    // throws, the variable is not set either.
    if (w.lorvekRecno != 0) {
        data::Cursor& lorvek = Sess().cursor(QStringLiteral("Lorvek"));
        data::RecordLock lock(lorvek, w.lorvekRecno);
        lorvek.setValue(QStringLiteral("OkAdrFrmr"), core::Value(true));
        lock.commit();
    }
    pfvar::OkAdrFrmr = true;
}

// The decoded answer as the work file of the program folder, readable by the clerk alone.
bool writeDataFile(const QByteArray& bytes) {
    const QString path = shell::ProgramFile(QStringLiteral("DataFrmr.txt"));
    // The earlier answer goes first, so that a failed write does not leave it to be taken for the
    // new one.
    QFile::remove(path);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // Set before the first byte is written. QSaveFile gives the file its final name only at
    // commit, so a short write leaves no partial DataFrmr.txt.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (f.write(bytes) != bytes.size()) return false;
    return f.commit();
}

// A name that is not open is passed over, so closing twice does no harm. Closer calls this from
// its destructor, where an escaping exception could end the program; that is why the error stops
// here.
void closeCursor(const QString& name) {
    try {
        if (Sess().find(name)) Sess().close(name);
    } catch (const core::Error&) {
        // A temporary cursor that cannot be closed holds nothing of the tables.
    }
}

// The staging row's values under the target's columns of the same names.
data::Record targetRecord(const data::Cursor& target, const data::Record& staged) {
    // Columns the staging row lacks are left out of the record, and staged columns unknown to the
    // target are dropped. The owner's number is set by the callers afterwards.
    data::Record r;
    for (const dbf::FieldSpec& f : target.fields())
        if (staged.has(f.name)) r.set(f.name, staged.get(f.name));
    return r;
}

// The rows a replacement wrote, taken back when a later write fails.
class Written {
  public:
    void deleted(data::Cursor& c, uint32_t recno) { steps_.push_back({&c, recno, true}); }
    void appended(data::Cursor& c, uint32_t recno) { steps_.push_back({&c, recno, false}); }
    // Goes from the last step to the first: an appended row is deleted, a deleted one recalled.
    // The list ends up empty, so the second call, made by ReplaceKadriSection after
    // replacePostRecords has already undone its work, changes nothing.
    void takeBack() noexcept {
        for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
            try {
                it->c->goTo(it->recno);
                if (it->wasDeleted)
                    it->c->recall();
                else
                    it->c->deleteRecord();
            } catch (...) {
                // The next step is still worth putting back.
            }
        }
        steps_.clear();
    }

  private:
    struct Step {
        // Not owned: the cursor has to stay open for as long as takeBack may still be called.
        data::Cursor* c;
        uint32_t recno;
        bool wasDeleted;
    };
    std::vector<Step> steps_;
};

// Collects the record numbers before anything is deleted, so the scan does not depend on rows
// changing under it. Rows already deleted are skipped; otherwise takeBack would recall rows that
// were gone before the replacement.
std::vector<uint32_t> workerRows(data::Cursor& c, int cPrsnl) {
    std::vector<uint32_t> rows;
    const int owner = c.field(QStringLiteral("cPrsnl"));
    for (c.goTop(); !c.eof(); c.skip())
        if (!c.deleted() && c.number(owner).toInt64() == cPrsnl) rows.push_back(c.recno());
    return rows;
}

void deleteWorkerRows(data::Cursor& c, int cPrsnl, Written& w) {
    for (uint32_t r : workerRows(c, cPrsnl)) {
        c.goTo(r);
        c.deleteRecord();
        // Noted only once the deletion has succeeded, so takeBack does not recall a row that was
        // left alone.
        w.deleted(c, r);
    }
}

void appendRow(data::Cursor& c, const data::Record& r, Written& w) {
    c.appendRecord(r);
    c.commit();
    w.appended(c, c.recno());
}

// Copies the staged rows into memory with filter and order off. Both replacements call it before
// their first deletion, so a staging cursor that cannot be read leaves the tables untouched.
std::vector<data::Record> stagedRows(const QString& cursor) {
    std::vector<data::Record> rows;
    data::Cursor& s = Sess().cursor(cursor);
    s.clearFilter();
    s.setOrder(QString());
    for (s.goTop(); !s.eof(); s.skip()) rows.push_back(s.scatter());
    return rows;
}

// A shared table seen whole for the time of a change: filter and order off, then as before.
class Whole {
  public:
    // state_ is initialised before this body runs, so it holds the caller's filter and order
    // rather than the cleared ones. With a filter left on, workerRows would miss hidden rows, and
    // they would stay beside the new ones.
    explicit Whole(data::Cursor& c) : state_(c) {
        c.clearFilter();
        c.setOrder(QString());
        c.refresh();
    }

  private:
    data::CursorState state_;
};

// Replaces the worker's post records and their periods as one change, since the periods refer to
// the records by cLichDelo. Both sets of staged numbers are moved up by the same shift, which
// keeps the pairs together.
void replacePostRecords(int cPrsnl, Written& w) {
    data::Cursor& lichDelo = Sess().cursor(QStringLiteral("FrmrLichDelo"));
    data::Cursor& neIspol = Sess().cursor(QStringLiteral("FrmrNeIspol"));
    const std::vector<data::Record> records = stagedRows(QStringLiteral("ZagruzLichDelo"));
    const std::vector<data::Record> periods = stagedRows(QStringLiteral("ZagruzNeIspol"));
    // The numbers are drawn under the lock a new post record takes, so that no number is given
    // twice when another workstation appends a record meanwhile.
    TableFileLock lock(lichDelo);
    const int number = lichDelo.field(QStringLiteral("cLichDelo"));
    long long shift = 0;
    // The highest number is taken before the worker's old records are deleted, so they count too.
    // With 120 as the highest, a staged 2 becomes 122; an empty table gives shift 0 and the staged
    // numbers stay as they are.
    lock.forEachRow([&](data::Cursor& c) { shift = std::max<long long>(shift, c.number(number).toInt64()); });
    Whole wholeNeIspol(neIspol);
    try {
        // Periods go before their records and come after them, so no period ever names a record
        // that is not there.
        deleteWorkerRows(neIspol, cPrsnl, w);
        deleteWorkerRows(lichDelo, cPrsnl, w);
        const QString cLichDelo = QStringLiteral("cLichDelo");
        for (const data::Record& s : records) {
            data::Record r = targetRecord(lichDelo, s);
            r.set(QStringLiteral("cPrsnl"), core::Value(core::Decimal(cPrsnl)));
            r.set(cLichDelo, core::Value(core::Decimal(s.get(cLichDelo).num().toInt64() + shift)));
            r.set(QStringLiteral("OkBaza"), core::Value(true));
            appendRow(lichDelo, r, w);
        }
        for (const data::Record& s : periods) {
            data::Record r = targetRecord(neIspol, s);
            r.set(QStringLiteral("cPrsnl"), core::Value(core::Decimal(cPrsnl)));
            // The same shift as for the records: a period staged for record 2 also gets 122 when
            // the shift is 120.
            r.set(cLichDelo, core::Value(core::Decimal(s.get(cLichDelo).num().toInt64() + shift)));
            appendRow(neIspol, r, w);
        }
    } catch (...) {
        // Taken back while the lock is still held, so no other workstation draws a number meanwhile.
        w.takeBack();
        throw;
    }
}

// The single-table replacement. It does not undo its own writes: an exception passes to
// ReplaceKadriSection, which takes them back through `w`. With no staged rows the worker is left
// with none in the table.
void replaceRows(const KadriKind& k, int cPrsnl, Written& w) {
    data::Cursor& t = Sess().cursor(QLatin1String(k.table));
    const std::vector<data::Record> rows = stagedRows(QLatin1String(k.cursor));
    Whole whole(t);
    deleteWorkerRows(t, cPrsnl, w);
    for (const data::Record& s : rows) {
        data::Record r = targetRecord(t, s);
        r.set(QStringLiteral("cPrsnl"), core::Value(core::Decimal(cPrsnl)));
        appendRow(t, r, w);
    }
}

// The register kind's first staged row into the variables; none: the variables emptied.
void intoVariables(const KadriKind& k) {
    data::Cursor& s = Sess().cursor(QLatin1String(k.cursor));
    s.goTop();
    // A blank record built from the cursor's own fields gives each variable an empty value of its
    // column's type.
    const data::Record r = s.eof() ? data::Cursor::blankRecord(s.fields()) : s.scatter();
    for (const char* name : k.variables)
        shell::Vars().assign(QLatin1String(name), r.get(QLatin1String(name)));
}

// For post records the count covers the records alone, not their periods. A register kind gets no
// number, since only its first row is used.
void reportCount(const KadriKind& k, int count) {
    if (count == 0) {
        if (QLatin1String(k.kind) == QLatin1String("FrmrAkkred"))
            OkMesAlarm(kAkkredNone + kCr + akkredAdvice(false));
        else
            OkMes(kNoneToLoad);
    } else if (!k.table) {
        OkMes(QStringLiteral("С ФРМР получены данные для загрузки."));
    } else {
        OkMes(QStringLiteral("С ФРМР получены записи для загрузки.") + kCr +
              QStringLiteral("Всего записей: ") + QString::number(count));
    }
}

}  // namespace

// Made on the first call and kept until the program ends; callers borrow it and must not delete
// it.
net::Transport& RelayTransport() {
    static std::unique_ptr<net::Transport> transport = net::makeCurlTransport();
    return *transport;
}

// Stages the rows of fLorvek for one kind and returns how many were staged for its main cursor.
// The staging cursors stay open for the caller to use and close. One `load` is passed to every
// StageRow call, in row order.
int FormKadriTable(const QString& kind, const QString& pensN, LrvLoad& load) {
    const KadriKind* k = findKind(kind);
    if (!k) return 0;
    const bool cards = k->section == 11;
    const staging::Section& layout = layoutOf(*k);
    data::Cursor& target = UseTempPrg(Sess(), QLatin1String(k->cursor));
    data::Cursor* periods = cards ? &UseTempPrg(Sess(), QStringLiteral("ZagruzNeIspol")) : nullptr;
    data::Cursor& f = Sess().cursor(QStringLiteral("fLorvek"));
    std::vector<int> cols;
    // Column positions are looked up once, before the loop; f1 to f12 are the only columns read.
    for (int i = 1; i <= 12; ++i) cols.push_back(f.field(QStringLiteral("f%1").arg(i)));
    int count = 0;
    for (f.goTop(); !f.eof(); f.skip()) {
        QStringList fields;
        for (int c : cols) fields << f.text(c);
        if (cards) {
            // Field 1 names the row's kind; the layouts read their fields from field 2 on.
            const QString type = fields.value(0).trimmed();
            // The kind's name is overwritten with the worker's number, so the other values keep
            // their places: f2 stays at index 1.
            fields[0] = pensN;
            if (type == QLatin1String("LichDelo")) {
                target.appendRecord(staging::StageRow(layout, fields, load));
                ++count;
            } else if (type == QLatin1String("NeIspol")) {
                // Periods go to their own cursor and are not counted: two LichDelo rows and three
                // NeIspol rows return 2. Rows of any other type are passed over.
                periods->appendRecord(staging::StageRow(*staging::SectionOf(13), fields, load));
            }
            continue;
        }
        // Here f1 is already data, so the worker's number is put in front and f1 moves to index 1,
        // giving 13 values.
        fields.prepend(pensN);
        target.appendRecord(staging::StageRow(layout, fields, load));
        ++count;
    }
    return count;
}

void ReplaceKadriSection(const QString& kind, int cPrsnl) {
    const KadriKind* k = findKind(kind);
    if (!k || !k->table) return;
    data::Session& s = Sess();
    // The replacement may move the selected work area, so it is put back on success and on failure
    // alike; 0 means there is none to restore.
    const int selected = s.selectedArea();
    Written w;
    try {
        if (k->section == 11)
            replacePostRecords(cPrsnl, w);
        else
            replaceRows(*k, cPrsnl, w);
    } catch (...) {
        // This is where the writes of replaceRows are undone. For post records the list is already
        // empty, as they are taken back earlier, under their lock.
        w.takeBack();
        if (selected) s.select(selected);
        throw;
    }
    if (selected) s.select(selected);
}

void ZaprosZagruzDataFrmr(const QString& kind) {
    const KadriKind* k = findKind(kind);
    if (!k) return;
    // Filled only for kinds with a table; the replacement further down relies on that when it
    // reads worker->cPrsnl.
    std::optional<pf::WorkerContext> worker;
    QString pensN;
    if (k->table) {
        worker = pf::WorkerContext::current();
        pensN = worker->pensN;
    } else {
        pensN = shell::VarText(QStringLiteral("PensN"));
    }
    const ZentAnswer a =
        ZentZapros(RelayTransport(), QStringLiteral("KadriZapros"),
                   {{QStringLiteral("cLpu"), QString::number(shell::var::cLpu.get())},
                    {QStringLiteral("Snils"), snilsDigits(pensN)},
                    {QStringLiteral("VidZapros"), QLatin1String(k->vidZapros)}});
    // Without a decoded answer nothing is marked, saved or staged.
    if (a.kind != ZentAnswer::Kind::Decoded) return;
    // Comes before the status words, so the addresses count as asked even when the register
    // answers that it has none. A mark that cannot be written is reported, and the load goes on.
    if (worker && QLatin1String(k->kind) == QLatin1String("FrmrAdres")) {
        try {
            markAdresAsked(*worker);
        } catch (const core::Error& e) {
            ErrorMes(QStringLiteral("Отметка о запросе адресов с ФРМР не записана: ") + e.message());
        }
    }
    // A status word ends the work before staging, so the variables and the section table keep what
    // they had.
    if (statusWord(a.text, *k)) return;
    if (!writeDataFile(a.bytes)) {
        ErrorMes(QStringLiteral("Файл ") + shell::ProgramFile(QStringLiteral("DataFrmr.txt")) +
                 QStringLiteral(" не может быть записан."));
        return;
    }
    // Declared before the first cursor is opened, so the work cursors are closed on every later
    // way out, including an error while staging and a refusal by the user.
    struct Closer {
        const KadriKind& k;
        ~Closer() {
            closeCursor(QStringLiteral("fLorvek"));
            closeCursor(QLatin1String(k.cursor));
            if (k.section == 11) closeCursor(QStringLiteral("ZagruzNeIspol"));
        }
    } closer{*k};
    int count = 0;
    try {
        fullload::ReadIntoFLorvek(a.bytes);
        LrvLoad load;
        count = FormKadriTable(kind, pensN, load);
        // Closed as soon as staging is done, before the messages and the question; Closer then
        // finds nothing left to close under this name.
        closeCursor(QStringLiteral("fLorvek"));
    } catch (const core::Error& e) {
        ErrorMes(QStringLiteral("Данные с ФРМР не загружены: ") + e.message());
        return;
    }
    reportCount(*k, count);
    if (!k->table) {
        intoVariables(*k);
        return;
    }
    // Up to this question only staging cursors have been filled; a refusal leaves the section
    // table as it was.
    if (!Continue(QStringLiteral("продолжить процесс загрузки данных ?"))) return;
    try {
        ReplaceKadriSection(kind, worker->cPrsnl);
    } catch (const core::Error& e) {
        // By the time the error arrives here, ReplaceKadriSection has already run takeBack. The
        // return keeps the worker's requests from being withdrawn for data that was not loaded.
        ErrorMes(QStringLiteral("Данные с ФРМР не загружены: ") + e.message());
        return;
    }
    if (*k->prefix == 0) return;
    // The new rows are already in place, so a failed withdrawal is only reported and does not undo
    // them.
    try {
        OtzivZaprosFrmr(pensN, QLatin1String(k->prefix));
    } catch (const core::Error& e) {
        ErrorMes(QStringLiteral("Запросы к ФРМР по загруженным данным не отозваны: ") + e.message());
    }
}
