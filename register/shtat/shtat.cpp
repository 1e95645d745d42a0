#include "register/shtat/shtat.h"

#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/dbf/error.h"
#include "platform/forms/dialogs.h"
#include "register/shtat/shtatvars.h"
#include "register/variables.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/sharedtables.h"

namespace shtat {

namespace {

const QString kModule = QStringLiteral("register");

int intField(const data::Cursor& c, const char* name) {
    return c.value(QString::fromLatin1(name)).toInt();
}

// The trimmed name of a dictionary's row of this code, empty when there is none; the
// dictionary's order, filter and record are left as they were.
QString dictionaryName(const char* alias, const char* codeTag, const char* nameField, int code) {
    if (code == 0) return {};
    data::Cursor& c = shell::Sess().cursor(QString::fromLatin1(alias));
    data::CursorState keep(c);
    c.clearFilter();
    c.setOrder(QString::fromLatin1(codeTag));
    if (!c.seek(core::Value(code))) return {};
    return c.value(QString::fromLatin1(nameField)).text().trimmed();
}

// Releases the operation lock however the write ends.
class OperLock {
  public:
    bool take() { return held_ = shell::LockOper(1); }
    void release() {
        if (!held_) return;
        held_ = false;
        shell::LockOper(2);
    }
    ~OperLock() {
        try {
            release();
        } catch (...) {
        }
    }

