/*
 * Builds the rows of an invented hospital from a seed and hands them to makeProgramFolder as
 * replacement tables. Generator takes posts, specialities and departments from the delivered demo
 * content, then lays out the departments, the schedule slots and the register, one register row at
 * a time. A register row adds its rate to its slot and, for a new person, fills the related
 * tables, so the schedule itself is written last. One random stream feeds the whole of Generator,
 * which makes the order of its draws part of the result. Pay and the request queue are derived
 * afterwards from the finished register, with a stream of their own.
 */
#include "tools/mkdata/synthetic.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/dates.h"
#include "platform/core/decimal.h"
#include "platform/core/error.h"

namespace mkdata {

namespace {

// splitmix64: small, fast and the same on every platform, so a seed always gives one folder.
class Rng {
  public:
    explicit Rng(uint64_t seed) : s_(seed) {}
    uint64_t next() {
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Gives 0 to n-1. For n of 1 or less it returns 0 without advancing the state, so such a call
    // does not shift the draws that follow.
    int below(int n) { return n <= 1 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n)); }
    // Both ends are included: between(1, 4) is 1 + below(4), that is 1 to 4. The span hi - lo + 1
    // has to fit an int.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool percent(int p) { return below(100) < p; }
    // The list must not be empty, since below(0) still yields index 0. The result refers into the
    // argument, so a list built in the call itself has to be used up within the same expression.
    template <typename T>
    const T& pick(const std::vector<T>& v) {
        return v[static_cast<size_t>(below(static_cast<int>(v.size())))];
    }

