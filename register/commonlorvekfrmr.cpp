// The post chooser's frame, the two federal-dictionary lookups and the check values.
#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/data/variables.h"
#include "register/commonlorvek.h"
#include "shell/globals.h"

namespace {

// Reselects the work area that was selected when it was made.
class SelectedAreaGuard {
  public:
    explicit SelectedAreaGuard(data::Session& s) : s_(s), area_(s.selectedArea()) {}
    ~SelectedAreaGuard() { s_.select(area_); }
    SelectedAreaGuard(const SelectedAreaGuard&) = delete;
    SelectedAreaGuard& operator=(const SelectedAreaGuard&) = delete;

  private:
    data::Session& s_;
    int area_;
};

long long codeVariable(const char* name) {
    const core::Value v = shell::Var(QString::fromLatin1(name));
    return v.isNull() ? 0 : v.num().toInt64();
}

}  // namespace

void FrmrSelectRecvDol(const std::function<void()>& openForm) {
    data::Session& s = shell::Sess();
    SelectedAreaGuard keepArea(s);
    s.select(QStringLiteral("Lorvek"));
    data::Cursor& lorvek = s.current();
    const int fPensN = lorvek.field(QStringLiteral("PensN"));
    const QString pensN = lorvek.eof() ? QString() : lorvek.text(fPensN);
    shell::Vars().assign(QStringLiteral("PensN"), core::Value(pensN));
    // Order, filter and row come back however the form ends.
    data::CursorState keepLorvek(lorvek);
    lorvek.setFilter([fPensN, pensN](const data::Cursor& c) { return c.text(fPensN) == pensN; });
    lorvek.goTop();
    openForm();
    s.select(QStringLiteral("Lorvek"));
    keepLorvek.restore();
}

bool TestVuzSuz(long long cVuzSuz, const QDate& date) {
    data::Session& s = shell::Sess();
    s.select(QStringLiteral("FrmrVuzSuz"));
    data::Cursor& dict = s.current();
    const int fCode = dict.field(QStringLiteral("cVuzSuz"));
    const int fStart = dict.field(QStringLiteral("sDateVzSz"));
    const int fEnd = dict.field(QStringLiteral("eDateVzSz"));
    return dict.locate([=](const data::Cursor& c) {
        if (c.number(fCode) != core::Decimal(cVuzSuz)) return false;
        const QDate start = c.date(fStart), end = c.date(fEnd);
        // An empty start, like an empty end, sets no limit (an empty date sorts before every date).
        return (!start.isValid() || start <= date) && (!end.isValid() || end >= date);
    });
}

bool TestVuzSuz(const QDate& date) {
    return TestVuzSuz(codeVariable("cVuzSuz"), date);
}

bool TestSpecDop(long long cSpecDop) {
    data::Session& s = shell::Sess();
    s.select(QStringLiteral("FrmrSpecDop"));
    data::Cursor& dict = s.current();
    const int fCode = dict.field(QStringLiteral("cSpecDop"));
    const int fOut = dict.field(QStringLiteral("DateOut"));
    return dict.locate([=](const data::Cursor& c) {
        return c.number(fCode) == core::Decimal(cSpecDop) && c.text(fOut).trimmed().isEmpty();
    });
}

bool TestSpecDop() {
    return TestSpecDop(codeVariable("cSpecDop"));
}

// --- Check values -----------------------------------------------------------------------------
// Each seal is a polynomial in its three inputs modulo the prime P = 9999999967 (the largest below
// 10^10): h = ((salt + cLpu)·A + day(date))·B + day(founding date) mod P. Changing any one input
// by d (|d| < P) changes h by d·A·B, d·B or d, never 0 mod P, so a seal always tells a changed
// input. Dates count as Julian day numbers, the empty date as 0.
namespace {

constexpr unsigned long long kPrime = 9999999967ULL;

struct SealConstants {
    unsigned long long salt, a, b;
};
constexpr SealConstants kSinhron{7340033ULL, 1000003ULL, 48271ULL};
constexpr SealConstants kMod{2147483647ULL, 69069ULL, 2654435761ULL};

unsigned long long residue(long long v) {
    const long long p = static_cast<long long>(kPrime);
    return static_cast<unsigned long long>(((v % p) + p) % p);
}

unsigned long long mulMod(unsigned long long x, unsigned long long y) {
    return static_cast<unsigned long long>((static_cast<unsigned __int128>(x) * y) % kPrime);
}

long long day(const QDate& d) {
    return d.isValid() ? d.toJulianDay() : 0;
}

long long seal(const SealConstants& k, int cLpu, const QDate& date, const QDate& dateOsnOrg) {
    unsigned long long h = (residue(cLpu) + k.salt % kPrime) % kPrime;
    h = (mulMod(h, k.a % kPrime) + residue(day(date))) % kPrime;
    h = (mulMod(h, k.b % kPrime) + residue(day(dateOsnOrg))) % kPrime;
    return static_cast<long long>(h);
}

}  // namespace

long long CheckSummaSinhron(int cLpu, const QDate& date, const QDate& dateOsnOrg) {
    return seal(kSinhron, cLpu, date, dateOsnOrg);
}

long long CheckMod(int cLpu, const QDate& date, const QDate& dateOsnOrg) {
    return seal(kMod, cLpu, date, dateOsnOrg);
}