  private:
    bool held_ = false;
};

bool writeShtat(data::Cursor& shtat, ShtatEditState& state, const ShtatValues& v, OperLock& lock);

}  // namespace

void DeclareShtatVariables(data::Variables& v) {
    using namespace shtatvar;
    cOtd.declare(v, 0, kModule);
    cVidOtd.declare(v, 0, kModule);
    CodPosVse.declare(v, 0, kModule);
    StavShtat.declare(v, core::Decimal(), kModule);
    Komment.declare(v, QString(), kModule);
}

ShtatValues ReadShtatValues(const data::Cursor& shtat) {
    ShtatValues v;
    if (shtat.eof()) return v;
    v.cDol = intField(shtat, "cDol");
    v.cOtd = intField(shtat, "cOtd");
    v.cVidOtd = intField(shtat, "cVidOtd");
    v.CodPosVse = intField(shtat, "CodPosVse");
    v.StavShtat = shtat.value(QStringLiteral("StavShtat")).num();
    v.Komment = shtat.value(QStringLiteral("Komment")).text();
    return v;
}

ShtatValues ShtatValuesFromVars() {
    ShtatValues v;
    v.cDol = regvar::cDol.get();
    v.cOtd = shtatvar::cOtd.get();
    v.cVidOtd = shtatvar::cVidOtd.get();
    v.CodPosVse = shtatvar::CodPosVse.get();
    v.StavShtat = shtatvar::StavShtat.get();
    v.Komment = shtatvar::Komment.get();
    return v;
}

void ShtatValuesToVars(const ShtatValues& v) {
    regvar::cDol.set(v.cDol);
    shtatvar::cOtd.set(v.cOtd);
    shtatvar::cVidOtd.set(v.cVidOtd);
    shtatvar::CodPosVse.set(v.CodPosVse);
    shtatvar::StavShtat.set(v.StavShtat);
    shtatvar::Komment.set(v.Komment);
}

data::Record ShtatRecord(const ShtatValues& v) {
    data::Record r;
    r.set(QStringLiteral("cDol"), core::Value(v.cDol));
    r.set(QStringLiteral("cOtd"), core::Value(v.cOtd));
    r.set(QStringLiteral("cVidOtd"), core::Value(v.cVidOtd));
    r.set(QStringLiteral("StavShtat"), core::Value(v.StavShtat));
    r.set(QStringLiteral("Komment"), core::Value(v.Komment));
    r.set(QStringLiteral("CodPosVse"), core::Value(v.CodPosVse));
    return r;
}

QString TestShtat(const ShtatValues& v) {
    QString msg;
    if (v.cDol == 0) msg = QStringLiteral("Не указана должность.");
    if (v.cOtd == 0) msg = QStringLiteral("Не указано отделение.");
    if (v.cVidOtd == 0) msg = QStringLiteral("Условия медицинской помощи не указаны.");
    if (v.StavShtat == core::Decimal(0)) msg = QStringLiteral("Не указано число ставок.");
    return msg;
}

core::Decimal OtdDolKey(int cDol, int cOtd, int cVidOtd) {
    return core::Decimal(100000) * core::Decimal(cDol) + core::Decimal(10) * core::Decimal(cOtd) +
           core::Decimal(cVidOtd);
}

core::Decimal StavShtatSum(data::Cursor& shtat, int cDol, int cOtd, int cVidOtd) {
    data::CursorState keep(shtat);
    shtat.clearFilter();
    shtat.setOrder(QStringLiteral("OtdDol"));
    const core::Value key(OtdDolKey(cDol, cOtd, cVidOtd));
    core::Decimal sum;
    const int stav = shtat.field(QStringLiteral("StavShtat"));
    for (shtat.seek(key); !shtat.eof() && shtat.currentKey() == key; shtat.skip())
        sum = sum + shtat.number(stav);
    return sum;
}

ShtatEditState PrepareEditShtat(const QString& tipKnopki) {
    ShtatEditState state;
    regvar::TipKnopki.set(tipKnopki);
    if (tipKnopki == QStringLiteral("APPEND")) {
        ShtatValuesToVars(ShtatValues{});
        shtatvar::Dol.set(QString());
        shtatvar::Otd.set(QString());
        // A list opened for one department adds rows of that department; the post filter
        // does not pre-fill the post.
        if (regvar::cOtdFilter.get() > 0) {
            shtatvar::cOtd.set(regvar::cOtdFilter.get());
            shtatvar::Otd.set(regvar::OtdFilter.get());
        }
        return state;
    }
    const data::Cursor& shtat = shell::Sess().cursor(QStringLiteral("Shtat"));
    state.base = ReadShtatValues(shtat);
    state.recno = shtat.eof() ? 0 : shtat.recno();
    ShtatValuesToVars(state.base);
    shtatvar::Dol.set(dictionaryName("rDol", "cDol", "Dol", state.base.cDol));
    shtatvar::Otd.set(dictionaryName("rOtd", "cOtd", "Otd", state.base.cOtd));
    return state;
}

bool ZapisShtat(ShtatEditState& state) {
    const ShtatValues v = ShtatValuesFromVars();
    regvar::StrError.set(TestShtat(v));
    if (!regvar::StrError.get().isEmpty()) {
        ErrorMes(regvar::StrError.get());
        return false;
    }
    if (!Continue(QStringLiteral("записать данные ?"))) return false;
    data::Cursor& shtat = shell::Sess().cursor(QStringLiteral("Shtat"));
    OperLock lock;
    try {
        if (!lock.take()) return false;
    } catch (const dbf::Error& e) {
        ErrorMes(e.message());
        return false;
    }
    try {
        if (!writeShtat(shtat, state, v, lock)) return false;
    } catch (const dbf::Error& e) {
        // The row held elsewhere, or the table failing: nothing written, the editor keeps its
        // values; the lock goes before the message, so no other workstation waits on it.
        try {
            lock.release();
        } catch (const dbf::Error&) {
        }
        ErrorMes(e.kind() == dbf::ErrorKind::RecordLocked
                     ? QStringLiteral("Запись редактируется на другом рабочем месте. Повторите запись позже.")
                     : e.message());
        return false;
    }
    try {
        lock.release();
    } catch (const dbf::Error&) {
        // The row is written and the operation lock itself gone; only its flag in Net stays
        // set, which shows nothing to anybody and the next start alone clears.
    }
    forms::dialogs().showWait(QStringLiteral("Данные записаны"));
    return true;
}

namespace {
// The write itself, under the operation lock: a new row, or the columns this editor changed;
// false (after the message) when the row was deleted elsewhere.
bool writeShtat(data::Cursor& shtat, ShtatEditState& state, const ShtatValues& v, OperLock& lock) {
    if (regvar::TipKnopki.get() == QStringLiteral("APPEND")) {
        shtat.appendRecord(ShtatRecord(v));
        state.recno = shtat.recno();
        state.base = v;
        regvar::TipKnopki.set(QStringLiteral("EDIT"));
    } else {
        // The row as it stands now, under its lock: what others wrote to it is kept.
        data::RecordLock row(shtat, state.recno);
        if (shtat.deleted()) {
            lock.release();
            ErrorMes(QStringLiteral("Запись удалена на другом рабочем месте. Данные не записаны."));
            return false;
        }
        const data::Record now = ShtatRecord(v);
        const data::Record before = ShtatRecord(state.base);
        for (int i = 0; i < now.size(); ++i)
            if (!(now.valueAt(i) == before.valueAt(i))) shtat.setValue(now.nameAt(i), now.valueAt(i));
        row.commit();
        state.base = v;
    }
    return true;
}
}  // namespace

bool DeleteShtat() {
    data::Cursor& shtat = shell::Sess().cursor(QStringLiteral("Shtat"));
    if (shtat.eof() || intField(shtat, "cDol") == 0) return false;
    if (!Continue(QStringLiteral("удалить запись ?"))) return false;
    shtat.deleteRecord();
    shtat.commit();
    shtat.goTop();
    forms::dialogs().showWait(QStringLiteral("Запись  удалена."));
    return true;
}

}  // namespace shtat
