/*
 * Decides whether a post record may be saved. CheckLichDelo reads what the rules need through
 * Lookups into one Prepared: education facts, post group, the worker's other records, the periods
 * of the edited record and the staff-schedule result. It then runs the static rule table over that
 * snapshot, so the rules themselves touch no table. ShttTest runs before the table, and its
 * refusal text becomes rule 14. TableLookups answers the lookups from the session's open cursors,
 * changing filter, order and position only under a CursorState guard.
 */
#include "personal_file/lichdelo/rules.h"

#include <algorithm>
#include <initializer_list>

#include "platform/core/dates.h"
#include "platform/core/error.h"
#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"

namespace lichdelo {

namespace {

const QString kCR = QStringLiteral("\r");
const QString kShttHint =
    QStringLiteral("Отредактируйте штатное расписание на портале ФРМО и снова подгрузите штаты в Лорвек.");

bool in(int v, std::initializer_list<int> set) {
    return std::find(set.begin(), set.end(), v) != set.end();
}

// Both ends are included, so between(v, 35, 44) accepts 35 as well as 44.
bool between(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

// Both ends are included: range(132, 142) gives 11 posts. An upper bound below the lower one gives
// an empty list.
std::vector<int> range(int lo, int hi) {
    std::vector<int> r;
    for (int i = lo; i <= hi; ++i) r.push_back(i);
    return r;
}

// Keeps the order of the parts and does not remove duplicates; the result is only searched, so
// neither matters.
std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> r;
    for (const auto& p : parts) r.insert(r.end(), p.begin(), p.end());
    return r;
}

// 0, which stands for no qualification, is outside the set, so a worker without one neither gains
// the exemption nor passes rule 12.
bool nonMedicalKval(int kval) {
    return kval == 11 || between(kval, 35, 44);
}

// The empty group of an unknown post matches no name, so the group tests of rules 10 and 13 then
// do not fire.
bool sameGroup(const QString& grup, const char* name) {
    return grup.trimmed().compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0;
}

QString period(const QDate& s, const QDate& e) {
    return core::dtoc(s) + QLatin1Char('-') + core::dtoc(e);
}

// The last of the worker's other records (start-date order) of the kinds that overlaps the record.
const LichDeloRow* lastOverlapping(const Prepared& p, std::initializer_list<int> kinds) {
    // The result points into p.others, so it is valid only while the Prepared lives and its vector
    // is unchanged. It is null when nothing overlaps.
    const LichDeloRow* last = nullptr;
    for (const LichDeloRow& o : p.others)
        if (in(o.cVidOkl, kinds) && Overlap(p.in.rec.sDate, p.in.rec.eDate, o.sDate, o.eDate)) last = &o;
    return last;
}

// A main record that lasts at least as long as the record (starts are not compared).
bool hasCoveringMain(const Prepared& p) {
    // Both ends go through EndOrLast, so that an open end can be compared with a dated one. An
    // equal end is enough: a main record ending on the same day as the record covers it.
    const QDate end = EndOrLast(p.in.rec.eDate);
    return std::any_of(p.others.begin(), p.others.end(),
                       [&](const LichDeloRow& o) { return o.cVidOkl == 1 && EndOrLast(o.eDate) >= end; });
}

bool edit(const Prepared& p) {
    return p.in.mode == Mode::Edit;
}
bool hasStart(const Prepared& p) {
    return p.in.rec.sDate.isValid();
}
bool hasEnd(const Prepared& p) {
    return p.in.rec.eDate.isValid();
}

// "DateOtch < date - 15": the date lies more than 15 days after the first day of the month.
bool tooLate(const QDate& date, const QDate& dateOtch) {
    // With 01.03.2024 as DateOtch, 16.03 gives 01.03 and passes, while 17.03 gives 02.03 and is
    // too late. Without a reporting month nothing is too late.
    return dateOtch.isValid() && dateOtch < date.addDays(-15);
}

// The comparison is exact and each parse result is dereferenced unchecked, so the texts passed in
// must be valid decimals.
bool rateIs(const core::Decimal& r, std::initializer_list<const char*> values) {
    for (const char* v : values)
        if (r == *core::Decimal::parse(v)) return true;
    return false;
}

// These four rates bypass the limits of rules 8a, 8b and 8c, whatever freeRate says.
bool usualRate(const Prepared& p) {
    return rateIs(p.in.rec.Stavka, {"0.25", "0.5", "0.75", "1.0"});
}

bool doctors(const Prepared& p) {
    return sameGroup(p.grup, "Врачи");
}

}  // namespace

// Built once, on the first call. A row frees its posts when its basis holds; the value 0 in the
// last two rows is not read, because Exempt tests those bases without it. For example, profession
// 6 frees post 163 through range(158, 175), and post 150 is listed only under primary standard 12.
const std::vector<Exemption>& SertifExemptions() {
    static const std::vector<Exemption> k = {
        {Basis::Profession, 5, {159, 164, 166, 199, 232}},
        {Basis::Profession, 6, join({{148, 149, 151, 154, 156}, range(158, 175), {177, 182, 194, 348}})},
        {Basis::StandPrimary, 1, {110}},
        {Basis::StandPrimary, 2, {59}},
        {Basis::StandPrimary, 3, {73, 127}},
        {Basis::StandPrimary, 4, {121}},
        {Basis::StandPrimary, 5, {100}},
        {Basis::StandPrimary, 6, {225, 226}},
        {Basis::StandPrimary, 7, {99}},
        {Basis::StandPrimary, 8, {35}},
        {Basis::StandPrimary, 9, {9, 149, 165, 173, 335}},
        {Basis::StandPrimary, 10, {144, 145, 146, 195, 338, 345}},
        {Basis::StandPrimary, 12, {150, 334, 337, 344}},
        {Basis::StandPrimary, 13, {168}},
        {Basis::StandPrimary, 14, {153, 347}},
        {Basis::StandPrimary, 17, {177}},
        {Basis::StandSpecialised, 19, {34}},
        {Basis::StandSpecialised, 20, {45}},
        {Basis::StandSpecialised, 21, {50}},
        {Basis::StandSpecialised, 22, {109}},
        {Basis::StandSpecialised, 23, {58}},
        {Basis::StandSpecialised, 24, {49}},
        {Basis::NonMedicalHigher, 0, range(132, 142)},
        {Basis::KvalOrIncomplete, 0, {151, 159, 164, 166, 169, 170, 171, 174, 184, 193, 231, 336}},
    };
    return k;
}

// Several bases can hold for one worker, so the search goes on past a row whose basis holds but
// whose posts do not include this one. With primary standard 9, post 149 is freed by that row,
// while post 150 is not.
bool Exempt(const EduFacts& f, int cDolFrmr) {
    for (const Exemption& e : SertifExemptions()) {
        bool holds = false;
        switch (e.basis) {
            case Basis::Profession:
                holds = f.profession == e.value;
                break;
            case Basis::StandPrimary:
                holds = f.standPrimary == e.value;
                break;
            case Basis::StandSpecialised:
                holds = f.standSpecialised == e.value;
                break;
            case Basis::NonMedicalHigher:
                // Only the first qualification counts here, whereas rule 12 also accepts the
                // second.
                holds = nonMedicalKval(f.firstKval);
                break;
            case Basis::KvalOrIncomplete:
                // Any non-zero first qualification is enough, whichever it is.
                holds = f.firstKval != 0 || f.incompleteHigherMed;
                break;
        }
        if (holds && std::find(e.posts.begin(), e.posts.end(), cDolFrmr) != e.posts.end()) return true;
    }
    return false;
}

// Adds up the rates the position would carry after the save and refuses when the schedule has
// less. With 1.5 scheduled and open records of 1.0 and 0.5, a new 0.5 makes 2.0 and is refused. If
// the holder of the existing 0.5 has an open period of non-performance, the total is 1.5, which is
// allowed because equality passes.
std::optional<QString> ShttTest(const Check& in, const Lookups& look) {
    // Without this exit an empty schedule would refuse every post as missing from it.
    if (!look.shttHasRows()) return std::nullopt;
    const LichDeloRow& r = in.rec;
    // The lookups trim the stored OIDs but compare them with the arguments as given, so the
    // trimming has to be done here.
    const QString otd = r.OtdOid.trimmed(), sub = r.SubOtdOid.trimmed();
    const std::optional<core::Decimal> rate = look.shttRate(otd, sub, r.cDolFrmr);
    if (!rate)
        return QStringLiteral("Нет соответствующей записи в штатном расписании на портале ФРМО.") + kCR +
               kShttHint;
    // Kind 4 carries no rate to add up. The exit comes after the lookup, so such a record still
    // needs its position in the schedule.
    if (r.cVidOkl == 4) return std::nullopt;

    // Edit mode without a stored row is handled like a new record, which keeps the later uses of
    // in.stored valid.
    const bool editing = in.mode == Mode::Edit && in.stored;
    // Recognises the stored version of the record by its record number, or by cLichDelo when the
    // stored row carries no record number.
    auto isEdited = [&](const LichDeloRow& o) {
        return editing &&
               (in.stored->recno ? o.recno == in.stored->recno : o.cLichDelo == in.stored->cLichDelo);
    };
    // Starts with the rate being saved; the loop skips the stored version so that it is not
    // counted twice. Raising 0.5 to 1.0 beside another 0.5 gives 1.5, not 2.0.
    core::Decimal total = r.Stavka;
    for (const LichDeloRow& o : look.recordsOnPosition(otd, sub, r.cDolFrmr)) {
        // Records with an end date no longer occupy the position.
        if (isEdited(o) || o.eDate.isValid()) continue;
        total = total + o.Stavka;
        // A record whose holder does not work now frees its rate.
        if (look.hasOpenPeriod(o.cLichDelo)) total = total - o.Stavka;
    }
    // The loop skipped the edited record, so its own open period is handled here. It frees the
    // rate only while department, subdivision and post are unchanged; a record moved to another
    // position counts in full. The new rate is subtracted, since that is what the total started
    // with.
    if (editing && in.stored->OtdOid.trimmed() == otd && in.stored->SubOtdOid.trimmed() == sub &&
        in.stored->cDolFrmr == r.cDolFrmr && look.hasOpenPeriod(in.stored->cLichDelo))
        total = total - r.Stavka;
    if (*rate < total)
        return QStringLiteral("Количество ставок штатного расписания на портале ФРМО (") + rate->toString(2) +
               QStringLiteral(") меньше чем сумма ставок в личных делах (") + total.toString(2) +
               QStringLiteral(").") + kCR + kShttHint;
    return std::nullopt;
}

// Each entry holds an identifier, a test, a message or a function building it, and for many
// entries the field concerned. Since the last failing rule is reported, the order decides what the
// user sees: with both start and post missing, rule 7 wins over rule 5. Message functions
// dereference what their test found, so they may be called only after that test held.
const core::RuleSet<Prepared>& LichDeloRules() {
    using P = Prepared;
    static const core::RuleSet<Prepared> k = {
        // Overlaps with the worker's other records.
        {"1.1",
         [](const P& p) {
             // Kinds 2 and 4 may run alongside a main record; another main one or an external one
             // may not.
             return p.in.rec.cVidOkl == 1 && lastOverlapping(p, {1, 3});
         },
         [](const P& p) {
             // The kinds must stay the same as in the test above, otherwise the pointer could be
             // null here.
             const LichDeloRow* o = lastOverlapping(p, {1, 3});
             return QStringLiteral("Запись с основным видом оклада (") +
                    period(p.in.rec.sDate, p.in.rec.eDate) + QStringLiteral(") пересекается с записью (") +
                    period(o->sDate, o->eDate) + QStringLiteral(") с основным или внешним видом оклада.");
         }},
        {"1.3",
         [](const P& p) {
             // Kind 3 is absent from the list, so two external records may overlap each other.
             return p.in.rec.cVidOkl == 3 && lastOverlapping(p, {1, 2, 4});
         },
         [](const P& p) {
             // As in 1.1, the list has to match the test's list for the result to be non-null.
             const LichDeloRow* o = lastOverlapping(p, {1, 2, 4});
             return QStringLiteral("Запись с внешним видом оклада (") +
                    period(p.in.rec.sDate, p.in.rec.eDate) + QStringLiteral(") пересекается с записью (") +
                    period(o->sDate, o->eDate) +
                    QStringLiteral(
                        ") с основным видом оклада, внутренним совместительством или совмещением.");
         }},
        {"2", [](const P& p) { return p.in.rec.cVidOkl == 2 && !hasCoveringMain(p); },
         "Внутреннее совместительство невозможно без основного вида оклада.", "cVidOkl"},
        {"3", [](const P& p) { return p.in.rec.cVidOkl == 4 && !hasCoveringMain(p); },
         "Совмещение невозможно без основного вида оклада.", "cVidOkl"},
        {"4", [](const P& p) { return p.in.rec.cVidOkl == 0; }, "Не указан тип занятия должности.",
         "cVidOkl"},
        // The start.
        {"5", [](const P& p) { return !hasStart(p); }, "Не указана дата начала.", "sDate"},
        {"5a", [](const P& p) { return hasStart(p) && tooLate(p.in.rec.sDate, p.in.DateOtch); },
         "Дата начала слишком велика.", "sDate"},
        {"5b",
         [](const P& p) {
             // The cast keeps the fraction. Born 01.01.2000, a start on 01.01.2015 is 5479 days or
             // just over 15 years and passes; one day earlier gives about 14.998 and fails. An
             // unknown birth date skips the check.
             return hasStart(p) && p.in.bDate.isValid() &&
                    static_cast<double>(p.in.bDate.daysTo(p.in.rec.sDate)) / 365.25 < 15;
         },
         "Дата начала не стыкуется с датой рождения.", "sDate"},
        {"5c", [](const P& p) { return hasStart(p) && p.in.rec.sDate > p.in.today; },
         "Дата начала больше системной даты.", "sDate"},
        {"5d",
         [](const P& p) {
             // Periods are loaded only for an edited record. One without a start date is ignored,
             // and one starting on the record's first day is accepted.
             return hasStart(p) && edit(p) &&
                    std::any_of(p.periods.begin(), p.periods.end(), [&](const NeIspolRow& n) {
                        return n.sDateNeis.isValid() && n.sDateNeis < p.in.rec.sDate;
                    });
         },
         "В разделе \"Временное неисполнение функциональных обязанностей\" начальная дата меньше начальной "
         "даты личного дела.",
         "sDate"},
        // The end.
        {"6a", [](const P& p) { return hasEnd(p) && hasStart(p) && p.in.rec.eDate < p.in.rec.sDate; },
         "Дата окончания меньше даты начала.", "eDate"},
        {"6b", [](const P& p) { return hasEnd(p) && tooLate(p.in.rec.eDate, p.in.DateOtch); },
         "Дата окончания слишком велика.", "eDate"},
        {"6c", [](const P& p) { return hasEnd(p) && p.in.rec.eDate > p.in.today; },
         "Дата окончания больше системной даты.", "eDate"},
        {"6d", [](const P& p) { return hasEnd(p) && p.in.rec.cOsnovUvol == 0; },
         "Не указано основание окончания.", "cOsnovUvol"},
        {"6e", [](const P& p) { return hasEnd(p) && p.in.rec.cOsnovUvol == 2 && p.in.rec.cPrichUvol == 0; },
         "Не указана причина увольнения.", "PrichUvol"},
        {"6f", [](const P& p) { return hasEnd(p) && !edit(p); },
         [](const P&) {
             // A post is therefore closed in a second save, when its periods are loaded and rules
             // 6g and 6h can check them.
             return QStringLiteral("Нельзя создать должность с заполненной датой окончания.") + kCR +
                    QStringLiteral(
                        "Сначала создайте должность с пустой датой окончания, а потом укажите дату "
                        "окончания и запишите.");
         },
         core::RuleKind::Blocks, "eDate"},
        {"6g",
         [](const P& p) {
             return hasEnd(p) && edit(p) &&
                    std::any_of(p.periods.begin(), p.periods.end(), [&](const NeIspolRow& n) {
                        // Open periods are passed over here and left to rule 6h.
                        return n.eDateNeis.isValid() && n.eDateNeis > p.in.rec.eDate;
                    });
         },
         "В разделе \"Временное неисполнение функциональных обязанностей\" конечная дата больше конечной "
         "даты "
         "личного дела.",
         "eDate"},
        {"6h",
         [](const P& p) {
             // Every period must be closed before the post itself can be.
             return hasEnd(p) && edit(p) &&
                    std::any_of(p.periods.begin(), p.periods.end(),
                                [](const NeIspolRow& n) { return !n.eDateNeis.isValid(); });
         },
         "Имеются незакрытые диапазоны в разделе \"Временное неисполнение функциональных обязанностей\".",
         "eDate"},
        // The post.
        {"7", [](const P& p) { return p.in.rec.cDolFrmr == 0; }, "Не указана должность.", "DolFrmr"},
        {"7a",
         [](const P& p) {
             // A start on 01.10.1999 itself still passes, and so does a later one when the record
             // has an end date.
             return p.in.rec.cDolFrmr == 40 && p.in.rec.sDate > QDate(1999, 10, 1) && !hasEnd(p);
         },
         "Должность врач-лаборант не действует с 01.10.1999.", "DolFrmr"},
        // The rate.
        {"8", [](const P& p) { return p.in.rec.cVidOkl == 4 && !p.in.rec.Stavka.isZero(); },
         "Для совмещения на ФРМР ставка должна быть равна нулю.", "Stavka"},
        {"8a",
         [](const P& p) {
             const core::Decimal& s = p.in.rec.Stavka;
             // Both limits are allowed: with freeRate, 0.3 passes and 0.05 is refused. Without
             // freeRate, rule 8c deals with the unusual rates instead.
             return p.in.rec.cVidOkl != 4 && !usualRate(p) && p.in.freeRate &&
                    (s < *core::Decimal::parse("0.1") || core::Decimal(1) < s);
         },
         "Ставка не попадает в диапазон от 0.1 до 1.", "Stavka"},
        {"8b",
         [](const P& p) {
             // Narrows 8a for main records: with freeRate, 0.2 is refused for kind 1 but accepted
             // for kind 2.
             return p.in.rec.cVidOkl == 1 && !usualRate(p) && p.in.freeRate &&
                    p.in.rec.Stavka < *core::Decimal::parse("0.25");
         },
         "Для основного вида оклада минимальная ставка 0.25.", "Stavka"},
        {"8c", [](const P& p) { return p.in.rec.cVidOkl != 4 && !usualRate(p) && !p.in.freeRate; },
         "Ставка должна принимать следующие значения: 0.25, 0.5, 0.75, 1.0.", "Stavka"},
        // The education the post needs.
        {"9",
         [](const P& p) {
             const int dol = p.in.rec.cDolFrmr;
             const QDate& s = p.in.rec.sDate;
             // The window includes both its first and last day; a missing start is outside it.
             const bool inWindow = s.isValid() && s >= QDate(2020, 4, 1) && s <= QDate(2020, 12, 31);
             // Only open records without a valid certificate, a listed post or an exemption get as
             // far as the last condition. There a start inside the window excuses a worker who has
             // a first qualification, except on posts 40 and 157. Starting on 15.05.2020 with a
             // qualification, post 60 passes and post 157 fails.
             return !p.facts.validSertif && !in(dol, {11, 176, 179, 201, 202, 203, 204, 235}) &&
                    !Exempt(p.facts, dol) && !hasEnd(p) &&
                    (dol == 40 || dol == 157 || p.facts.firstKval == 0 || !inWindow);
         },
         "Отсутсвует действующий сертификат, аккредитация или соответствующее среднее (общее), "
         "профессиональное образование.",
         "DolFrmr"},
        {"10",
         [](const P& p) {
             // As with the other education rules, an end date switches this off, so missing
             // education data does not stop a post from being closed.
             return (doctors(p) || sameGroup(p.grup, "Немедицинский персонал")) && !p.facts.specialitet &&
                    !hasEnd(p);
         },
         "Для данной должности должен быть уровень образования \"Высшее - специалитет\".", "DolFrmr"},
        {"11",
         [](const P& p) {
             // Posts 4 to 8 accept any of the three levels here, but if the post's group is that
             // of doctors, rule 10 still demands the specialitet.
             return between(p.in.rec.cDolFrmr, 4, 8) && !p.facts.specialitet && !p.facts.bakalavrMagistr &&
                    !hasEnd(p);
         },
         "Для данной должности должен быть уровень образования \"Высшее - бакалавриат\", \"Высшее - "
         "магистратура\", \"Высшее - специалитет\".",
         "DolFrmr"},
        {"12",
         [](const P& p) {
             // One matching qualification of the two is enough: a first of 3 with a second of 40
             // passes here, though it does not give the NonMedicalHigher exemption in rule 9.
             return between(p.in.rec.cDolFrmr, 132, 142) && !nonMedicalKval(p.facts.firstKval) &&
                    !nonMedicalKval(p.facts.secondKval) && !hasEnd(p);
         },
         "Для данной должности не обнаружено соответствующей квалификации профессионального образования.",
         "DolFrmr"},
        {"13",
         [](const P& p) {
             return (doctors(p) || between(p.in.rec.cDolFrmr, 4, 8)) && !p.facts.higherMed && !hasEnd(p);
         },
         "Для данной должности необходимо высшее медицинское образование.", "DolFrmr"},
        // The federal staff schedule.
        {"14", [](const P& p) { return p.shtt.has_value(); }, [](const P& p) { return *p.shtt; },
         core::RuleKind::Blocks, "OtdFrmr"},
        {"15",
         [](const P& p) {
             const LichDeloRow& r = p.in.rec;
             // Fires only on the save that closes a main post: the stored row has no end, the new
             // values have one, and the basis is 2. Saving an already closed record again does not
             // trigger it. Any other open record of the worker counts, whatever its kind.
             return edit(p) && p.in.stored && r.cVidOkl == 1 && !p.in.stored->eDate.isValid() && hasEnd(p) &&
                    r.cOsnovUvol == 2 &&
                    std::any_of(p.others.begin(), p.others.end(),
                                [](const LichDeloRow& o) { return !o.eDate.isValid(); });
         },
         "При увольнении по основному виду оклада, имеются незакрытыми другие должности.", "eDate"},
        // The department.
        {"16", [](const P& p) { return p.in.rec.OtdOid.trimmed().isEmpty(); },
         "Не указано структурное подразделение.", "OtdFrmr"},
        {"16a",
         [](const P& p) {
             // A blank department is left to rule 16, so the two rules do not fire together.
             return !p.in.rec.OtdOid.trimmed().isEmpty() && p.in.OkSubOtd &&
                    p.in.rec.SubOtdOid.trimmed().isEmpty();
         },
         "Не указано отделение стационара.", "SubOtd"},
    };
    return k;
}

core::Verdict CheckLichDelo(const Check& in, const Lookups& look) {
    // Prepared keeps a reference to the Check, so it must not outlive this call's argument. The
    // education facts are evaluated as of the record's start date.
    Prepared p{in,
               ObrazFacts(look.education(in.rec.cPrsnl), in.rec.sDate),
               look.postGroup(in.rec.cDolFrmr),
               {},
               {},
               std::nullopt};
    const bool editing = in.mode == Mode::Edit && in.stored;
    for (LichDeloRow& o : look.workerRecords(in.rec.cPrsnl)) {
        // The stored version must be left out, or an edited main record would overlap itself and
        // fail rule 1.1. The rest keep their start-date order, on which lastOverlapping relies.
        if (editing && (in.stored->recno ? o.recno == in.stored->recno : o.cLichDelo == in.stored->cLichDelo))
            continue;
        p.others.push_back(std::move(o));
    }
    // Keyed by the stored number, not by the one in the values being saved. For a new record the
    // list stays empty.
    if (editing) p.periods = look.periods(in.stored->cLichDelo);
    // Must come before run, because rule 14 only reads the result.
    p.shtt = ShttTest(in, look);
    return LichDeloRules().run(p);
}

// --- The tables ------------------------------------------------------------------------------

data::Cursor& TableLookups::cursor(const char* alias) const {
    // The session keeps ownership of the cursor. A table that is not open raises an error, so it
    // cannot be mistaken for one without rows.
    data::Cursor* c = session_.find(QString::fromLatin1(alias));
    if (!c) throw core::Error(QStringLiteral("Таблица %1 не открыта").arg(QString::fromLatin1(alias)));
    return *c;
}

std::vector<LichDeloRow> TableLookups::workerRecords(int cPrsnl) const {
    data::Cursor& c = cursor("FrmrLichDelo");
    // Taken before the filter and order are changed, so that the caller's state is what gets
    // restored on every way out.
    data::CursorState keep(c);
    // A filter left by the caller could hide records that the overlap rules must see.
    c.clearFilter();
    c.setOrder(QStringLiteral("cPrsnl"));
    std::vector<LichDeloRow> out;
    const auto fields = LichDeloColumns().fields(c);
    // The order by cPrsnl keeps a worker's rows together, so the walk starts at the first match
    // and stops at the first other worker. The end of the table is tested before each read.
    if (c.seek(core::Value(cPrsnl)))
        for (LichDeloRow r; !c.eof() && (r = ReadLichDeloRow(c, fields)).cPrsnl == cPrsnl; c.skip())
            out.push_back(std::move(r));
    // A record without a start date sorts first, as day 0; equal dates keep the order in which
    // they were read.
    std::stable_sort(out.begin(), out.end(), [](const LichDeloRow& a, const LichDeloRow& b) {
        return (a.sDate.isValid() ? a.sDate.toJulianDay() : 0) <
               (b.sDate.isValid() ? b.sDate.toJulianDay() : 0);
    });
    return out;
}

std::vector<NeIspolRow> TableLookups::periods(long long cLichDelo) const {
    data::Cursor& c = cursor("FrmrNeIspol");
    data::CursorState keep(c);
    c.clearFilter();
    c.setOrder(QStringLiteral("cLichDelo"));
    std::vector<NeIspolRow> out;
    const auto fields = NeIspolColumns().fields(c);
    // Same walk as in workerRecords: it depends on the cLichDelo order set above and ends at the
    // first row of another record.
    if (c.seek(core::Value(cLichDelo)))
        for (NeIspolRow r; !c.eof() && (r = NeIspolColumns().read(c, fields)).cLichDelo == cLichDelo;
             c.skip())
            out.push_back(r);
    std::stable_sort(out.begin(), out.end(), [](const NeIspolRow& a, const NeIspolRow& b) {
        return (a.sDateNeis.isValid() ? a.sDateNeis.toJulianDay() : 0) <
               (b.sDateNeis.isValid() ? b.sDateNeis.toJulianDay() : 0);
    });
    return out;
}

// Does not build on periods(), so it can stop at the first open period without collecting and
// sorting. ShttTest calls it for each open record on the position.
bool TableLookups::hasOpenPeriod(long long cLichDelo) const {
    data::Cursor& c = cursor("FrmrNeIspol");
    data::CursorState keep(c);
    c.clearFilter();
    c.setOrder(QStringLiteral("cLichDelo"));
    if (!c.seek(core::Value(cLichDelo))) return false;
    const auto fields = NeIspolColumns().fields(c);
    for (NeIspolRow r; !c.eof() && (r = NeIspolColumns().read(c, fields)).cLichDelo == cLichDelo; c.skip())
        if (!r.eDateNeis.isValid()) return true;
    return false;
}

WorkerEducation TableLookups::education(int cPrsnl) const {
    return ReadWorkerEducation(session_, cPrsnl);
}

// An unknown post gives an empty text, not an error.
QString TableLookups::postGroup(int cDolFrmr) const {
    data::Cursor& c = cursor("FrmrDol");
    data::CursorState keep(c);
    c.clearFilter();
    c.setOrder(QStringLiteral("cDolFrmr"));
    if (!c.seek(core::Value(cDolFrmr))) return QString();
    return c.value(QStringLiteral("Grup")).text().trimmed();
}

bool TableLookups::shttHasRows() const {
    data::Cursor& c = cursor("FrmrShtt");
    data::CursorState keep(c);
    // With a filter still active the schedule could look empty, and ShttTest would then let every
    // post through.
    c.clearFilter();
    c.goTop();
    return !c.eof();
}

// Expects OIDs that are already trimmed. Rows for the same position are not summed: the first
// match gives the rate, and no match is distinct from a rate of zero.
std::optional<core::Decimal> TableLookups::shttRate(const QString& otdOid, const QString& subOtdOid,
                                                    int cDolFrmr) const {
    data::Cursor& c = cursor("FrmrShtt");
    data::CursorState keep(c);
    c.clearFilter();
    c.setOrder(QString());
    // Field positions are looked up once, because the loop may pass over the whole table.
    const int otd = c.field(QStringLiteral("OtdOid")), sub = c.field(QStringLiteral("SubOtdOid")),
              dol = c.field(QStringLiteral("cDolFrmr")), rate = c.field(QStringLiteral("Stavka"));
    for (c.goTop(); !c.eof(); c.skip())
        if (c.number(dol).toInt64() == cDolFrmr && c.text(otd).trimmed() == otdOid &&
            c.text(sub).trimmed() == subOtdOid)
            return c.number(rate);
    return std::nullopt;
}

// Returns closed records and the one being edited as well; ShttTest sorts those out itself. The
// OIDs must come in trimmed, as for shttRate.
std::vector<LichDeloRow> TableLookups::recordsOnPosition(const QString& otdOid, const QString& subOtdOid,
                                                         int cDolFrmr) const {
    data::Cursor& c = cursor("FrmrLichDelo");
    data::CursorState keep(c);
    c.clearFilter();
    c.setOrder(QString());
    const auto fields = LichDeloColumns().fields(c);
    std::vector<LichDeloRow> out;
    for (c.goTop(); !c.eof(); c.skip()) {
        LichDeloRow r = ReadLichDeloRow(c, fields);
        if (r.cDolFrmr != cDolFrmr || r.OtdOid.trimmed() != otdOid || r.SubOtdOid.trimmed() != subOtdOid)
            continue;
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace lichdelo