  private:
    uint64_t s_;
};

// Rates are added up as whole hundredths and become decimals only when a row is written: 75 gives
// 0.75.
core::Decimal rate(int hundredths) {
    return core::Decimal::fromMantissa(hundredths, 2);
}

// Pads with zeros on the left but never cuts: 7 at width 2 gives "07", while 123 at width 2 stays
// "123".
QString digits(long long n, int width) {
    return QString::number(n).rightJustified(width, QLatin1Char('0'));
}

// SNILS "999-999-999 99" of a nine-digit number: the digits weighted 9..1, the sum modulo 101
// (100 written as 00).
QString snils(long long number) {
    const QString d = digits(number, 9);
    int sum = 0;
    for (int i = 0; i < 9; ++i) sum += (9 - i) * (d.at(i).unicode() - u'0');
    // The second modulo turns a remainder of 100 into 0. For 129348951 the weighted sum is 196,
    // 196 % 101 is 95, and the result reads "129-348-951 95".
    const int check = sum % 101 % 100;
    return d.mid(0, 3) + QLatin1Char('-') + d.mid(3, 3) + QLatin1Char('-') + d.mid(6, 3) + QLatin1Char(' ') +
           digits(check, 2);
}

// Personal INN: ten digits followed by their two check digits.
QString inn(long long tenDigits) {
    static const int kW1[10] = {7, 2, 4, 10, 3, 5, 9, 4, 6, 8};
    static const int kW2[11] = {3, 7, 2, 4, 10, 3, 5, 9, 4, 6, 8};
    QString s = digits(tenDigits, 10);
    int sum = 0;
    for (int i = 0; i < 10; ++i) sum += kW1[i] * (s.at(i).unicode() - u'0');
    // The first check digit is appended before the second sum because that sum covers it as its
    // eleventh digit. For 3500000000 the first sum is 31, 31 % 11 gives 9; the second is 9 + 35 +
    // 72 = 116, 116 % 11 gives 6, so the number ends in 96.
    s += QChar(u'0' + sum % 11 % 10);
    sum = 0;
    for (int i = 0; i < 11; ++i) sum += kW2[i] * (s.at(i).unicode() - u'0');
    s += QChar(u'0' + sum % 11 % 10);
    return s;
}

// An odd multiplier not divisible by 5 walks 0..10^k-1 without repeating: unique numbers that
// do not look sequential.
long long scatterNumber(long long i, long long offset, long long modulus) {
    const long long kStep = 7919LL * 104729LL;  // coprime to 10
    // The product is formed in 128 bits before the remainder is taken. With offset 0 and modulus
    // 100000000, i = 1 gives 29348951 and i = 2 gives 58697902. Numbers stay distinct as long as i
    // covers no more than one modulus of consecutive values.
    return static_cast<long long>((static_cast<__int128>(i) * kStep + offset) % modulus);
}

// identity() makes the female surname by adding "а", so a stem added here must be one that takes
// that plain ending, as those in -ов, -ев, -ёв and -ин do.
const std::vector<QString> kStems = {
    "Иванов",    "Смирнов",  "Кузнецов", "Попов",       "Васильев",   "Петров",    "Соколов", "Михайлов",
    "Новиков",   "Фёдоров",  "Морозов",  "Волков",      "Алексеев",   "Лебедев",   "Семёнов", "Егоров",
    "Павлов",    "Козлов",   "Степанов", "Николаев",    "Орлов",      "Андреев",   "Макаров", "Никитин",
    "Захаров",   "Зайцев",   "Соловьёв", "Борисов",     "Яковлев",    "Григорьев", "Романов", "Воробьёв",
    "Сергеев",   "Кузьмин",  "Фролов",   "Александров", "Дмитриев",   "Королёв",   "Гусев",   "Киселёв",
    "Ильин",     "Максимов", "Поляков",  "Сорокин",     "Виноградов", "Ковалёв",   "Белов",   "Медведев",
    "Антонов",   "Тарасов",  "Жуков",    "Баранов",     "Филиппов",   "Комаров",   "Давыдов", "Беляев",
    "Герасимов", "Богданов", "Осипов",   "Сидоров",     "Матвеев",    "Титов",     "Марков",  "Миронов"};
const std::vector<QString> kMaleNames = {"Александр", "Алексей",    "Андрей", "Антон",  "Владимир",
                                         "Дмитрий",   "Евгений",    "Иван",   "Игорь",  "Илья",
                                         "Кирилл",    "Константин", "Максим", "Михаил", "Николай",
                                         "Олег",      "Павел",      "Роман",  "Сергей", "Юрий"};
const std::vector<QString> kFemaleNames = {"Анна",      "Валентина", "Галина",  "Дарья",   "Евгения",
                                           "Екатерина", "Елена",     "Ирина",   "Любовь",  "Людмила",
                                           "Марина",    "Мария",     "Надежда", "Наталья", "Нина",
                                           "Ольга",     "Светлана",  "Татьяна", "Юлия",    "Вера"};
// Fathers' names as patronymic stems: male form + "ич", female + "на".
const std::vector<QString> kPatronymics = {
    "Александрови", "Алексееви", "Андрееви", "Борисови", "Викторови",  "Владимирови", "Геннадьеви",
    "Дмитриеви",    "Евгеньеви", "Иванови",  "Игореви",  "Михайлови",  "Николаеви",   "Олегови",
    "Павлови",      "Петрови",   "Сергееви", "Юрьеви",   "Анатольеви", "Васильеви"};

// What kind of unit a department is: the posts it employs (post, weight), its conditions of care
// and kind of medical care.
struct Profile {
    // Also the position of the profile in profiles(), counted from 1: makeDepartments() uses a
    // number from kRepeated, less one, as an index. The numbers therefore have to run on in list
    // order.
    int baseOtd;  // the delivered department of this kind
    // Compared letter for letter with OtdFrmr of the delivered FrmrOtd rows to find the unit's
    // identifier. A name that matches no row leaves the identifier empty.
    const char* name;
    int vidOtd;
    int vidMp;
    // The weight is the number of times the post is entered in the list that register rows draw
    // from, so it counts against the posts of all departments and not just those of this one.
    std::vector<std::pair<int, int>> posts;
};

// The list is built on the first call and stays unchanged until the program ends, which is what
// lets Department keep plain pointers to its elements.
const std::vector<Profile>& profiles() {
    static const std::vector<Profile> p = {
        {1, "Администрация", 2, 2, {{4053, 2}, {4281, 4}, {4284, 1}}},
        {2, "Терапевтическое отделение", 2, 2, {{4002, 4}, {4102, 7}, {4103, 2}, {4248, 3}, {4053, 1}}},
        {3, "Хирургическое отделение", 2, 2, {{4003, 4}, {4102, 7}, {4103, 3}, {4248, 3}, {4053, 1}}},
        {4, "Поликлиника", 1, 1, {{4001, 5}, {4101, 6}, {4012, 1}, {4013, 1}, {4005, 1}, {4104, 1}}},
        {5, "Детская поликлиника", 1, 1, {{4004, 5}, {4101, 5}, {4053, 1}}},
        {6, "Неврологическое отделение", 2, 2, {{4005, 3}, {4102, 6}, {4248, 2}}},
        {7, "Кардиологическое отделение", 2, 2, {{4012, 3}, {4102, 6}, {4248, 2}}},
        {8, "Клинико-диагностическая лаборатория", 1, 1, {{4106, 6}, {4053, 1}}},
        {9, "Аптека", 1, 1, {{4201, 1}, {4202, 1}, {4211, 3}}},
        {10, "Хозяйственная служба", 1, 1, {{4285, 3}, {4279, 4}, {4281, 1}}},
        {11, "Женская консультация", 1, 1, {{4014, 3}, {4105, 3}, {4101, 1}}},
        {12, "Стоматологическое отделение", 1, 1, {{4015, 4}, {4103, 1}}},
    };
    return p;
}

// The profiles that extra departments copy (units a large hospital has many of).
const std::vector<int> kRepeated = {2, 3, 4, 5, 6, 7, 11, 12, 2, 3, 4};

struct Post {
    int cDol = 0;
    int status = 6;
    int codPos = 0;
    int spec1 = 0;
    int dolFrmr = 0;
};

struct Department {
    // Equals the profile's baseOtd for the first unit of a kind; a repeated unit has its own code
    // here but shares the profile and the identifier.
    int cOtd;
    const Profile* profile;
    QString oid;  // the federal register's identifier of the unit
};

// A staff-schedule row and the rates placed on it.
struct Slot {
    int cDol;
    int cOtd;
    int vidOtd;
    int codPos;
    // Grows as addRegisterRow() places workers here, and is complete only after the last register
    // row.
    int occupied = 0;  // hundredths of a rate
};

core::Value num(long long n) {
    return core::Value(core::Decimal(n));
}

// Returns a pointer into the row, or null when no field has that name; it holds only while the row
// is not changed. With a name entered twice the first entry is found.
const core::Value* field(const Row& row, const QString& name) {
    for (const auto& [n, v] : row)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return &v;
    return nullptr;
}

// A field that is missing or holds something other than a number reads as 0, so callers cannot
// tell absent from zero.
int intField(const Row& row, const char* name) {
    const core::Value* v = field(row, QString::fromLatin1(name));
    return v && v->isNumber() ? static_cast<int>(v->num().toInt64()) : 0;
}

// Good for one run: the stages add to shared members, and run() moves the finished tables out at
// the end.
class Generator {
  public:
    explicit Generator(const SyntheticOptions& o) : o_(o), rng_(o.seed * 0x2545F4914F6CDD1DULL + 1) {
        // Dates are counted back from the first day of the current month, so runs with the same
        // seed and content agree within a month, and in a later month the dates move along with
        // it.
        base_ = core::firstOfMonth(core::today());
        FolderOptions demo;
        demo.demo = true;
        demo.contentDir = o.contentDir;
        for (const Row& r : defaultRows(QStringLiteral("rDol"), demo)) {
            Post p;
            p.cDol = intField(r, "cDol");
            p.status = intField(r, "Status");
            p.codPos = intField(r, "CodPosVse");
            p.spec1 = intField(r, "cSpec1");
            p.dolFrmr = intField(r, "cDolFrmr");
            // Keyed by post code, so the profile tables can look their posts up; if the content
            // repeats a code, the later row wins.
            posts_[p.cDol] = p;
        }
        for (const Row& r : defaultRows(QStringLiteral("rSpec"), demo))
            specFrmr_[intField(r, "cSpec")] = intField(r, "cSpecFrmr");
        deliveredOtd_ = defaultRows(QStringLiteral("rOtd"), demo);
        deliveredFrmrOtd_ = defaultRows(QStringLiteral("FrmrOtd"), demo);
    }

