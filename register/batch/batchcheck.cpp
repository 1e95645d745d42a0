/*
 * Runs the checks over the whole register in one read and gathers head counts and an error list
 * for a report. LorvekPass loads the dictionaries into maps, walks Lorvek in its order Fio, counts
 * the row's post in ItogLorvek and then hands the row to BlockTestLrv, which tracks the person
 * across neighbouring rows, asks for the rules' verdict and writes findings to ErrorOut through
 * AppErrorOut. Running totals live in one PassState; Publish copies it into the regvar variables
 * before the first row and again after the last. Rows of one person must arrive next to each
 * other, because a row is compared just with the one before it.
 */
#include "register/batch/batchcheck.h"

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/core/clock.h"
#include "platform/core/error.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "register/commonlorvek.h"
#include "register/rules/lookups.h"
#include "register/rules/pass.h"
#include "register/variables.h"
#include "shell/globals.h"
#include "shell/spislpu.h"
#include "shell/startup.h"
#include "shell/tempcursors.h"
#include "shell/variables.h"

// Makes the register itself the current table; no temporary copy is involved here.
void SelectLorvekTmp() {
    shell::Sess().select(QStringLiteral("Lorvek"));
}

namespace {

const QString kLorvek = QStringLiteral("Lorvek");

// The array order is the meaning of Status: 1 gives KolAdmDol, 2 KolVrachDol, up to 6 KolPrchDol.
// Any other status, 0 included, gives null, so callers must test the result before counting.
const data::Var<int>* DolCounter(int status) {
    static constexpr const data::Var<int>* kDol[] = {&regvar::KolAdmDol,  &regvar::KolVrachDol,
                                                     &regvar::KolSredDol, &regvar::KolProvDol,
                                                     &regvar::KolFarmDol, &regvar::KolPrchDol};
    return status >= 1 && status <= 6 ? kDol[status - 1] : nullptr;
}

}  // namespace

// Counts the row Lorvek stands on straight into the regvar variables, unlike the lorvekbatch
// overload, which fills a HeadCounts. It moves neither cursor, so the caller must already have
// both Lorvek and rDol on the wanted rows.
void ItogLorvek() {
    data::Session& s = shell::Sess();
    data::Cursor& lorvek = s.cursor(kLorvek);
    if (lorvek.eof() || lorvek.logical(lorvek.field(QStringLiteral("NoLorvek")))) return;
    regvar::KolDol = regvar::KolDol + 1;
    const data::Cursor& rdol = s.cursor(QStringLiteral("rDol"));
    // Without a post row the status is 0: the row still adds to KolDol but to none of the six
    // groups.
    const int status = rdol.eof() ? 0 : rdol.value(QStringLiteral("Status")).toInt();
    if (const data::Var<int>* c = DolCounter(status)) c->set(c->get() + 1);
}

