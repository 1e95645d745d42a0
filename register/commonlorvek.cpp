// The display functions: one list of (argument form, twin, field, dictionary), from which both
// the C++ functions and the expression functions are made, so that a grid column and a procedure
// can never show different labels for one code.
#include "register/commonlorvek.h"

#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "platform/expr/expr.h"
#include "shell/dictionaries.h"
#include "shell/globals.h"
#include "shell/variables.h"

// Every display function: WITH(form with an argument, twin, field, dictionary), ONLY(twin, field,
// dictionary) for those that have no argument form.
#define LV_DISPLAY_FUNCTIONS(WITH, ONLY)                      \
    WITH(VidOkl, VidOklBrow, cVidOkl, aVidOkl)                \
    WITH(VidOtd, VidOtdBrow, cVidOtd, aVidOtd)                \
    WITH(VidMp, VidMpBrow, cVidMp, aVidMp)                    \
    WITH(VidStruct, VidStructBrow, cVidStruct, aVidStruct)    \
    WITH(Kateg, KategBrow, cKateg, aKateg)                    \
    ONLY(KategFedBrow, cKategFed, aKateg)                     \
    ONLY(UchStep, cUchStep, aUchStep)                         \
    WITH(StatusLrv, StatusLrvBrow, cStatusLrv, aStatusLrv)    \
    WITH(StatusDol, StatusDolBrow, Status, aStatusDol)        \
    WITH(StatusSpec, StatusSpecBrow, Status, aStatusSpec)     \
    WITH(UtochDol, BrowUtochDol, cUtochDol, aUtochDol)        \
    WITH(VoinObyz, VoinObyzBrow, cVoinObyz, aVoinObyz)        \
    WITH(VidObraz, VidObrazBrow, cVidObraz, aVidObraz)        \
    WITH(VidPosle, VidPosleBrow, cVidPosle, aVidPosle)        \
    WITH(UchStepFed, UchStepFedBrow, cUchStep, aUchStepFed)   \
    WITH(VidOklFed, VidOklFedBrow, cVidOklFed, aVidOklFed)    \
    WITH(VidStart, VidStartBrow, cVidStart, aVidStart)        \
    WITH(VidEnd, VidEndBrow, cVidEnd, aVidEnd)                \
    ONLY(BrowVidPosleVuzFrmr, cVidPosle, aVidPosleVuzFrmr)    \
    ONLY(BrowVidAkkredFrmr, cVidAkkred, aVidAkkredFrmr)       \
    ONLY(BrowVidDopProfObr, cVidDopObr, aVidDopProfObrFrmr)   \
    ONLY(BrowVidAdresFrmr, cVidAdres, aVidAdresFrmr)          \
    ONLY(BrowProfKursFrmr, cProfKurs, aProfKursFrmr)          \
    ONLY(BrowPrichNeIspolFrmr, cPrichNeis, aPrichNeIspolFrmr) \
    ONLY(RusMesecZarplBrow, MesecZarpl, aMesecZarpl)

namespace {

// The month of a payroll row in the list of one worker's months.
constexpr const char* kMesecZarpl[] = {"январь", "февраль", "март",     "апрель",  "май",    "июнь",
                                       "июль",   "август",  "сентябрь", "октябрь", "ноябрь", "декабрь"};
const LabelArray aMesecZarpl("aMesecZarpl", kMesecZarpl);

struct DisplayFunction {
    const char* withCode;  // the form with an argument; nullptr when there is only the twin
    const char* twin;      // the form over the current row
    const char* field;
    const LabelArray* labels;
};

#define LV_ROW_WITH(withCode, twin, field, labels) {#withCode, #twin, #field, &labels},
#define LV_ROW_ONLY(twin, field, labels) {nullptr, #twin, #field, &labels},
const DisplayFunction kDisplay[] = {LV_DISPLAY_FUNCTIONS(LV_ROW_WITH, LV_ROW_ONLY)};
#undef LV_ROW_WITH
#undef LV_ROW_ONLY

// A code as a numeric field holds it; a null (an empty expression value) is no value.
int codeOf(const core::Value& v) {
    if (v.isNull()) return 0;
    if (v.isNumber()) return v.toInt();
    throw core::Error(QStringLiteral("Код должен быть числом: ") + v.toDisplay());
}

// The code in a field of the current row of the selected table.
int currentCode(const char* field) {
    return codeOf(shell::Sess().current().value(QString::fromLatin1(field)));
}

QString currentText(const char* field) {
    return shell::Sess().current().value(QString::fromLatin1(field)).text();
}

// A field through an expression's context: the row of the cursor the expression is evaluated over.
core::Value contextField(expr::Context& ctx, const char* field) {
    const QString name = QString::fromLatin1(field);
    std::optional<core::Value> v = ctx.field(name);
    if (!v) throw expr::Error(expr::ErrorKind::UnknownName, -1, QStringLiteral("Нет поля ") + name, name);
    return *v;
}

QString rtrimmed(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ') --n;
    return s.left(n);
}

}  // namespace