    // The order is fixed. The schedule needs the departments, register rows need the choices and
    // slots made from them, and finishSchedule() needs the rates that the register rows have added
    // up.
    TableRows run() {
        makeDepartments();
        makeSchedule();
        for (int i = 1; i <= o_.registerRows; ++i) addRegisterRow(i);
        finishSchedule();
        // Register rows are numbered from 1, so their count is also the highest cShttLrv given
        // out.
        out_[QStringLiteral("Max")] = {{{QStringLiteral("cShttLrv"), num(o_.registerRows)}}};
        return std::move(out_);
    }

  private:
    // Makes the table on first use. A reference stays good while other tables are added, because a
    // std::map does not move its elements.
    std::vector<Row>& rows(const char* table) { return out_[QString::fromLatin1(table)]; }

    // Goes back the given years and then 0 to spreadDays - 1 days more. With the default spread, a
    // birth date for 30 gives a person who is 30 whole years old on base_ and not yet 31.
    QDate yearsBack(int years, int spreadDays = 365) {
        return base_.addYears(-years).addDays(-rng_.below(spreadDays));
    }

    void makeDepartments() {
        // The delivered units first, then one more unit of a repeated kind per 120 register rows,
        // so that no post of a unit holds more than some sixty rates.
        std::map<int, QString> oidOf;
        for (const Row& r : deliveredFrmrOtd_) {
            const core::Value* oid = field(r, QStringLiteral("OtdOid"));
            const core::Value* name = field(r, QStringLiteral("OtdFrmr"));
            if (!oid || !name) continue;
            for (const Profile& p : profiles())
                if (name->text() == QString::fromUtf8(p.name)) oidOf[p.baseOtd] = oid->text();
        }
        std::vector<Row> otd = deliveredOtd_;
        for (const Profile& p : profiles()) {
            bool delivered = std::any_of(otd.begin(), otd.end(),
                                         [&](const Row& r) { return intField(r, "cOtd") == p.baseOtd; });
            // A profile that the delivered departments lack still gets a row, since its staff will
            // refer to this code.
            if (!delivered)
                otd.push_back({{QStringLiteral("cOtd"), num(p.baseOtd)},
                               {QStringLiteral("Otd"), QString::fromUtf8(p.name)}});
            // Departments are entered in profile order, before any repeated unit. makeSchedule()
            // relies on it when it takes departments_[0] as the administration.
            departments_.push_back({p.baseOtd, &p, oidOf[p.baseOtd]});
        }
        std::map<int, int> copies;
        // Integer division, less the twelve basic units: 1440 rows or fewer add none, while 3000
        // rows give 25 - 12 = 13 extra units, with codes 13 to 25.
        const int extra = std::max(0, o_.registerRows / 120 - static_cast<int>(profiles().size()));
        int code = 13;
        for (int k = 0; k < extra; ++k) {
            // The list has eleven entries and is walked round and round, so the extra unit k = 11
            // is of the same kind as k = 0.
            const Profile& p = profiles()[static_cast<size_t>(kRepeated[k % kRepeated.size()] - 1)];
            while (code == 392) ++code;  // the delivered "other units"
            // The basic unit counts as the first, so copies are numbered from 2. With 13 extra
            // units the therapeutic department comes up at k = 0, 8 and 11 and gets the numbers 2,
            // 3 and 4.
            const int n = ++copies[p.baseOtd] + 1;
            otd.push_back(
                {{QStringLiteral("cOtd"), num(code)},
                 {QStringLiteral("Otd"), QStringLiteral("%1 № %2").arg(QString::fromUtf8(p.name)).arg(n)}});
            departments_.push_back({code, &p, oidOf[p.baseOtd]});
            ++code;
        }
        // The delivered departments are in this list too, because a replaced table holds exactly
        // the rows given for it.
        out_[QStringLiteral("rOtd")] = std::move(otd);
    }

    void makeSchedule() {
        for (size_t d = 0; d < departments_.size(); ++d) {
            const Department& dep = departments_[d];
            for (const auto& [cDol, weight] : dep.profile->posts) {
                auto post = posts_.find(cDol);
                // A post the delivered content does not know gets neither a slot nor a choice.
                // That is why addRegisterRow() can call posts_.at() on whatever it draws.
                if (post == posts_.end()) continue;
                // The index of the slot about to be added. An index is kept and not a pointer, as
                // slots_ goes on growing and may move its elements.
                size_t slot = slots_.size();
                // The catch-all post stands outside the staff schedule.
                if (cDol != 4279)
                    slots_.push_back({cDol, dep.cOtd, dep.profile->vidOtd, post->second.codPos});
                // One entry per unit of weight makes a plain even draw a weighted one. The
                // therapeutic department enters 4 + 7 + 2 + 3 + 1 = 17 choices when all its posts
                // are known, and post 4102 has 7 of them.
                for (int w = 0; w < weight; ++w)
                    choices_.push_back({d, cDol, cDol != 4279 ? static_cast<long long>(slot) : -1});
            }
        }
        // The three heads of the organisation, once each, in the administration.
        for (int cDol : {4049, 4051, 4052})
            if (auto post = posts_.find(cDol); post != posts_.end()) {
                // The choice is stored before its slot, so slots_.size() is still the index that
                // the slot will take. Heads are kept out of choices_ and so are never drawn at
                // random.
                heads_.push_back({0, cDol, static_cast<long long>(slots_.size())});
                slots_.push_back(
                    {cDol, departments_[0].cOtd, departments_[0].profile->vidOtd, post->second.codPos});
            }
    }