namespace lorvekbatch {

namespace {

using lorvekrules::PostValues;
using lorvekrules::RegisterVerdict;
using lorvekrules::RuleInput;

// The same status order as the regvar version, but pointing into the HeadCounts passed in, so a
// pointer lives no longer than that object.
int* DolCounter(HeadCounts& c, int status) {
    int* const kDol[] = {&c.KolAdmDol,  &c.KolVrachDol, &c.KolSredDol,
                         &c.KolProvDol, &c.KolFarmDol,  &c.KolPrchDol};
    return status >= 1 && status <= 6 ? kDol[status - 1] : nullptr;
}
// Counts persons where DolCounter counts rows. Null for status 0 matters to BlockTestLrv: it is
// the state of a person not yet counted, so there is no group to take him out of.
int* ChelCounter(HeadCounts& c, int status) {
    int* const kChel[] = {&c.KolAdmChel,  &c.KolVrachChel, &c.KolSredChel,
                          &c.KolProvChel, &c.KolFarmChel,  &c.KolPrchChel};
    return status >= 1 && status <= 6 ? kChel[status - 1] : nullptr;
}

// True for the main (1) and external (3) kinds of pay. A person may hold one such active row; a
// second one is the clash reported by BlockTestLrv.
bool OsnVnesh(const LorvekRow& r) {
    return r.cVidOkl == 1 || r.cVidOkl == 3;
}

// A text cut by characters to the width of its column (the cursor holds what fits).
QString Cut(const data::Cursor& c, int field, const QString& text) {
    const int width = c.fields()[field].width;
    return text.size() > width ? text.left(width) : text;
}

// The dictionaries a pass reads, taken once: they are delivered and nobody writes them.
std::unordered_map<int, PostValues> ReadPosts(data::Session& session) {
    std::unordered_map<int, PostValues> posts;
    data::Cursor& rdol = session.cursor(QStringLiteral("rDol"));
    data::CursorState keep(rdol);
    rdol.clearRelations();
    rdol.clearFilter();
    const int fDol = rdol.field(QStringLiteral("cDol")), fName = rdol.field(QStringLiteral("Dol")),
              fStatus = rdol.field(QStringLiteral("Status")), fGrup = rdol.field(QStringLiteral("cGrupDol")),
              fPos = rdol.field(QStringLiteral("CodPosVse")), fFrmr = rdol.field(QStringLiteral("cDolFrmr"));
    // Field numbers are looked up once before the loop, so the walk reads by number and not by
    // name. The five speciality columns are cSpec1 to cSpec5, hence i + 1.
    int fSpec[5];
    for (int i = 0; i < 5; ++i) fSpec[i] = rdol.field(QStringLiteral("cSpec%1").arg(i + 1));
    for (rdol.goTop(); !rdol.eof(); rdol.skip()) {
        PostValues p;
        p.cDol = rdol.value(fDol).toInt();
        if (posts.count(p.cDol)) continue;  // the first row of a code, as a seek finds it
        p.Dol = rdol.text(fName);
        p.Status = rdol.value(fStatus).toInt();
        p.cGrupDol = rdol.value(fGrup).toInt();
        p.CodPosVse = rdol.value(fPos).toInt();
        p.cDolFrmr = rdol.value(fFrmr).toInt();
        long long* specs[] = {&p.cSpec1, &p.cSpec2, &p.cSpec3, &p.cSpec4, &p.cSpec5};
        for (int i = 0; i < 5; ++i) *specs[i] = rdol.number(fSpec[i]).toInt64();
        posts.emplace(p.cDol, std::move(p));
    }
    return posts;
}

// Department names by code. emplace does not overwrite, so when a code occurs twice the first
// row's name stays, the same rule as in ReadPosts.
std::unordered_map<int, QString> ReadDepartments(data::Session& session) {
    std::unordered_map<int, QString> names;
    data::Cursor& rotd = session.cursor(QStringLiteral("rOtd"));
    data::CursorState keep(rotd);
    rotd.clearRelations();
    rotd.clearFilter();
    const int fOtd = rotd.field(QStringLiteral("cOtd")), fName = rotd.field(QStringLiteral("Otd"));
    for (rotd.goTop(); !rotd.eof(); rotd.skip()) names.emplace(rotd.value(fOtd).toInt(), rotd.text(fName));
    return names;
}

// The lookups of one pass over the run's tables: which workers a personnel list holds is read
// once per list (a whole-table scan instead of a seek per row), the specialities and the
// staff-schedule rates once per code. The pass only reads, so nothing it asks changes meanwhile
// but by other workstations, whose writes a pass of a second need not follow.
class PassLookups : public lorvekrules::Lookups {
  public:
    // Both arguments are kept by reference and must outlive this object. The caches live as long
    // as the object, so a new one is needed for each pass that should see fresh tables.
    PassLookups(data::Session& session, const lorvekrules::Lookups& tables)
        : session_(session), tables_(tables) {}

