/*
 * Gives the summaries by post their common ground: an in-memory copy of rDol, a filter wrapper
 * that hands a condition typed rows, and a temporary cursor tied to a scope. The copy is a
 * snapshot, so edits to rDol made after a PostDict is built do not reach it. A TempCursor has to
 * outlive the printing that reads it, because its destructor closes the alias.
 */
#include "reports_export/reportkit.h"

#include <memory>

#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "shell/globals.h"
#include "shell/tempcursors.h"

namespace reports {

// The relations and filter are cleared first, so that no condition left by the caller hides a post
// from the loop.
PostDict::PostDict() {
    data::Cursor& rdol = shell::Sess().cursor(QStringLiteral("rDol"));
    data::CursorState keep(rdol);
    rdol.clearRelations();
    rdol.clearFilter();
    rdol.setOrder(QStringLiteral("cDol"));
    const int cDol = rdol.field(QStringLiteral("cDol"));
    const int status = rdol.field(QStringLiteral("Status"));
    const int grup = rdol.field(QStringLiteral("cGrupDol"));
    const int cod = rdol.field(QStringLiteral("CodPosVse"));
    for (rdol.goTop(); !rdol.eof(); rdol.skip()) {
        const int code = rdol.value(cDol).toInt();
        if (posts_.contains(code)) continue;  // the first row of a code, as a seek finds it
        posts_.insert(code, {rdol.value(status).toInt(), rdol.value(grup).toInt(), rdol.value(cod).toInt()});
        order_ << code;
    }
}

const PostInfo* PostDict::find(int cDol) const {
    auto it = posts_.constFind(cDol);
    return it == posts_.constEnd() ? nullptr : &*it;
}

int PostDict::status(int cDol) const {
    const PostInfo* p = find(cDol);
    return p ? p->Status : 0;
}

data::Cursor::Predicate LorvekWhere(std::function<bool(const LorvekRow&)> condition) {
    // The field positions are looked up at the first row tested and reused afterwards. They sit
    // behind a shared pointer because a std::function must be copyable; copies of the predicate
    // share one lookup.
    auto fields = std::make_shared<std::unique_ptr<LorvekFields>>();
    return [fields, condition = std::move(condition)](const data::Cursor& c) {
        if (!*fields) *fields = std::make_unique<LorvekFields>(c);
        return condition(ReadLorvekRow(c, **fields));
    };
}

TempCursor::TempCursor(const QString& name)
    : cursor_(&UseTempPrg(shell::Sess(), name)), alias_(cursor_->alias()) {}

// The destructor may run while another exception unwinds a print, and a second one leaving it
// would end the program.
TempCursor::~TempCursor() {
    try {
        shell::Sess().close(alias_);
    } catch (...) {
    }
}

void TempCursor::select() const {
    shell::Sess().select(alias_);
}

bool OlderThanFive(const QDate& date, const QDate& at) {
    // 1826 days give 7304 and are not yet older; 1827 days give 7308 and are.
    return 4 * date.daysTo(at) > 7305;
}

const QStringList kGrupDolLabels = {
    QStringLiteral("Участковая служба"), QStringLiteral("Родовспоможение"),
    QStringLiteral("Скорая помощь"),     QStringLiteral("Фапы"),
    QStringLiteral("Бюджет области"),    QStringLiteral("Прочие должности"),
};

QRect PrintPlace(int top) {
    return QRect(70, top, 110, 28);
}

void PlaceExit(QPushButton* exit, int top) {
    exit->setGeometry(200, top, 110, 28);
}

}  // namespace reports