    void finishSchedule() {
        std::vector<Row>& shtat = rows("Shtat");
        for (const Slot& s : slots_) {
            // Staffed as occupied plus a vacancy now and then, within the field's 99.99.
            int stav = s.occupied + (rng_.percent(30) ? 25 * rng_.between(1, 4) : 0);
            // The lower bound gives a slot that nobody was placed on 0.25 instead of an empty
            // rate. An occupied sum of 175 with a vacancy of 50 is written as 2.25.
            stav = std::clamp(stav, 25, 9999);
            shtat.push_back({{QStringLiteral("cDol"), num(s.cDol)},
                             {QStringLiteral("cOtd"), num(s.cOtd)},
                             {QStringLiteral("cVidOtd"), num(s.vidOtd)},
                             {QStringLiteral("StavShtat"), rate(stav)},
                             {QStringLiteral("Komment"), QString()},
                             {QStringLiteral("CodPosVse"), num(s.codPos)}});
        }
    }

    struct Choice {
        // Index into departments_, which is complete before the first choice is made.
        size_t department;
        int cDol;
        long long slot;  // -1: no staff-schedule row
    };

    struct Person {
        // The number of the register row on which the person first appeared; later posts of the
        // same person are recorded under it.
        int cPrsnl;
        Row identity;
        int vidOkl;
    };

    void addRegisterRow(int n) {
        // Kinds of salary: main post, internal part-time (2) of a main worker, external
        // part-time (3), internal part-time (4) of an external part-timer.
        int vidOkl = 1;
        // One roll decides among all the kinds: 0 to 7 gives kind 2, 8 to 10 kind 4, 11 to 15 kind
        // 3, the rest kind 1. The first three rows are always main posts, so mains_ has entries
        // from then on. Until an external worker exists, rolls 8 to 10 fall through to kind 3.
        const int roll = rng_.below(100);
        if (n > 3 && roll < 8 && !mains_.empty())
            vidOkl = 2;
        else if (n > 3 && roll < 11 && !externals_.empty())
            vidOkl = 4;
        else if (n > 3 && roll < 16)
            vidOkl = 3;
        // The first rows go to the heads, one each; from then on the post is drawn by weight.
        const Choice& c =
            n <= static_cast<int>(heads_.size()) ? heads_[static_cast<size_t>(n - 1)] : rng_.pick(choices_);
        const Department& dep = departments_[c.department];
        const Post& post = posts_.at(c.cDol);
        int stav = 100;
        // The second draw is made only when the first fails: 85 in 100 main posts are a full rate,
        // and the other 15 are split evenly between 0.75 and 0.50.
        if (vidOkl == 1) stav = rng_.percent(85) ? 100 : (rng_.percent(50) ? 75 : 50);
        if (vidOkl == 3) stav = rng_.percent(50) ? 100 : 50;
        if (vidOkl == 2 || vidOkl == 4) stav = rng_.percent(60) ? 25 : 50;
        // Posts without a schedule row carry slot -1 and are left out of the sum.
        if (c.slot >= 0) slots_[static_cast<size_t>(c.slot)].occupied += stav;

        Row row;
        // Points into persons_, which may move its elements when it grows. It stays good here
        // because a person is added only when there is no owner.
        const Person* owner = nullptr;
        if (vidOkl == 2) owner = &persons_[rng_.pick(mains_)];
        if (vidOkl == 4) owner = &persons_[rng_.pick(externals_)];
        if (owner)
            row = owner->identity;
        else
            row = identity(post);
        // A second post also gets a number of its own in the register; the link to the person is
        // kept through personNumber below.
        row.emplace_back(QStringLiteral("cPrsnl"), num(n));
        row.emplace_back(QStringLiteral("cShttLrv"), num(n));
        // Can be read without a null check: identity() sets bDate, and identityOnly() keeps it for
        // further posts.
        const QDate bDate = field(row, QStringLiteral("bDate"))->date();
        QDate dateDol = bDate.addYears(rng_.between(20, 40)).addDays(rng_.below(365));
        // For a young worker the drawn start can lie after base_; it is then drawn anew from the
        // 30 to 3000 days before it.
        if (dateDol > base_) dateDol = base_.addDays(-rng_.between(30, 3000));
        row.insert(row.end(),
                   {{QStringLiteral("cDol"), num(c.cDol)},
                    {QStringLiteral("cOtd"), num(dep.cOtd)},
                    {QStringLiteral("cVidOtd"), num(dep.profile->vidOtd)},
                    {QStringLiteral("cVidMp"), num(dep.profile->vidMp)},
                    {QStringLiteral("cVidStruct"), num(4)},
                    {QStringLiteral("cVidOkl"), num(vidOkl)},
                    {QStringLiteral("Stav"), rate(stav)},
                    {QStringLiteral("DateDol"), dateDol},
                    {QStringLiteral("NomerPrik"), QStringLiteral("%1-к").arg(n % 100000)},
                    {QStringLiteral("ChislNas"), num(c.cDol == 4001 || c.cDol == 4004 ? 1700 : 0)},
                    {QStringLiteral("DolDop"), c.cDol == 4279 ? QStringLiteral("Рабочий") : QString()},
                    {QStringLiteral("sDateLrv"), std::max(dateDol, QDate(2012, 1, 1))},
                    {QStringLiteral("ChgDate"), base_.addDays(-rng_.below(60))}});
        // Stored as a copy, because the row is still read below for the person's identity and
        // sections.
        rows("Lorvek").push_back(row);

        const int personNumber = owner ? owner->cPrsnl : n;
        // Only a first post creates a person and the education, address and award rows. A
        // part-time row of kind 2 or 4 would otherwise double them.
        if (!owner) {
            Person p{n, identityOnly(row), vidOkl};
            persons_.push_back(std::move(p));
            (vidOkl == 1 ? mains_ : externals_).push_back(persons_.size() - 1);
            addSections(n, post, row);
        }
        // Runs for every register row, so a person with two posts has two records under one
        // number.
        addPostRecord(personNumber, dep, post, vidOkl, stav, dateDol);
    }