    // The first question about a list scans it whole; later ones are set lookups. A list without
    // rows is cached as an empty set, so it is not scanned again.
    bool listHasRows(const QString& table, int cPrsnl) const override {
        auto it = workers_.find(table);
        if (it == workers_.end()) it = workers_.emplace(table, readWorkers(table)).first;
        return it->second.count(cPrsnl) > 0;
    }
    std::optional<core::Decimal> shtatRate(int cDol, int cOtd, int cVidOtd) const override {
        // Packs three codes into one number: post 12, department 34, kind 1 give 1200000 + 340 + 1
        // = 1200341. Keys stay distinct while cVidOtd is 0 to 9 and cOtd 0 to 9999; wider codes
        // would need a wider multiplier here.
        const long long key = 100000LL * cDol + 10LL * cOtd + cVidOtd;
        auto it = rates_.find(key);
        // An absent rate is stored as an empty optional, so a code without one is also asked of
        // the tables just once.
        if (it == rates_.end()) it = rates_.emplace(key, tables_.shtatRate(cDol, cOtd, cVidOtd)).first;
        return it->second;
    }
    // This and the next questions depend on a particular row or worker, not on a repeating code,
    // so they go to the tables uncached.
    std::optional<LorvekRow> storedRow(unsigned recno) const override { return tables_.storedRow(recno); }
    std::optional<LorvekRow> otherActiveMainRow(const LorvekRow& row, unsigned recno) const override {
        return tables_.otherActiveMainRow(row, recno);
    }
    bool hasOpenPostRecord(int cPrsnl) const override { return tables_.hasOpenPostRecord(cPrsnl); }
    bool hasOpenPostRecordFrom(int cPrsnl, QDate sDate, int cVidOkl) const override {
        return tables_.hasOpenPostRecordFrom(cPrsnl, sDate, cVidOkl);
    }
    bool hasAcademicDegree(int cPrsnl) const override { return tables_.hasAcademicDegree(cPrsnl); }
    std::optional<Spec> spec(long long cSpec) const override {
        auto it = specs_.find(cSpec);
        if (it == specs_.end()) it = specs_.emplace(cSpec, tables_.spec(cSpec)).first;
        return it->second;
    }

  private:
    // Every visible row of the list, past any filter a form left on it.
    std::unordered_set<int> readWorkers(const QString& table) const {
        std::unordered_set<int> held;
        data::Cursor* c = session_.find(table);
        // A table that is not open stops the pass with an error; treating it as an empty list
        // would report every worker as missing from it.
        if (!c) throw core::Error(QStringLiteral("Таблица %1 не открыта").arg(table));
        data::CursorState keep(*c);
        c->clearRelations();
        c->clearFilter();
        const int owner = c->field(QStringLiteral("cPrsnl"));
        for (c->goTop(); !c->eof(); c->skip()) held.insert(c->value(owner).toInt());
        return held;
    }

