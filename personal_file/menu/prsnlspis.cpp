/*
 * Runs the menu of a worker's personal-file sections. MenuSections holds the fixed table of
 * sections, and the form's constructor turns it into buttons. A click goes to RunSection, which
 * refreshes shared variables from the worker's rows, works out the gate flags through ReadGates
 * and GatesOf, shows a refusal if one applies, and hands the section to OpenSection. The list
 * itself comes from a map filled by SetSectionListOpener, so openers have to be registered before
 * a click can reach them.
 */
#include "personal_file/menu/prsnlspis.h"

#include <QLabel>
#include <QMap>

#include "personal_file/framework/sectionlist.h"
#include "personal_file/framework/workercontext.h"
#include "personal_file/oldfrmr/oldfrmr.h"
#include "personal_file/variables.h"
#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/forms/dialogs.h"
#include "register/variables.h"
#include "shell/globals.h"
#include "shell/menu.h"
#include "shell/messages.h"

namespace pf {

namespace {

// The groups are values of FrmrSpecObr.Parent. Group 0, which ReadGates leaves for a speciality
// missing from the dictionary, is not among them, so such a row cannot count as medical.
bool medicalGroup(int g) {
    return g == 2 || g == 5 || g == 8 || g == 12 || g == 21;
}
// Not the complement of medicalGroup: a group such as 0 or 7 belongs to neither, and then adds
// nothing to OkKategNeMed either.
bool nonMedicalGroup(int g) {
    return g == 33 || g == 34 || g == 35;
}

// Keys are table names in lower case. SetSectionListOpener and RunSection both lower the name, and
// a lookup that did not would miss. The local static is built on first use, so registration does
// not depend on the order in which globals are initialised.
QMap<QString, std::function<void()>>& openers() {
    static QMap<QString, std::function<void()>> m;
    return m;
}

// Fills only what the menu needs; the gate is added later by `add` in MenuSections.
SectionDef menuDef(const char* table, std::vector<SectionRelation> relations, const char* tag) {
    SectionDef d;
    d.table = QString::fromLatin1(table);
    d.relations = std::move(relations);
    d.listTag = QString::fromLatin1(tag);
    return d;
}

// `key` is a field of the section's own table and `child` the dictionary it leads to, as
// cStranaObr leads to Strana.
SectionRelation rel(const char* key, const char* child) {
    return {QString::fromLatin1(key), QString::fromLatin1(child)};
}

}  // namespace

// Flags gather with OR, so one fitting row is enough, but level and group must fit on the same
// row. With rows (level 3, group 33) and (level 1, group 2), OkSertif comes from the second row,
// while OkPosleVuz stays false: the first row is not medical and the second is below level 2.
Gates GatesOf(const std::vector<ProfObrGateRow>& profObr, const std::vector<int>& profKurs, bool hasSertif) {
    Gates g;
    for (const ProfObrGateRow& r : profObr) {
        const bool level14 = r.cUrovenObr >= 1 && r.cUrovenObr <= 4;
        const bool level24 = r.cUrovenObr >= 2 && r.cUrovenObr <= 4;
        g.OkAkkred |= level14;
        g.OkPosleVuz |= level24 && medicalGroup(r.group);
        g.OkSertif |= level14 && medicalGroup(r.group);
        // No level is asked for here; the group alone decides.
        g.OkKategNeMed |= nonMedicalGroup(r.group);
    }
    // Course 5 sets only the first flag, course 6 sets both. With no professional education,
    // course 6 therefore opens DopProfObr and course 5 does not, though either sets OkObshObraz.
    bool kurs5or6 = false, kurs6 = false;
    for (int k : profKurs) {
        kurs5or6 |= k == 5 || k == 6;
        kurs6 |= k == 6;
    }
    g.OkDopProfObr = !profObr.empty() || kurs6;
    g.OkObshObraz = kurs5or6;
    // A certificate alone is not enough: without a professional-education row this stays false.
    g.OkKateg = !profObr.empty() && hasSertif;
    return g;
}

Gates ReadGates(int cPrsnl) {
    data::Session& s = shell::Sess();
    const core::Decimal owner(cPrsnl);
    std::vector<ProfObrGateRow> prof;
    {
        data::Cursor& p = s.cursor(QStringLiteral("FrmrProfObr"));
        data::Cursor& spec = s.cursor(QStringLiteral("FrmrSpecObr"));
        // Has to stand before the filter and order change, so that it captures the dictionary as
        // the caller had it; it is released at the end of the block.
        data::CursorState keepSpec(spec);
        // A filter left on could hide a speciality, and the seek below needs the order by its
        // code.
        spec.clearFilter();
        spec.setOrder(QStringLiteral("cSpecObr"));
        const int fOwner = p.field(QStringLiteral("cPrsnl"));
        const int fLevel = p.field(QStringLiteral("cUrovenObr"));
        const int fSpec = p.field(QStringLiteral("cSpecObr"));
        std::vector<std::pair<int, long long>> rows;
        // The count serves as a plain scan: the lambda collects the worker's rows and its result
        // is not used. The dictionary is searched only after the scan has ended.
        p.count([&](const data::Cursor& c) {
            if (c.number(fOwner) == owner)
                rows.emplace_back(int(c.number(fLevel).toInt64()), c.number(fSpec).toInt64());
            return false;
        });
        const int fParent = spec.field(QStringLiteral("Parent"));
        for (const auto& [level, code] : rows) {
            ProfObrGateRow r;
            r.cUrovenObr = level;
            // A failed seek leaves the group 0, but the row is still added, because its level and
            // its mere presence count in GatesOf.
            if (spec.seek(core::Value(code))) r.group = int(spec.number(fParent).toInt64());
            prof.push_back(r);
        }
    }
    std::vector<int> kurs;
    {
        data::Cursor& o = s.cursor(QStringLiteral("FrmrObshObraz"));
        const int fOwner = o.field(QStringLiteral("cPrsnl"));
        const int fKurs = o.field(QStringLiteral("cProfKurs"));
        o.count([&](const data::Cursor& c) {
            if (c.number(fOwner) == owner) kurs.push_back(int(c.number(fKurs).toInt64()));
            return false;
        });
    }
    data::Cursor& sert = s.cursor(QStringLiteral("FrmrSertif"));
    const int fSertOwner = sert.field(QStringLiteral("cPrsnl"));
    // Here the lambda does return the match, so the count is the number of the worker's
    // certificates.
    const bool hasSertif =
        sert.count([&](const data::Cursor& c) { return c.number(fSertOwner) == owner; }) > 0;
    return GatesOf(prof, kurs, hasSertif);
}

// Built once and never changed afterwards: the click handlers keep references to its elements. The
// order of the `add` calls is the order of the buttons from the top.
const std::vector<MenuSection>& MenuSections() {
    static const std::vector<MenuSection> sections = [] {
        std::vector<MenuSection> v;
        auto add = [&v](const char* button, const char* caption, SectionDef def, const data::Var<bool>* gate,
                        bool wait) {
            def.gate = gate;
            v.push_back({QString::fromLatin1(button), QString::fromUtf8(caption), std::move(def), wait});
        };
        add("ObshObraz", "Среднее (общее) образование", menuDef("FrmrObshObraz", {}, "DateDok"), nullptr,
            true);
        add("ProfObr", "Профессиональное образование",
            menuDef(
                "FrmrProfObr",
                {rel("cStranaObr", "Strana"), rel("cRegCelev", "FrmrRegion"), rel("cVuzSuz", "FrmrVuzSuz"),
                 rel("cSpecObr", "FrmrSpecObr"), rel("cKvalifObr", "FrmrKvalifObr")},
                "DateDok"),
            nullptr, true);
        add("PosleVuz", "Послевузовское образование",
            menuDef("FrmrPosleVuz",
                    {rel("cStranaObr", "Strana"), rel("cVuzSuz", "FrmrVuzSuz"),
                     rel("cSpecDop", "FrmrSpecDop"), rel("cRegCelev", "FrmrRegion")},
                    "DateDok"),
            &pfvar::OkPosleVuz, false);
        add("DopProfObr", "Дополнительное профессиональное образование",
            menuDef("FrmrDopProfObr", {rel("cVuzSuz", "FrmrVuzSuz"), rel("cSpecDop", "FrmrSpecDop")},
                    "DateDok"),
            &pfvar::OkDopProfObr, false);
        add("Sertif", "Сертификат специалиста",
            menuDef("FrmrSertif", {rel("cVuzSuz", "FrmrVuzSuz"), rel("cSpecDop", "FrmrSpecDop")},
                    "DateExamen"),
            &pfvar::OkSertif, false);
        // A gate that is set also makes RunSection recompute the flags. OkKateg is only one of the
        // three that RunSection weighs for this section.
        add("Kateg", "Квалификационная категория",
            menuDef("FrmrKateg", {rel("cSpecDop", "FrmrSpecDop"), rel("cDolFrmr", "FrmrDol")}, "DateKateg"),
            &pfvar::OkKateg, false);
        add("Akkred", "Свидетельство об аккредитации специалиста",
            menuDef("FrmrAkkred",
                    {rel("cVuzSuz", "FrmrVuzSuz"), rel("cSpecObr", "FrmrSpecObr"),
                     rel("cSpecDop", "FrmrSpecDop")},
                    "DateAkkred"),
            &pfvar::OkAkkred, true);
        add("LichDelo", "Личное дело",
            menuDef("FrmrLichDelo", {rel("cDolFrmr", "FrmrDol"), rel("cPrichUvol", "FrmrPrichUvol")},
                    "sDate"),
            nullptr, false);
        add("Adres", "Адреса регистрации (проживания)", menuDef("FrmrAdres", {}, ""), &pfvar::OkAdrFrmr,
            false);
        add("Nagrad", "Награды и поощрения", menuDef("Nagrad", {rel("cVidNagr", "VidNagr")}, "DateNagrad"),
            nullptr, true);
        return v;
    }();
    return sections;
}

// A second call for the same table replaces the first, and the case of the name does not matter.
// An empty function ends in the "not available" message.
void SetSectionListOpener(const QString& table, std::function<void()> open) {
    openers()[table.toLower()] = std::move(open);
}

PrsnlSpisForm::PrsnlSpisForm() : myform(640, 560) {
    setObjectName(QStringLiteral("PrsnlSpis"));
    setWindowTitle(QStringLiteral("Списки по персоналу (ФРМР)"));
    const WorkerContext w = WorkerContext::current();
    auto* heading = new QLabel(QStringLiteral("Федеральный регистр медицинских работников (ФРМР)"), this);
    heading->setObjectName(QStringLiteral("Heading"));
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    heading->setFont(f);
    heading->setAlignment(Qt::AlignCenter);
    heading->setGeometry(10, 10, 620, 28);
    auto* sub = new QLabel(QStringLiteral("Занесение данных для ФРМР "), this);
    sub->setAlignment(Qt::AlignCenter);
    sub->setGeometry(10, 40, 620, 22);
    auto* fioLabel = new QLabel(QStringLiteral("Ф.И.О. работника"), this);
    fioLabel->setGeometry(20, 72, 120, 24);
    Fio = new QLineEdit(this);
    Fio->setObjectName(QStringLiteral("Fio"));
    Fio->setReadOnly(true);
    Fio->setText(w.fio);
    Fio->setGeometry(145, 72, 475, 24);

    // Ten sections 36 apart start at 110 and leave y at 470, so the last button below them spans
    // 476 to 506 of the 560 height. An eleventh section would still fit, a twelfth would not.
    int y = 110;
    for (const MenuSection& s : MenuSections()) {
        auto* b = new QPushButton(s.caption, this);
        b->setObjectName(s.button);
        b->setGeometry(120, y, 400, 30);
        y += 36;
        // A worker the federal register does not know has only the awards.
        if (!w.okPrsnFrmr && s.def.table != QLatin1String("Nagrad")) b->setEnabled(false);
        // Capturing `s` by reference works because it is an element of the static vector, which
        // outlives the form.
        connect(b, &QPushButton::clicked, this, [this, &s] { RunSection(s); });
        sections.push_back(b);
    }
    OldFrmr = new QPushButton(QStringLiteral("Старый ФРМР (формат 2010 года)"), this);
    OldFrmr->setObjectName(QStringLiteral("OldFrmr"));
    OldFrmr->setGeometry(120, y + 6, 400, 30);
    connect(OldFrmr, &QPushButton::clicked, this, [] { old::PrsnlSpisOldFrmr(); });
}

// OldFrmr is kept outside `sections`, hence the separate test; an unknown name gives null.
QPushButton* PrsnlSpisForm::button(const QString& name) const {
    for (QPushButton* b : sections)
        if (b->objectName() == name) return b;
    return name == QLatin1String("OldFrmr") ? OldFrmr : nullptr;
}

// The shared variables are set before the list opens, since the list and its editor read them. The
// worker context is taken anew at each click.
void PrsnlSpisForm::RunSection(const MenuSection& s) {
    if (s.wait) forms::showWaitForDialog(QStringLiteral("Идет просмотр данных ..."));
    const WorkerContext w = WorkerContext::current();
    const QString& t = s.def.table;
    auto is = [&t](const char* name) { return t == QLatin1String(name); };
    if (is("FrmrAdres")) {
        pfvar::OkAdrFrmr = w.lorvekRow().OkAdrFrmr;
    } else if (is("FrmrAkkred") || is("Nagrad")) {
        const LorvekRow r = w.lorvekRow();
        regvar::PensN = r.PensN;
        // EditNagrad::check takes the birth date from this variable, so it must be set before the
        // awards open.
        if (is("Nagrad")) regvar::bDate = r.bDate;
    }
    // The address flag was already taken from the worker's row above. Sections without a gate skip
    // this block and leave the flags of the previous gated click in place.
    if (s.def.gate && !is("FrmrAdres")) {
        const Gates g = ReadGates(w.cPrsnl);
        pfvar::OkAkkred = g.OkAkkred;
        pfvar::OkPosleVuz = g.OkPosleVuz;
        pfvar::OkDopProfObr = g.OkDopProfObr;
        pfvar::OkSertif = g.OkSertif;
        pfvar::OkObshObraz = g.OkObshObraz;
        pfvar::OkKategNeMed = g.OkKategNeMed;
        pfvar::OkKateg = g.OkKateg;
        QString refusal;
        if (is("FrmrPosleVuz") && !g.OkPosleVuz) refusal = kRefusalPosleVuz;
        if (is("FrmrDopProfObr") && !g.OkDopProfObr) refusal = kRefusalDopProfObr;
        if (is("FrmrSertif") && !g.OkSertif) refusal = kRefusalSertif;
        if (is("FrmrAkkred") && !g.OkAkkred) refusal = kRefusalAkkred;
        if (is("FrmrKateg")) {
            // The category is open to any of three roads; its list reads the three flags.
            if (!g.OkObshObraz && !g.OkKategNeMed && !g.OkKateg) refusal = kRefusalKateg;
        }
        if (!refusal.isEmpty()) ErrorMes(refusal);
    }
    const auto it = openers().constFind(t.toLower());
    // The lambda holds locals by reference, so it may run only while this method is still active.
    OpenSection(s.def, [&] {
        if (it != openers().constEnd() && *it)
            (*it)();
        else
            OkMes(shell::notAvailableText(s.caption));
    });
}

// The form lives on the stack, so Show must not return before the window is closed.
void PrsnlSpis() {
    PrsnlSpisForm form;
    form.Show();
}

}  // namespace pf