    // The identity and education of a new worker, as their person row holds them.
    Row identity(const Post& post) {
        // The share of women depends on the post's status: 92 in 100 for status 3, 65 for status 2
        // and 55 for the others.
        const bool female = rng_.percent(post.status == 3 ? 92 : (post.status == 2 ? 65 : 55));
        const QString stem = rng_.pick(kStems);
        QString fam = stem, im, otch = rng_.pick(kPatronymics);
        if (female) {
            fam += QStringLiteral("а");
            im = rng_.pick(kFemaleNames);
            otch += QStringLiteral("чна");
        } else {
            im = rng_.pick(kMaleNames);
            otch += QStringLiteral("ч");
        }
        const QDate bDate = yearsBack(rng_.between(22, 66));
        const bool medic = post.status >= 1 && post.status <= 5 && post.spec1 != 0;
        const bool higher = post.status == 1 || post.status == 2 || post.status == 4;
        // These values stay for a post that none of the branches below covers.
        int ucheb = 4710, specDipl = 10000007;
        // This test comes first because status 1 is split: with spec1 9999999 it is treated like
        // status 2, and otherwise it falls to the next branch together with status 3.
        if (post.status == 2 || (post.status == 1 && post.spec1 == 9999999)) {
            ucheb = rng_.percent(70) ? 4601 : 4602;
            specDipl = post.cDol == 4004 ? 40201 : (post.cDol == 4015 ? 40401 : 40100);
        } else if (post.status == 3 || post.status == 1) {
            ucheb = 4603;
            specDipl =
                post.cDol == 4105 ? 40804 : (post.cDol == 4106 ? 40805 : (post.cDol == 4104 ? 40803 : 40802));
        } else if (post.status == 4 || post.status == 5) {
            ucheb = post.status == 4 ? 4601 : 4604;
            specDipl = 40500;
        } else if (post.cDol == 4281 || post.cDol == 4284) {
            ucheb = 4709;
            specDipl = 10000002;
        }
        const QDate dateDipl = QDate(bDate.year() + (higher ? 23 : 20), 6, 28);
        // 0 to 3 for a medic, where 0 means no category: the date then stays empty and
        // addSections() writes no FrmrKateg row.
        const int kateg = medic ? rng_.below(4) : 0;
        // One serial per person feeds the SNILS, INN and passport numbers. At most 99999 persons
        // can come up, well below the smallest modulus of 1000000, so none of these numbers
        // repeats.
        const long long serial = ++serial_;
        // A braced list is evaluated from left to right, so the draws follow the order of the
        // fields. Moving or adding a field that draws changes every later value for a given seed.
        Row r = {
            {QStringLiteral("Fam"), fam},
            {QStringLiteral("Im"), im},
            {QStringLiteral("Otch"), otch},
            {QStringLiteral("bDate"), bDate},
            {QStringLiteral("Pol"), female ? QStringLiteral("Ж") : QStringLiteral("М")},
            {QStringLiteral("PensN"), snils(100000000LL + scatterNumber(serial, seedOffset(), 100000000LL))},
            {QStringLiteral("Inn"), inn(3500000000LL + scatterNumber(serial, seedOffset(), 100000000LL))},
            {QStringLiteral("cUcheb"), num(ucheb)},
            {QStringLiteral("SeriaDipl"), digits(rng_.between(1000, 9999), 4)},
            {QStringLiteral("NomerDipl"), digits(rng_.between(1000000, 9999999), 7)},
            {QStringLiteral("RegNomDipl"), num(rng_.between(10000, 99999))},
            {QStringLiteral("DateDipl"), dateDipl},
            {QStringLiteral("cSpecDipl"), num(specDipl)},
            {QStringLiteral("cSpec"), num(medic ? post.spec1 : 0)},
            {QStringLiteral("DtPovKv"), medic ? base_.addDays(-rng_.between(30, 1700)) : QDate()},
            {QStringLiteral("OkSertif"), false},
            {QStringLiteral("Akkred"), medic},
            {QStringLiteral("cKateg"), num(kateg)},
            {QStringLiteral("DateKateg"), kateg ? base_.addDays(-rng_.between(30, 1700)) : QDate()},
            {QStringLiteral("cGragd"), num(1)},
            {QStringLiteral("cVoinObyz"), num(female ? 5 : 1)},
            {QStringLiteral("TelefonP"), QStringLiteral("9%1").arg(digits(rng_.between(0, 999999999), 9))},
            {QStringLiteral("cVidPasp"), num(1)},
            {QStringLiteral("SeriaPasp"), QStringLiteral("19%1").arg(digits(rng_.below(100), 2))},
            {QStringLiteral("NomerPasp"), digits(scatterNumber(serial, seedOffset(), 1000000LL), 6)},
            {QStringLiteral("DatePasp"), bDate.addYears(20).addDays(rng_.below(90))},
            {QStringLiteral("KemVidan"), QStringLiteral("Отделом внутренних дел Северогорского района")},
            {QStringLiteral("DateLpu"), QDate(2005, 9, 1).addDays(rng_.below(6000))},
            {QStringLiteral("cPrichLpu"), num(1)},
            {QStringLiteral("OkPrsnFrmr"), rng_.percent(90)},
            {QStringLiteral("OkAdrFrmr"), rng_.percent(80)}};
        return r;
    }

