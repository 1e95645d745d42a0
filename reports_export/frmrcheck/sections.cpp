/*
 * Reads the section tables, dictionaries and register into memory in one pass each, so that the
 * checks can look rows up without moving a shared cursor. Walk drives every pass: it resets the
 * table's view, hands over row after row and lets a guard put the view back. ReadByWorker adds
 * grouping by cPrsnl and takes a two-stage reader, which first resolves the fields and then reads
 * rows; TypedRows builds that reader from a column map. The remaining readers give Walk a small
 * callback that fills a set, a map or a list.
 */
#include "reports_export/frmrcheck/sections.h"

#include "platform/data/guards.h"
#include "platform/data/session.h"

namespace frmrcheck {
namespace {

// Walks a shared table in the order `tag` (empty: as it stands), without its filter and relations,
// and gives everything back afterwards.
template <class F>
void Walk(data::Session& s, const QString& table, const QString& tag, F&& each) {
    // The guard must be made before the view is changed, since it can only give back what it saw.
    // Being a local object, it also restores the cursor when the callback throws.
    data::Cursor& c = s.cursor(table);
    data::CursorState keep(c);
    c.clearRelations();
    c.clearFilter();
    if (!tag.isEmpty()) c.setOrder(tag);
    for (c.goTop(); !c.eof(); c.skip()) each(c);
}

// A worker gets a key when the first row with that cPrsnl is met, so a worker without rows is
// absent from the map. RowsOf covers that case with an empty list.
template <class Row, class Read>
ByWorker<Row> ReadByWorker(data::Session& s, const QString& table, Read&& read) {
    ByWorker<Row> out;
    const data::Cursor& c = s.cursor(table);
    const int fPrsnl = c.field(QStringLiteral("cPrsnl"));
    auto rowOf = read(c);  // resolves the fields once, returns the row reader
    Walk(s, table, QStringLiteral("cPrsnl"),
         [&](const data::Cursor& cur) { out[cur.value(fPrsnl).toInt()].push_back(rowOf(cur)); });
    return out;
}

// The reader of a section's typed rows, its field indexes resolved once.
template <class Row>
auto TypedRows(const data::RowColumns<Row>& map) {
    // The map is captured by reference and must outlive the reader. Even a temporary passed by the
    // callers lasts until their return expression ends, which spans the entire walk.
    return [&map](const data::Cursor& c) {
        return [&map, fields = map.fields(c)](const data::Cursor& r) { return map.read(r, fields); };
    };
}

// The number goes through 64 bits and is then narrowed, so the field must hold a value that fits
// an int.
int Int(const data::Cursor& c, int f) {
    return static_cast<int>(c.number(f).toInt64());
}

}  // namespace

ByWorker<ProfObrRow> ReadFrmrProfObr(data::Session& s) {
    return ReadByWorker<ProfObrRow>(s, QStringLiteral("FrmrProfObr"), TypedRows(pf::ProfObrColumns()));
}

ByWorker<PosleVuzRow> ReadFrmrPosleVuz(data::Session& s) {
    return ReadByWorker<PosleVuzRow>(s, QStringLiteral("FrmrPosleVuz"), TypedRows(pf::PosleVuzColumns()));
}

ByWorker<DopProfObrRow> ReadFrmrDopProfObr(data::Session& s) {
    return ReadByWorker<DopProfObrRow>(s, QStringLiteral("FrmrDopProfObr"),
                                       TypedRows(pf::DopProfObrColumns()));
}

ByWorker<SertifRow> ReadFrmrSertif(data::Session& s) {
    return ReadByWorker<SertifRow>(s, QStringLiteral("FrmrSertif"), TypedRows(pf::SertifColumns()));
}

ByWorker<AkkredRow> ReadFrmrAkkred(data::Session& s) {
    return ReadByWorker<AkkredRow>(s, QStringLiteral("FrmrAkkred"), TypedRows(pf::AkkredColumns()));
}

ByWorker<KategRow> ReadFrmrKateg(data::Session& s) {
    return ReadByWorker<KategRow>(s, QStringLiteral("FrmrKateg"), TypedRows(pf::KategColumns()));
}

ByWorker<ObshObrazRow> ReadFrmrObshObraz(data::Session& s) {
    return ReadByWorker<ObshObrazRow>(s, QStringLiteral("FrmrObshObraz"), TypedRows(pf::ObshObrazColumns()));
}

ByWorker<AdresRow> ReadFrmrAdres(data::Session& s) {
    return ReadByWorker<AdresRow>(s, QStringLiteral("FrmrAdres"), TypedRows(pf::AdresColumns()));
}

ByWorker<lichdelo::LichDeloRow> ReadFrmrLichDelo(data::Session& s) {
    return ReadByWorker<lichdelo::LichDeloRow>(s, QStringLiteral("FrmrLichDelo"), [](const data::Cursor& c) {
        return [f = lichdelo::LichDeloColumns().fields(c)](const data::Cursor& r) {
            return lichdelo::ReadLichDeloRow(r, f);
        };
    });
}

std::unordered_set<long long> ReadOpenNeIspol(data::Session& s) {
    std::unordered_set<long long> open;
    const data::Cursor& c = s.cursor(QStringLiteral("FrmrNeIspol"));
    const auto fields = lichdelo::NeIspolColumns().fields(c);
    Walk(s, QStringLiteral("FrmrNeIspol"), QStringLiteral("cLichDelo"), [&](const data::Cursor& r) {
        const lichdelo::NeIspolRow n = lichdelo::NeIspolColumns().read(r, fields);
        // One period without an end is enough, whatever other periods the record has, and several
        // open ones still give a single entry.
        if (n.eDateNeis.isNull()) open.insert(n.cLichDelo);
    });
    return open;
}

std::unordered_map<int, VuzSuzRow> ReadFrmrVuzSuz(data::Session& s) {
    std::unordered_map<int, VuzSuzRow> out;
    const data::Cursor& c = s.cursor(QStringLiteral("FrmrVuzSuz"));
    const int fCod = c.field(QStringLiteral("cVuzSuz")), fS = c.field(QStringLiteral("sDateVzSz")),
              fE = c.field(QStringLiteral("eDateVzSz"));
    Walk(s, QStringLiteral("FrmrVuzSuz"), QStringLiteral("cVuzSuz"), [&](const data::Cursor& r) {
        // emplace leaves an existing key alone: of two rows with code 7 the dates of the first
        // stay.
        out.emplace(Int(r, fCod), VuzSuzRow{r.date(fS), r.date(fE)});
    });
    return out;
}

std::unordered_map<int, QString> ReadFrmrDol(data::Session& s) {
    std::unordered_map<int, QString> out;
    const data::Cursor& c = s.cursor(QStringLiteral("FrmrDol"));
    const int fCod = c.field(QStringLiteral("cDolFrmr")), fName = c.field(QStringLiteral("DolFrmr"));
    // A repeated code keeps the name met first.
    Walk(s, QStringLiteral("FrmrDol"), QStringLiteral("cDolFrmr"),
         [&](const data::Cursor& r) { out.emplace(Int(r, fCod), r.text(fName)); });
    return out;
}

std::unordered_set<QString> ReadFrmrOtd(data::Session& s) {
    std::unordered_set<QString> out;
    const data::Cursor& c = s.cursor(QStringLiteral("FrmrOtd"));
    const int fOid = c.field(QStringLiteral("OtdOid"));
    // The result is a set, so no order is asked for. A look-up must trim its identifier too, or it
    // will miss.
    Walk(s, QStringLiteral("FrmrOtd"), QString(),
         [&](const data::Cursor& r) { out.insert(r.text(fOid).trimmed()); });
    return out;
}

std::unordered_map<int, PostRow> ReadRDol(data::Session& s) {
    std::unordered_map<int, PostRow> out;
    const data::Cursor& c = s.cursor(QStringLiteral("rDol"));
    const int fDol = c.field(QStringLiteral("cDol")), fStatus = c.field(QStringLiteral("Status")),
              fFrmr = c.field(QStringLiteral("cDolFrmr")), fName = c.field(QStringLiteral("Dol"));
    Walk(s, QStringLiteral("rDol"), QStringLiteral("cDol"), [&](const data::Cursor& r) {
        out.emplace(Int(r, fDol), PostRow{Int(r, fStatus), Int(r, fFrmr), r.text(fName)});
    });
    return out;
}

std::vector<LorvekRow> ReadLorvekByFio(data::Session& s) {
    std::vector<LorvekRow> out;
    const data::Cursor& c = s.cursor(QStringLiteral("Lorvek"));
    const LorvekFields fields(c);
    // Rows marked NoLorvek are included; callers that don't want them must test for it.
    Walk(s, QStringLiteral("Lorvek"), QStringLiteral("Fio"),
         [&](const data::Cursor& r) { out.push_back(ReadLorvekRow(r, fields)); });
    return out;
}

// The first call reads the whole rDol table through posts(). The empty post is static, so the
// returned reference stays valid after the call; its Status and cDolFrmr are 0.
const PostRow& FrmrData::post(int cDol) {
    static const PostRow kNone;
    const auto& p = posts();
    const auto it = p.find(cDol);
    return it == p.end() ? kNone : it->second;
}

}  // namespace frmrcheck
