#pragma once
// What the personal-file checks read of the section tables, the federal dictionaries and the
// register, each table through one small reader: the fields are resolved once, the rows read with
// the cursor's typed getters. A reader takes the whole table in one walk under a cursor-state
// guard (order, filter, relations and record given back), grouped by worker in the order of the
// table's tag cPrsnl, which is the order in which a keyed walk of one worker meets them.
#include <QDate>
#include <QString>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "personal_file/adres/adresrow.h"
#include "personal_file/akkred/akkredrow.h"
#include "personal_file/dopprofobr/dopprofobrrow.h"
#include "personal_file/kateg/kategrow.h"
#include "personal_file/lichdelo/lichdelorow.h"
#include "personal_file/obshobraz/obshobrazrow.h"
#include "personal_file/poslevuz/poslevuzrow.h"
#include "personal_file/profobr/profobrrow.h"
#include "personal_file/sertif/sertifrow.h"
#include "register/lorvekrow.h"

namespace data {
class Session;
}

namespace frmrcheck {

// The sections' rows, as the personal file reads them.
using ProfObrRow = pf::ProfObrRow;
using PosleVuzRow = pf::PosleVuzRow;
using DopProfObrRow = pf::DopProfObrRow;
using SertifRow = pf::SertifRow;
using AkkredRow = pf::AkkredRow;
using KategRow = pf::KategRow;
using ObshObrazRow = pf::ObshObrazRow;
using AdresRow = pf::AdresRow;
struct VuzSuzRow {
    QDate sDateVzSz;
    QDate eDateVzSz;
};
// A local post as the checks need it.
struct PostRow {
    int Status = 0;    // the post's group
    int cDolFrmr = 0;  // its federal post
    QString Dol;       // its name
};

template <class Row>
using ByWorker = std::unordered_map<int, std::vector<Row>>;

ByWorker<ProfObrRow> ReadFrmrProfObr(data::Session& s);
ByWorker<PosleVuzRow> ReadFrmrPosleVuz(data::Session& s);
ByWorker<DopProfObrRow> ReadFrmrDopProfObr(data::Session& s);
ByWorker<SertifRow> ReadFrmrSertif(data::Session& s);
ByWorker<AkkredRow> ReadFrmrAkkred(data::Session& s);
ByWorker<KategRow> ReadFrmrKateg(data::Session& s);
ByWorker<ObshObrazRow> ReadFrmrObshObraz(data::Session& s);
ByWorker<AdresRow> ReadFrmrAdres(data::Session& s);
ByWorker<lichdelo::LichDeloRow> ReadFrmrLichDelo(data::Session& s);
// The post records that have a period of non-performance without an end. FrmrNeIspol is walked in
// its order cLichDelo and given back its own order afterwards.
std::unordered_set<long long> ReadOpenNeIspol(data::Session& s);
// Institutions by code (the first row of a code, as a seek finds it).
std::unordered_map<int, VuzSuzRow> ReadFrmrVuzSuz(data::Session& s);
// Federal posts: code -> name.
std::unordered_map<int, QString> ReadFrmrDol(data::Session& s);
// Department identifiers of the federal register of organisations, trimmed.
std::unordered_set<QString> ReadFrmrOtd(data::Session& s);
// Local posts by code (the first row of a code).
std::unordered_map<int, PostRow> ReadRDol(data::Session& s);
// Every row of Lorvek in its order Fio, whatever filter or order the shared cursor has.
std::vector<LorvekRow> ReadLorvekByFio(data::Session& s);

// What one run of the checks reads, each table taken on first use and kept for the run: the
// summary's nine checks read each table once between them.
class FrmrData {
  public:
    FrmrData(data::Session& session, const QDate& dateOtch) : DateOtch(dateOtch), s_(session) {}
    FrmrData(const FrmrData&) = delete;
    FrmrData& operator=(const FrmrData&) = delete;

    data::Session& session() const { return s_; }
    const QDate DateOtch;

    const std::vector<LorvekRow>& lorvek() { return get(lorvek_, ReadLorvekByFio); }
    const std::unordered_map<int, PostRow>& posts() { return get(posts_, ReadRDol); }
    // The post of a register row; an empty one for a code rDol lacks.
    const PostRow& post(int cDol);

    const ByWorker<ProfObrRow>& profObr() { return get(profObr_, ReadFrmrProfObr); }
    const ByWorker<PosleVuzRow>& posleVuz() { return get(posleVuz_, ReadFrmrPosleVuz); }
    const ByWorker<DopProfObrRow>& dopProfObr() { return get(dopProfObr_, ReadFrmrDopProfObr); }
    const ByWorker<SertifRow>& sertif() { return get(sertif_, ReadFrmrSertif); }
    const ByWorker<AkkredRow>& akkred() { return get(akkred_, ReadFrmrAkkred); }
    const ByWorker<KategRow>& kateg() { return get(kateg_, ReadFrmrKateg); }
    const ByWorker<ObshObrazRow>& obshObraz() { return get(obshObraz_, ReadFrmrObshObraz); }
    const ByWorker<AdresRow>& adres() { return get(adres_, ReadFrmrAdres); }
    const ByWorker<lichdelo::LichDeloRow>& lichDelo() { return get(lichDelo_, ReadFrmrLichDelo); }
    const std::unordered_set<long long>& openNeIspol() { return get(openNeIspol_, ReadOpenNeIspol); }
    const std::unordered_map<int, VuzSuzRow>& vuzSuz() { return get(vuzSuz_, ReadFrmrVuzSuz); }
    const std::unordered_map<int, QString>& frmrDol() { return get(frmrDol_, ReadFrmrDol); }
    const std::unordered_set<QString>& frmrOtd() { return get(frmrOtd_, ReadFrmrOtd); }

  private:
    template <class T>
    const T& get(std::optional<T>& slot, T (*read)(data::Session&)) {
        if (!slot) slot.emplace(read(s_));
        return *slot;
    }
    data::Session& s_;
    std::optional<std::vector<LorvekRow>> lorvek_;
    std::optional<std::unordered_map<int, PostRow>> posts_;
    std::optional<ByWorker<ProfObrRow>> profObr_;
    std::optional<ByWorker<PosleVuzRow>> posleVuz_;
    std::optional<ByWorker<DopProfObrRow>> dopProfObr_;
    std::optional<ByWorker<SertifRow>> sertif_;
    std::optional<ByWorker<AkkredRow>> akkred_;
    std::optional<ByWorker<KategRow>> kateg_;
    std::optional<ByWorker<ObshObrazRow>> obshObraz_;
    std::optional<ByWorker<AdresRow>> adres_;
    std::optional<ByWorker<lichdelo::LichDeloRow>> lichDelo_;
    std::optional<std::unordered_set<long long>> openNeIspol_;
    std::optional<std::unordered_map<int, VuzSuzRow>> vuzSuz_;
    std::optional<std::unordered_map<int, QString>> frmrDol_;
    std::optional<std::unordered_set<QString>> frmrOtd_;
};

// The rows of one worker in a table grouped by worker (none: an empty list).
template <class Row>
const std::vector<Row>& RowsOf(const ByWorker<Row>& table, int cPrsnl) {
    static const std::vector<Row> kNone;
    const auto it = table.find(cPrsnl);
    return it == table.end() ? kNone : it->second;
}

}  // namespace frmrcheck