    // The fields a part-time row repeats from its worker's person row.
    static Row identityOnly(const Row& row) {
        // Passport, telephone and the other fields not listed stay blank in a part-time row. The
        // post fields and row numbers have to stay out: addRegisterRow() appends fresh ones, and
        // field() would find an old entry first.
        static const QStringList kKeep = {"Fam",        "Im",       "Otch",      "bDate",     "Pol",
                                          "PensN",      "Inn",      "cUcheb",    "SeriaDipl", "NomerDipl",
                                          "RegNomDipl", "DateDipl", "cSpecDipl", "cSpec",     "DtPovKv",
                                          "Akkred",     "cKateg",   "DateKateg", "OkPrsnFrmr"};
        Row r;
        for (const auto& [name, value] : row)
            if (kKeep.contains(name, Qt::CaseInsensitive)) r.emplace_back(name, value);
        return r;
    }

    // Shifts the scattered numbers from seed to seed: seed 5 starts 39535 further on. The
    // remainder keeps the offset below eight thousand million; seeds that differ by 1000003 share
    // one.
    long long seedOffset() const { return static_cast<long long>(o_.seed % 1000003ULL) * 7907LL; }

    // A document number of `width` digits (at most 9).
    QString docNumber(int width) {
        // Starting at a power of ten keeps the first digit from being zero: width 6 draws from
        // 100000 to 999999. Width has to be 1 to 9, as it indexes this table both directly and
        // less one.
        static const int kPow[10] = {1,      10,      100,      1000,      10000,
                                     100000, 1000000, 10000000, 100000000, 1000000000};
        return digits(rng_.between(kPow[width - 1], kPow[width] - 1), width);
    }

    void addSections(int cPrsnl, const Post& post, const Row& person) {
        const bool medic = post.spec1 != 0 && post.status <= 5;
        const bool doctor = post.status == 2 || (post.status == 1 && post.spec1 == 9999999);
        const QDate dateDipl = field(person, QStringLiteral("DateDipl"))->date();
        // A speciality without a match in rSpec is written as 0 in each of the sections below.
        const int specDop = specFrmr_.count(post.spec1) ? specFrmr_.at(post.spec1) : 0;
        const core::Value owner = num(cPrsnl);
        // Professional education: one diploma, sometimes a college one before the university.
        auto profObr = [&](QDate date, int level, int vuz, int specObr, int kvalif) {
            // The starting year is six years before the diploma for level 4 and three for other
            // levels. A level 4 diploma of 2010 starts in 2004.
            rows("FrmrProfObr")
                .push_back({{QStringLiteral("cPrsnl"), owner},
                            {QStringLiteral("cMestoObr"), num(1)},
                            {QStringLiteral("cUrovenObr"), num(level)},
                            {QStringLiteral("sGodObr"), num(date.year() - (level == 4 ? 6 : 3))},
                            {QStringLiteral("NomerDok"), docNumber(6)},
                            {QStringLiteral("SeriaDok"), digits(rng_.between(1000, 9999), 4)},
                            {QStringLiteral("DateDok"), date},
                            {QStringLiteral("cVuzSuz"), num(vuz)},
                            {QStringLiteral("cSpecObr"), num(specObr)},
                            {QStringLiteral("cKvalifObr"), num(kvalif)}});
        };
        if (doctor) {
            // The earlier college record lies seven years back so that the two do not overlap:
            // with a university diploma of 2010, college runs from 2000 to 2003 and university
            // from 2004.
            if (rng_.percent(15)) profObr(dateDipl.addYears(-7), 1, 7, 3, 22);
            profObr(dateDipl, 4, rng_.percent(70) ? 1 : 2, post.cDol == 4004 ? 9 : 7,
                    post.cDol == 4004 ? 3 : 9);
        } else if (post.status == 3) {
            profObr(dateDipl, 1, 3, 3, post.cDol == 4105 ? 23 : 22);
        } else if (post.status == 4 || post.status == 5) {
            profObr(dateDipl, post.status == 4 ? 4 : 1, post.status == 4 ? 1 : 4, post.status == 4 ? 5 : 13,
                    post.status == 4 ? 6 : 12);
        } else if (rng_.percent(60)) {
            profObr(dateDipl, 4, 6, 23, 99);
        }
        // Starts in the year of the diploma. The document follows one year and 64 days later,
        // which leads from 28 June to 31 August.
        if (doctor && rng_.percent(75))
            rows("FrmrPosleVuz")
                .push_back({{QStringLiteral("cPrsnl"), owner},
                            {QStringLiteral("cVidPosle"), num(rng_.percent(70) ? 1 : 2)},
                            {QStringLiteral("sGodPosle"), num(dateDipl.year())},
                            {QStringLiteral("NomerDok"), docNumber(6)},
                            {QStringLiteral("SeriaDok"), QStringLiteral("0135")},
                            {QStringLiteral("DateDok"), dateDipl.addYears(1).addDays(64)},
                            {QStringLiteral("cVuzSuz"), num(1)},
                            {QStringLiteral("cSpecDop"), num(specDop)},
                            {QStringLiteral("cMestoObr"), num(1)}});
        if (medic && rng_.percent(80))
            rows("FrmrDopProfObr")
                .push_back({{QStringLiteral("cPrsnl"), owner},
                            {QStringLiteral("cVidDopObr"), num(1)},
                            {QStringLiteral("NomerDok"), docNumber(7)},
                            {QStringLiteral("SeriaDok"), QStringLiteral("ПК")},
                            {QStringLiteral("DateDok"), base_.addDays(-rng_.between(30, 1700))},
                            {QStringLiteral("cVuzSuz"), num(5)},
                            {QStringLiteral("cSpecDop"), num(specDop)},
                            {QStringLiteral("Tema"), QStringLiteral("Актуальные вопросы специальности")},
                            {QStringLiteral("KolChasov"), num(rng_.percent(70) ? 36 : 144)}});
        if (medic && rng_.percent(30))
            rows("FrmrSertif")
                .push_back({{QStringLiteral("cPrsnl"), owner},
                            {QStringLiteral("DateExamen"), base_.addDays(-rng_.between(400, 2500))},
                            {QStringLiteral("NomerDok"), docNumber(7)},
                            {QStringLiteral("SeriaDok"), QStringLiteral("0135")},
                            {QStringLiteral("DateVidach"), base_.addDays(-rng_.between(300, 2400))},
                            {QStringLiteral("cVuzSuz"), num(5)},
                            {QStringLiteral("cSpecDop"), num(specDop)}});
        // The registration number is 35 followed by the person number padded to 16 digits, so it
        // is 18 digits long and differs from person to person.
        if (medic && rng_.percent(60))
            rows("FrmrAkkred")
                .push_back({{QStringLiteral("cPrsnl"), owner},
                            {QStringLiteral("NomerDok"), docNumber(8)},
                            {QStringLiteral("SeriaDok"), QStringLiteral("3500")},
                            {QStringLiteral("RegNomer"), QStringLiteral("35%1").arg(digits(cPrsnl, 16))},
                            {QStringLiteral("cVidAkkred"), num(rng_.percent(70) ? 3 : 1)},
                            {QStringLiteral("DateAkkred"), base_.addDays(-rng_.between(30, 1700))},
                            {QStringLiteral("cVuzSuz"), num(5)},
                            {QStringLiteral("cSpecDop"), num(specDop)}});
        // Taken from the person row and not drawn again, so both tables agree. A category above 0
        // comes with a date in identity(), which is why DateKateg can be read directly.
        const int kateg = intField(person, "cKateg");
        if (kateg)
            rows("FrmrKateg")
                .push_back({{QStringLiteral("cPrsnl"), owner},
                            {QStringLiteral("cKateg"), num(kateg)},
                            {QStringLiteral("DateKateg"), field(person, QStringLiteral("DateKateg"))->date()},
                            {QStringLiteral("cSpecDop"), num(specDop)},
                            {QStringLiteral("cDolFrmr"), num(post.dolFrmr)}});
        if (rng_.percent(5))
            rows("FrmrObshObraz")
                .push_back({{QStringLiteral("cPrsnl"), owner},
                            {QStringLiteral("ObrazovUch"),
                             QStringLiteral("Средняя школа № %1").arg(rng_.between(1, 40))},
                            {QStringLiteral("NomerDok"), docNumber(7)},
                            {QStringLiteral("SeriaDok"), QStringLiteral("А")},
                            {QStringLiteral("DateDok"),
                             QDate(field(person, QStringLiteral("bDate"))->date().year() + 17, 6, 25)}});
        // House, flat and street are drawn once, ahead of the row, because house and flat appear
        // twice: in their own fields and inside the full address text.
        const int house = rng_.between(1, 120), flat = rng_.between(1, 200);
        static const std::vector<QString> kStreets = {"Лесная",     "Садовая",    "Советская",   "Школьная",
                                                      "Набережная", "Молодёжная", "Центральная", "Заречная",
                                                      "Полевая",    "Мира"};
        const QString street = rng_.pick(kStreets);
        rows("FrmrAdres")
            .push_back(
                {{QStringLiteral("cPrsnl"), owner},
                 {QStringLiteral("cVidAdres"), num(1)},
                 {QStringLiteral("DateReg"), field(person, QStringLiteral("bDate"))->date().addYears(18)},
                 {QStringLiteral("NasPnktOid"),
                  QStringLiteral("a1b2c3d4-0000-4000-8000-%1").arg(digits(cPrsnl, 12))},
                 {QStringLiteral("Dom"), QString::number(house)},
                 {QStringLiteral("Kvartira"), QString::number(flat)},
                 {QStringLiteral("AdresPrsnl"),
                  QStringLiteral("Вологодская обл., Северогорский р-н, г. Северогорск, ул. %1, д. %2, кв. %3")
                      .arg(street)
                      .arg(house)
                      .arg(flat)},
                 {QStringLiteral("CodRegion"), QStringLiteral("35")}});
        if (rng_.percent(10))
            rows("Nagrad").push_back(
                {{QStringLiteral("cPrsnl"), owner},
                 {QStringLiteral("cVidNagr"), num(rng_.pick(std::vector<int>{3, 4, 5, 6, 19}))},
                 {QStringLiteral("DateNagrad"), base_.addDays(-rng_.between(100, 7000))},
                 {QStringLiteral("NomDokNagr"), QStringLiteral("Приказ № %1").arg(rng_.between(1, 999))}});
    }