#define LV_DEFINE_WITH(withCode, twin, field, labels) \
    QString withCode(int code) {                      \
        return labels.label(code);                    \
    }                                                 \
    QString twin() {                                  \
        return labels.label(currentCode(#field));     \
    }
#define LV_DEFINE_ONLY(twin, field, labels)       \
    QString twin() {                              \
        return labels.label(currentCode(#field)); \
    }
LV_DISPLAY_FUNCTIONS(LV_DEFINE_WITH, LV_DEFINE_ONLY)
#undef LV_DEFINE_WITH
#undef LV_DEFINE_ONLY

QString BrowVuzSuz(int cMestoObr, const QString& vuzSuz, const QString& inostrVuz) {
    return rtrimmed(cMestoObr == 1 ? vuzSuz : inostrVuz);
}

QString BrowVuzSuz() {
    data::Session& s = shell::Sess();
    const int place = currentCode("cMestoObr");
    QString vuzSuz;
    if (place == 1) {
        // The list relates cVuzSuz into the dictionary; without the dictionary there is no name.
        if (data::Cursor* dict = s.find(QStringLiteral("FrmrVuzSuz")))
            vuzSuz = dict->eof() ? QString() : dict->value(QStringLiteral("VuzSuz")).text();
        return BrowVuzSuz(place, vuzSuz, QString());
    }
    return BrowVuzSuz(place, QString(), currentText("InostrVuz"));
}

QString OrganizLichDelo(const QString& organiz, const QString& lpu) {
    const QString own = organiz.trimmed();
    return own.isEmpty() ? rtrimmed(lpu) : rtrimmed(organiz);
}

QString OrganizLichDelo() {
    return OrganizLichDelo(currentText("Organiz"), shell::var::Lpu.get());
}

void RegisterCommonLorvekFunctions(expr::Functions& functions) {
    for (const DisplayFunction& f : kDisplay) {
        const LabelArray* labels = f.labels;
        if (f.withCode)
            functions.add(QString::fromLatin1(f.withCode), 1, 1,
                          [labels](const std::vector<core::Value>& a, expr::Context&) {
                              return core::Value(labels->label(codeOf(a[0])));
                          });
        const char* field = f.field;
        functions.add(QString::fromLatin1(f.twin), 0, 0,
                      [labels, field](const std::vector<core::Value>&, expr::Context& ctx) {
                          return core::Value(labels->label(codeOf(contextField(ctx, field))));
                      });
    }
    functions.add(
        QStringLiteral("BrowVuzSuz"), 0, 0, [](const std::vector<core::Value>&, expr::Context& ctx) {
            const int place = codeOf(contextField(ctx, "cMestoObr"));
            if (place != 1)
                return core::Value(BrowVuzSuz(place, QString(), contextField(ctx, "InostrVuz").text()));
            std::optional<core::Value> name =
                ctx.aliasField(QStringLiteral("FrmrVuzSuz"), QStringLiteral("VuzSuz"));
            return core::Value(BrowVuzSuz(place, name ? name->text() : QString(), QString()));
        });
    functions.add(
        QStringLiteral("OrganizLichDelo"), 0, 0, [](const std::vector<core::Value>&, expr::Context& ctx) {
            std::optional<core::Value> lpu = ctx.variable(QStringLiteral("Lpu"));
            return core::Value(
                OrganizLichDelo(contextField(ctx, "Organiz").text(), lpu ? lpu->text() : QString()));
        });
}