    data::Session& session_;
    const lorvekrules::Lookups& tables_;
    // Mutable because the Lookups methods are const yet fill these caches. Calls therefore write
    // to shared maps without a lock, so one object must not be used by several threads at once.
    mutable std::map<QString, std::unordered_set<int>> workers_;
    mutable std::unordered_map<long long, std::optional<core::Decimal>> rates_;
    mutable std::unordered_map<long long, std::optional<Spec>> specs_;
};

void Publish(const PassState& s) {
    using namespace regvar;
    const HeadCounts& c = s.counts;
    // The values must stand in the same order as kCounters, since they are paired by index. The
    // assertion below compares just the lengths: two swapped entries would compile and publish
    // under each other's names.
    const int values[] = {c.ItogoChislNas, c.KolDol,      c.KolAdmDol,   c.KolVrachDol, c.KolSredDol,
                          c.KolProvDol,    c.KolFarmDol,  c.KolPrchDol,  c.KolChel,     c.KolAdmChel,
                          c.KolVrachChel,  c.KolSredChel, c.KolProvChel, c.KolFarmChel, c.KolPrchChel};
    static_assert(std::size(values) == std::size(kCounters));
    for (std::size_t i = 0; i < std::size(values); ++i) kCounters[i]->set(values[i]);
    FioPred = s.FioPred;
    bDatePred = s.bDatePred;
    OsnVneshFlag = s.OsnVneshFlag;
    StatusPred = s.StatusPred;
    OkErrorUchebPred = s.OkErrorUchebPred;
    ProsrochUchebPred = s.ProsrochUchebPred;
    KolErrorUcheb = s.KolErrorUcheb;
    KolProsrochUcheb = s.KolProsrochUcheb;
    KolError = s.KolError;
    ErrorVigruz = s.ErrorVigruz;
}

}  // namespace

// KolDol grows for every active row, even when the status has no group, so it can be larger than
// the sum of the six post counters.
void ItogLorvek(HeadCounts& counts, const LorvekRow& row, int status) {
    if (row.NoLorvek) return;
    ++counts.KolDol;
    if (int* c = DolCounter(counts, status)) ++*c;
}

// Serves as half of the key, with bDate, by which BlockTestLrv recognises the same person.
// Trimming matters, since column padding would otherwise take part in the comparison; an empty
// Otch leaves a trailing space, the same for each row of that person.
QString FullName(const LorvekRow& r) {
    return r.Fam.trimmed() + u' ' + r.Im.trimmed() + u' ' + r.Otch.trimmed();
}

QString ClashText(const QString& fio) {
    return QStringLiteral("Работник: ") + fio + u'\r' +
           QStringLiteral(
               "имеет нестыковки по виду оклада (два основных, основной и внешний, два внешних) !!!");
}

// Appends one line to ErrorOut and counts it in KolError. A row marked NoLorvek is dropped unless
// OkErrorOtch is set. Texts are cut to their columns first, so a long name or message does not
// fail the append.
void AppErrorOut(data::Cursor& errorOut, PassState& state, int cLpu, const LorvekRow& row, const QString& Dol,
                 const QString& Otd, const QString& StrText, bool OkErrorOtch) {
    if (row.NoLorvek && !OkErrorOtch) return;
    ++state.KolError;
    // For kinds 2 to 4 the post is followed by the kind of pay in brackets; other kinds, the main
    // one included, print the bare post.
    const QString dol = row.cVidOkl >= 2 && row.cVidOkl <= 4
                            ? Dol.trimmed() + QStringLiteral(" (") + VidOkl(row.cVidOkl) + u')'
                            : Dol;
    const auto text = [&errorOut](const char* name, const QString& t) {
        return core::Value(Cut(errorOut, errorOut.field(QString::fromLatin1(name)), t));
    };
    data::Record r;
    r.set(QStringLiteral("cLpu"), core::Value(cLpu));
    r.set(QStringLiteral("Fam"), text("Fam", row.Fam));
    r.set(QStringLiteral("Im"), text("Im", row.Im));
    r.set(QStringLiteral("Otch"), text("Otch", row.Otch));
    r.set(QStringLiteral("Dol"), text("Dol", dol));
    r.set(QStringLiteral("Otd"), text("Otd", Otd));
    r.set(QStringLiteral("StrText"), text("StrText", StrText));
    r.set(QStringLiteral("cStatusLrv"), core::Value(row.cStatusLrv));
    errorOut.appendRecord(r);
}

// Takes one row after another and keeps the person's state in PassState between calls. It first
// looks for a clash with the person's earlier rows, then moves the head count, then remembers the
// person, and last runs the rules. The clash test must come before OsnVneshFlag is set, or the
// first main row would clash with itself.
void BlockTestLrv(PassState& s, data::Cursor& errorOut, const RuleInput& in, const QString& Otd,
                  bool OkShowErrorMes, bool OkRegimRegion, const RowCheck& check) {
    const LorvekRow& r = in.row;
    const QString fio = FullName(r);
    if (fio == s.FioPred && r.bDate == s.bDatePred) {
        // Each further active main or external row gives its own line: three such rows of one
        // person give two clash lines.
        if (!r.NoLorvek && OsnVnesh(r) && s.OsnVneshFlag) {
            s.ErrorVigruz = true;
            AppErrorOut(errorOut, s, in.ctx.cLpu, r, in.post.Dol, Otd, ClashText(s.FioPred), false);
        }
    } else {
        // A new person begins, so everything remembered about the previous one is dropped;
        // StatusPred 0 again means not yet counted.
        s.OsnVneshFlag = false;
        s.OkErrorUchebPred = false;
        s.ProsrochUchebPred = false;
        s.StatusPred = 0;
    }

    // A person is counted once: under the group of the first active row, moved to the group of
    // each later active main or external row.
    if (!r.NoLorvek) {
        if (OsnVnesh(r)) s.OsnVneshFlag = true;
        if (OsnVnesh(r) || s.StatusPred == 0) {
            HeadCounts& c = s.counts;
            // Taking out before putting in keeps the person in one group. A part-time row with
            // status 3 sets KolSredChel to 1; a following main row with status 2 returns it to 0
            // and sets KolVrachChel to 1, and KolChel stays 1.
            if (int* before = ChelCounter(c, s.StatusPred)) --*before;
            s.StatusPred = in.post.Status;
            if (int* now = ChelCounter(c, s.StatusPred)) ++*now;
            c.KolChel =
                c.KolAdmChel + c.KolVrachChel + c.KolSredChel + c.KolProvChel + c.KolFarmChel + c.KolPrchChel;
        }
    }
    // Remembered for inactive rows too and before the early return below, so the next row is
    // compared with this one even when the rules are not run.
    s.FioPred = fio;
    s.bDatePred = r.bDate;
    if (OkRegimRegion) return;

    const RegisterVerdict v = check ? check(in) : lorvekrules::BlockTestVerdict(in);
    if (OkShowErrorMes) lorvekrules::ReplayVerdict(v);  // a pass shows only the clarification requests
    // Counts persons, not rows: the flag stays set until the person changes, so three failing rows
    // of one person add 1 to KolErrorUcheb. The block for ProsrochUcheb works the same way.
    if (v.OkErrorUcheb() && !r.NoLorvek) {
        if (!s.OkErrorUchebPred) ++s.KolErrorUcheb;
        s.OkErrorUchebPred = true;
    }
    if (v.ProsrochUcheb() && !r.NoLorvek) {
        if (!s.ProsrochUchebPred) ++s.KolProsrochUcheb;
        s.ProsrochUchebPred = true;
    }
    // Once set, this stays set for the rest of the pass. Unlike the two counts above, it is also
    // raised by an inactive row.
    if (v.ErrorVigruz()) s.ErrorVigruz = true;
    const QString error = v.StrError();
    const QString dop = v.StrDopError();
    if (!error.isEmpty() || !dop.isEmpty())
        AppErrorOut(errorOut, s, in.ctx.cLpu, r, in.post.Dol, Otd, error.isEmpty() ? dop : error + u' ' + dop,
                    v.OkErrorOtch());
}

// Expects Lorvek and rDol in the session, and rOtd when o.departments is set. The returned cursor
// holds the lines found; an exception on the way leaves the final Publish undone, so the totals
// gathered so far are not published.
data::Cursor& LorvekPass(data::Session& session, const lorvekrules::Lookups& lookups,
                         const lorvekrules::Context& ctx, const PassOptions& o) {
    // 1. The pass state, the switch, the check cursor and the counters.
    PassState state;
    regvar::OkTestPensInn = false;
    Publish(state);
    data::Cursor& errorOut = UseTempPrg(session, QStringLiteral("ErrorOut"));
    ItogLorvekVar();

    const std::unordered_map<int, PostValues> posts = ReadPosts(session);
    std::unordered_map<int, QString> departments;
    if (o.departments) departments = ReadDepartments(session);
    // Stand for a code absent from its dictionary: the row is still counted and checked, with an
    // empty post or department. They are declared outside the loop because the rows refer to them
    // without copying.
    const PostValues noPost;
    const QString noOtd;

    // Works on a copy, since recno changes with each row and the caller's context is const. The
    // pass settings are forced here, whatever the caller put in them.
    lorvekrules::Context rowCtx = ctx;
    rowCtx.interactive = false;
    rowCtx.mode = lorvekrules::Mode::Pass;
    rowCtx.OkTestPensInn = false;

    // 2. Every row of the register in its order Fio.
    {
        // The inner block ends the cursor guard's life before Lorvek is selected below, so the
        // caller gets back its own order, filter and relations.
        data::Cursor& lorvek = session.cursor(kLorvek);
        data::CursorState keep(lorvek);
        lorvek.clearRelations();
        lorvek.clearFilter();
        lorvek.setOrder(QStringLiteral("Fio"));
        const LorvekFields fields(lorvek);
        // 3. Each row: its values, its post's, the counts and the check.
        for (lorvek.goTop(); !lorvek.eof(); lorvek.skip()) {
            const LorvekRow row = ReadLorvekRow(lorvek, fields);
            const auto p = posts.find(row.cDol);
            const PostValues& post = p == posts.end() ? noPost : p->second;
            // A row refused here leaves no trace: it is not counted, not checked and does not
            // become the previous person for the next row.
            if (o.condition && !o.condition(row, post)) continue;
            const QString* otd = &noOtd;
            if (o.departments) {
                const auto d = departments.find(row.cOtd);
                if (d != departments.end()) otd = &d->second;
            }
            ItogLorvek(state.counts, row, post.Status);
            rowCtx.recno = lorvek.recno();
            BlockTestLrv(state, errorOut, {row, post, rowCtx, lookups}, *otd, true, false, o.check);
            // Called after the row has been counted and checked, so the state already includes it.
            if (o.onRow) o.onRow({row, post, *otd});
        }
    }
    session.select(kLorvek);

    // 4. What the report reads.
    Publish(state);
    return errorOut;
}

// Takes a snapshot of the run's settings, so the pass works with the values of this moment.
lorvekrules::Context PassContext() {
    lorvekrules::Context ctx;
    ctx.DateOtch = shell::var::DateOtch;
    ctx.today = core::today();
    ctx.cLpu = shell::var::cLpu.get();
    ctx.cTypeUcher = shell::var::cTypeUcher.get();
    ctx.interactive = false;
    ctx.mode = lorvekrules::Mode::Pass;
    ctx.OkTestPensInn = false;
    ctx.makerSite = shell::OkLrvLpuDir();
    // The region's lists are read once for a pass: every row asks, and the lists do not change
    // while it runs.
    const int cLpu = ctx.cLpu;
    // Held by shared pointer because LorvekPass copies the context: the copied callback then uses
    // the same map, not a copy of it.
    auto known = std::make_shared<std::map<std::pair<QString, QDate>, bool>>();
    // Captures the number by value and not ctx, which is a local and ends with this function. The
    // answer is kept per list and month, a negative one as well, so each pair is asked of
    // LpuInList once.
    ctx.inList = [cLpu, known](const QString& list, QDate month) {
        const auto key = std::make_pair(list, month);
        const auto it = known->find(key);
        if (it != known->end()) return it->second;
        const bool in = LpuInList(list, cLpu, month);
        known->emplace(key, in);
        return in;
    };
    return ctx;
}

data::Cursor& LorvekPass(const PassOptions& options) {
    // Must be declared before lookups, which keeps a reference to it; both then last until the
    // pass returns.
    const lorvekrules::TableLookups tables(shell::Sess());
    const PassLookups lookups(shell::Sess(), tables);
    return LorvekPass(shell::Sess(), lookups, PassContext(), options);
}

}  // namespace lorvekbatch