    // The post record of the federal register for one register row.
    void addPostRecord(int cPrsnl, const Department& dep, const Post& post, int vidOkl, int stav,
                       QDate from) {
        // Counts posts across the whole register, not per person. It is what ties a FrmrNeIspol
        // row to the one post it interrupts.
        const int cLichDelo = ++lichDelo_;
        rows("FrmrLichDelo")
            .push_back({{QStringLiteral("cPrsnl"), num(cPrsnl)},
                        {QStringLiteral("OtdOid"), dep.oid},
                        {QStringLiteral("cDolFrmr"), num(post.dolFrmr)},
                        {QStringLiteral("cVidOkl"), num(vidOkl)},
                        {QStringLiteral("Stavka"), rate(stav)},
                        {QStringLiteral("sDate"), from},
                        {QStringLiteral("cLichDelo"), num(cLichDelo)},
                        {QStringLiteral("OkBaza"), rng_.percent(85)}});
        // About three posts in a hundred get an interruption. It begins 60 to 900 days before
        // base_ and lasts 30 to 540 days, so it may still be running.
        if (rng_.percent(3)) {
            const QDate s = base_.addDays(-rng_.between(60, 900));
            rows("FrmrNeIspol")
                .push_back({{QStringLiteral("cPrsnl"), num(cPrsnl)},
                            {QStringLiteral("cLichDelo"), num(cLichDelo)},
                            {QStringLiteral("sDateNeis"), s},
                            {QStringLiteral("eDateNeis"), s.addDays(rng_.between(30, 540))},
                            {QStringLiteral("cPrichNeis"), num(rng_.between(1, 3))}});
        }
    }

