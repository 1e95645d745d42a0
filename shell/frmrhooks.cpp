/*
 * Passes the calls of the lower folders on to function slots held in one set per process. Each
 * call looks its slot up anew, so a replaced set takes effect at once. An empty slot ends in an
 * exception, except in FrmrXmlOnce, which falls back to FrmrXml, and in FrmrUndo, which does
 * nothing.
 */
#include "shell/frmrhooks.h"

#include "platform/data/variables.h"

namespace shell {

FrmrHooks& frmrHooks() {
    // Built on the first call, so the slots can be filled in any order at start-up.
    static FrmrHooks hooks;
    return hooks;
}

// The old set is copied before the body replaces it. Nested objects must end in reverse order, or
// an outdated set is put back.
ScopedFrmrHooks::ScopedFrmrHooks(FrmrHooks hooks) : previous_(frmrHooks()) {
    frmrHooks() = std::move(hooks);
}

ScopedFrmrHooks::~ScopedFrmrHooks() {
    frmrHooks() = std::move(previous_);
}

namespace {
[[noreturn]] void missing(const char* slot) {
    throw FrmrHookMissing(
        QStringLiteral("Обмен с ФРМР в этой сборке недоступен (%1).").arg(QLatin1String(slot)));
}
}  // namespace

void FrmrXml(const QString& kind) {
    const auto& h = frmrHooks().frmrXml;
    if (!h) throw FrmrNotQueued(QStringLiteral("Очередь запросов на ФРМР недоступна (%1).").arg(kind));
    h(kind, nullptr);
}

void FrmrXml(const QString& kind, const data::Record& values) {
    const auto& h = frmrHooks().frmrXml;
    if (!h) throw FrmrNotQueued(QStringLiteral("Очередь запросов на ФРМР недоступна (%1).").arg(kind));
    h(kind, &values);
}

void FrmrXmlOnce(const QString& kind, const data::Record& values) {
    const auto& once = frmrHooks().frmrXmlOnce;
    if (!once) return FrmrXml(kind, values);
    once(kind, &values);
}

FrmrUndo::FrmrUndo() {
    const auto& h = frmrHooks().queuedCount;
    // Fill queuedCount and unqueueSince together: without the count the mark is 0, which stands
    // before every request of the process.
    mark_ = h ? h() : 0;
}

void FrmrUndo::undo() noexcept {
    const auto& h = frmrHooks().unqueueSince;
    if (!h) return;
    try {
        h(mark_);
    } catch (...) {
    }
}

void OtzivZaprosLichDelo(long long cLichDelo) {
    const auto& h = frmrHooks().otzivZaprosLichDelo;
    if (!h) missing("OtzivZaprosLichDelo");
    h(cLichDelo);
}

void DelZaprosShttLrv(int cShttLrv) {
    const auto& h = frmrHooks().delZaprosShttLrv;
    if (!h) missing("DelZaprosShttLrv");
    h(cShttLrv);
}

void ZaprosZagruzDataFrmr(const QString& kind) {
    const auto& h = frmrHooks().zaprosZagruzDataFrmr;
    if (!h) missing("ZaprosZagruzDataFrmr");
    h(kind);
}

void OtpravOsnDataProfObrFrmr() {
    const auto& h = frmrHooks().otpravOsnDataProfObrFrmr;
    if (!h) missing("OtpravOsnDataProfObrFrmr");
    h();
}

void PrsnlSpis() {
    const auto& h = frmrHooks().prsnlSpis;
    if (!h) missing("PrsnlSpis");
    h();
}

}  // namespace shell
