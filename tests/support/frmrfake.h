#pragma once
// A recording fake of the federal-exchange slots (shell/frmrhooks.h) for the folders below the
// queue. It records every call in order; `onCall` lets a test look at the tables at the moment of
// the call (whether a row was already written), and `failKinds` makes FrmrXml throw for the kinds
// named, as a queue that cannot take the request does.
#include <QSet>
#include <QString>
#include <functional>
#include <vector>

#include "platform/data/variables.h"
#include "shell/frmrhooks.h"

namespace testsupport {

struct FrmrCall {
    QString slot;  // "FrmrXml", "OtzivZaprosLichDelo", "DelZaprosShttLrv", "ZaprosZagruzDataFrmr", ...
    QString kind;  // the request or load kind; the number as text for the withdrawal slots
    bool hasValues = false;
    data::Record values;
    QString note;  // what onCall returned
};

class RecordingFrmr {
  public:
    // Fills every slot but those named in `empty`.
    explicit RecordingFrmr(QSet<QString> empty = {}) : scope_(make(std::move(empty))) {}

    std::vector<FrmrCall> calls;
    QSet<QString> failKinds;
    std::function<QString(const FrmrCall&)> onCall;
    std::function<void(const QString& kind)> onLoad;  // what the per-worker load does

    QStringList kinds(const QString& slot = QStringLiteral("FrmrXml")) const {
        QStringList r;
        for (const auto& c : calls)
            if (c.slot == slot) r << c.kind;
        return r;
    }

  private:
    void record(FrmrCall c) {
        if (onCall) c.note = onCall(c);
        calls.push_back(std::move(c));
    }
    shell::FrmrHooks make(QSet<QString> empty) {
        shell::FrmrHooks h;
        if (!empty.contains(QStringLiteral("FrmrXml")))
            h.frmrXml = [this](const QString& kind, const data::Record* values) {
                if (failKinds.contains(kind)) throw shell::FrmrNotQueued(QStringLiteral("fake: ") + kind);
                FrmrCall c{QStringLiteral("FrmrXml"),
                           kind,
                           values != nullptr,
                           values ? *values : data::Record{},
                           {}};
                record(std::move(c));
            };
        // The save's own queueing is recorded as queueing.
        if (!empty.contains(QStringLiteral("FrmrXml"))) h.frmrXmlOnce = h.frmrXml;
        if (!empty.contains(QStringLiteral("OtzivZaprosLichDelo")))
            h.otzivZaprosLichDelo = [this](long long n) {
                record({QStringLiteral("OtzivZaprosLichDelo"), QString::number(n), false, {}, {}});
            };
        if (!empty.contains(QStringLiteral("DelZaprosShttLrv")))
            h.delZaprosShttLrv = [this](int n) {
                record({QStringLiteral("DelZaprosShttLrv"), QString::number(n), false, {}, {}});
            };
        if (!empty.contains(QStringLiteral("ZaprosZagruzDataFrmr")))
            h.zaprosZagruzDataFrmr = [this](const QString& kind) {
                record({QStringLiteral("ZaprosZagruzDataFrmr"), kind, false, {}, {}});
                if (onLoad) onLoad(kind);
            };
        if (!empty.contains(QStringLiteral("OtpravOsnDataProfObrFrmr")))
            h.otpravOsnDataProfObrFrmr = [this] {
                record({QStringLiteral("OtpravOsnDataProfObrFrmr"), {}, false, {}, {}});
            };
        // Taking back what was queued: the calls stay recorded, the taking back is recorded too.
        h.queuedCount = [this] { return static_cast<long long>(kinds().size()); };
        h.unqueueSince = [this](long long mark) {
            if (mark < kinds().size())
                record({QStringLiteral("UnqueueSince"), QString::number(mark), false, {}, {}});
        };
        if (!empty.contains(QStringLiteral("PrsnlSpis")))
            h.prsnlSpis = [this] { record({QStringLiteral("PrsnlSpis"), {}, false, {}, {}}); };
        return h;
    }
    shell::ScopedFrmrHooks scope_;
};

}  // namespace testsupport