    SyntheticOptions o_;
    // Shared by all stages; an extra draw anywhere shifts everything generated after it.
    Rng rng_;
    QDate base_;
    std::map<int, Post> posts_;
    std::map<int, int> specFrmr_;
    std::vector<Row> deliveredOtd_, deliveredFrmrOtd_;
    std::vector<Department> departments_;
    std::vector<Slot> slots_;
    std::vector<Choice> choices_, heads_;
    std::vector<Person> persons_;
    // Indices into persons_, split by the kind of the first post: mains_ can take a further post
    // of kind 2, externals_ one of kind 4.
    std::vector<size_t> mains_, externals_;
    long long serial_ = 0;
    int lichDelo_ = 0;
    TableRows out_;
};

}  // namespace

namespace {

// A month of pay for every person of the register, and a queue of requests to the federal
// register: one per ten persons, documents of 150 to 1500 characters, every seventh withdrawn;
// so that every section of the export file is written at scale.
void addPayrollAndQueue(TableRows& rows, uint64_t seed) {
    // A generator separate from Rng, so changes to the payroll leave the organisation as it was.
    // Unsigned arithmetic wraps at 64 bits, which this recurrence depends on.
    uint64_t state = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    const auto below = [&state](int n) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The low bits of such a generator repeat after short periods, so the upper 31 are used.
        return static_cast<int>((state >> 33) % static_cast<uint64_t>(n));
    };
    const QDate month = core::firstOfMonth(core::today()).addMonths(-1);
    // Both references outlive the later lookup of Lorvek, as a std::map keeps its elements in
    // place.
    std::vector<Row>& zarpl = rows[QStringLiteral("Zarpl")];
    std::vector<Row>& queue = rows[QStringLiteral("ZaprosFrmr")];
    zarpl.clear();
    queue.clear();
    int persons = 0;
    for (const Row& r : rows[QStringLiteral("Lorvek")]) {
        const int kind = intField(r, "cVidOkl");
        // Kinds 2 and 4 are further posts of someone already counted, so skipping them leaves one
        // pay row per person.
        if (kind != 1 && kind != 3) continue;
        const int cPrsnl = intField(r, "cPrsnl");
        // Whole units from 25000 to 84999, turned into hundredths below: a pay of 25000 gives a
        // SummVsego of 25000.50 and a SummNalog of 7500.00.
        const long long pay = 25000 + below(60000);
        zarpl.push_back(
            {{QStringLiteral("cPrsnl"), num(cPrsnl)},
             {QStringLiteral("GodZarpl"), num(month.year())},
             {QStringLiteral("MesecZarpl"), num(month.month())},
             {QStringLiteral("SummVsego"), core::Value(core::Decimal::fromMantissa(pay * 100 + 50, 2))},
             {QStringLiteral("SummDop"), core::Value(core::Decimal::fromMantissa(below(500000), 2))},
             {QStringLiteral("SummNalog"), core::Value(core::Decimal::fromMantissa(pay * 30, 2))}});
        // The counter goes up before the test, so persons 10, 20, 30 and so on get a request.
        if (++persons % 10 != 0) continue;
        const int n = static_cast<int>(queue.size()) + 1;
        const core::Value* snils = field(r, QStringLiteral("PensN"));
        const QString open = QStringLiteral("<person snils=\"%1\">").arg(snils ? snils->text() : QString());
        const QString close = QStringLiteral("</person>");
        // The drawn length includes the tags. With a 14-character SNILS the tags take 40
        // characters, so a length of 150 leaves 110 for the filler.
        const int length = 150 + below(1351);
        QString text =
            open + QString(std::max(0, length - int(open.size() + close.size())), QChar(0x436)) + close;
        // Adding 0 to 27 days to the first of the month stays inside it even in February.
        queue.push_back({{QStringLiteral("cZapros"), num(n)},
                         {QStringLiteral("DateZapros"), core::Value(month.addDays(below(28)))},
                         {QStringLiteral("PensNZapr"), snils ? *snils : core::Value(QString())},
                         {QStringLiteral("NameZapros"), core::Value(QStringLiteral("person.update"))},
                         {QStringLiteral("TextZapros"), core::Value(text)},
                         {QStringLiteral("TimeDelete"),
                          core::Value(n % 7 == 0 ? QStringLiteral("10:15:00") : QString())}});
    }
}

}  // namespace

TableRows syntheticRows(const SyntheticOptions& o) {
    // Checked before anything is generated; the upper limit also keeps the order numbers made from
    // n at five digits or fewer.
    if (o.registerRows < 1 || o.registerRows > 99999)
        throw core::Error(QStringLiteral("mkdata: the synthetic register holds 1 to 99999 rows, not %1")
                              .arg(o.registerRows));
    TableRows rows = Generator(o).run();
    // Has to follow run(), since it reads the finished Lorvek rows.
    addPayrollAndQueue(rows, o.seed);
    // Tables the synthetic organisation leaves empty rather than keep the demo workers' rows.
    for (const char* t : {"FrmrProfObr", "FrmrPosleVuz", "FrmrDopProfObr", "FrmrSertif", "FrmrAkkred",
                          "FrmrKateg", "FrmrObshObraz", "FrmrAdres", "FrmrLichDelo", "FrmrNeIspol", "Nagrad"})
        rows[QString::fromLatin1(t)];
    return rows;
}

void makeSyntheticFolder(const QString& dir, const SyntheticOptions& o) {
    FolderOptions f;
    // Tables that syntheticRows() does not name keep their demo content.
    f.demo = true;
    f.contentDir = o.contentDir;
    // Generated before makeProgramFolder() is called, so a bad row count throws while the folder
    // is still untouched.
    f.replace = syntheticRows(o);
    makeProgramFolder(dir, f);
}

}  // namespace mkdata
