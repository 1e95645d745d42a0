/*
 * Decides whether an address can be saved, whether another can be added, and which kind a new one
 * takes. CheckAdres runs one shared rule table over an AdresCheck, while the remaining functions
 * work from the number of addresses, the kind and the dialog mode. Nothing here keeps state or
 * reads a table: the one outside question, whether the settlement has streets, arrives as a
 * callback.
 */
#include "personal_file/fias/adresrules.h"

namespace pf::fias {

namespace {
// Blank and a lone "0" both count as not filled in, so a house "0" is refused while "0а" or "10"
// passes.
bool empty0(const QString& s) {
    const QString t = s.trimmed();
    return t.isEmpty() || t == QStringLiteral("0");
}
// Text that is no number and any spelling of zero mean no region: "", "00" and "ab" give true,
// "07" gives 7 and so false.
bool noRegion(const QString& code) {
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    return !ok || n == 0;
}
}  // namespace

const SectionRules<AdresCheck>& AdresRules() {
    using A = AdresCheck;
    // Built once, on the first call. Rule 4a leaves 15 days of grace: with dateOtch on 1 March, a
    // dateReg of 16 March passes (1 March is not before 1 March) and 17 March fails.
    static const SectionRules<AdresCheck> rules = {
        {{"1", [](const A& a) { return a.cVidAdres == 0; }, "Не указан тип адреса.", "cVidAdres"}},
        {{"2", [](const A& a) { return noRegion(a.codRegion); }, "Регион не указан.", "Region"}},
        {{"3", [](const A& a) { return empty0(a.nasPnktOid); }, "Населенный пункт не указан.", "NaselPunkt"}},
        {"3",
         {"3a",
          [](const A& a) {
              // The callback comes last, so it is asked only for a blank street; when none is set
              // the rule passes.
              return a.ulicaOid.trimmed().isEmpty() && a.settlementHasStreets && a.settlementHasStreets();
          },
          "Улица (участок) не указана.", "Ulica"}},
        {{"4", [](const A& a) { return a.dateReg.isNull(); }, "Не указана дата регистрации (проживания).",
          "DateReg"}},
        {"4",
         {"4a", [](const A& a) { return a.dateOtch < a.dateReg.addDays(-15); },
          "Дата регистрации (проживания) слишком велика.", "DateReg"}},
        {"4",
         {"4b", [](const A& a) { return !a.bDate.isNull() && a.dateReg < a.bDate; },
          "Дата регистрации (проживания) меньше даты рождения.", "DateReg"}},
        {"4",
         {"4c", [](const A& a) { return a.dateReg > a.today; },
          "Дата регистрации (проживания) больше системной даты.", "DateReg"}},
        {{"5", [](const A& a) { return empty0(a.dom); }, "Не указан дом.", "Dom"}},
    };
    return rules;
}

core::Verdict CheckAdres(const AdresCheck& a) {
    return AdresRules().run(a);
}

// With no address yet, okAdrFrmr decides between Open and Refused. From the first address on it no
// longer matters: (1, false) opens, (2, true) does nothing.
AddOutcome AddOutcomeFor(int kolAdres, bool okAdrFrmr) {
    if (kolAdres == 0 && !okAdrFrmr) return AddOutcome::Refused;
    return kolAdres < kMaxAdres ? AddOutcome::Open : AddOutcome::Nothing;
}

QString AddBeforeLoadMessage() {
    return QStringLiteral(
        "Перед добавлением адресов необходимо проверить их наличие на портале ФРМР (кнопка \"Загрузить "
        "данные с ФРМР\").");
}

bool CanAddSimilar(int kolAdres) {
    return kolAdres < kMaxAdres;
}

long long KindBeside(long long otherKind) {
    if (otherKind == 1) return 2;
    if (otherKind == 2) return 1;
    return 0;
}

long long SimilarKind(long long kind) {
    return kind == 1 ? 2 : 1;
}

// Add-similar beside one address gives false, so the kind found by SimilarKind cannot be changed
// to the one already taken.
bool KindEditable(int kolAdres, AdresMode mode) {
    return kolAdres == 0 || (kolAdres == 1 && mode == AdresMode::Edit);
}

}  // namespace pf::fias
