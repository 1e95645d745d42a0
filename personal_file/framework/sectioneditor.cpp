/*
 * Holds one section row as a working copy between the form's controls and the table. Values go
 * from the controls into row_ by store, through rules, pickers or checks, and back by load. Rules
 * added with on() are run by fire(), and the pair pickers end by firing "picked". Save() turns the
 * working copy into an append or an update, chosen by tipKnopki_, with original_ as the baseline
 * an update is compared with.
 */
#include "personal_file/framework/sectioneditor.h"

#include "personal_file/framework/savesection.h"
#include "platform/core/clock.h"
#include "platform/data/cursor.h"
#include "platform/forms/dialogs.h"
#include "register/variables.h"
#include "shell/messages.h"
#include "shell/variables.h"

namespace pf {

SectionEditor::SectionEditor(const SectionDef& def, data::Cursor& table, data::Record row,
                             const QString& tipKnopki, uint32_t recno, int designWidth, int designHeight)
    : myform(designWidth, designHeight),
      def_(def),
      table_(table),
      row_(std::move(row)),
      tipKnopki_(tipKnopki),
      recno_(recno),
      binding_(this, row_) {
    // Taken before the "open" rules run, so a value they force counts as a change and is written
    // by the next update.
    original_ = tableValues();
    regvar::TipKnopki = tipKnopki_;
}

void SectionEditor::Init() {
    myform::Init();
    fire(QStringLiteral("open"));
    // Applied after the "open" rules, so one that enables the button while opening does not
    // override a closed gate.
    if (Zapisat && def_.gate && !def_.gate->get()) Zapisat->setEnabled(false);
}

void SectionEditor::on(const QString& trigger, std::function<void()> rule) {
    rules_[trigger.toLower()].push_back(std::move(rule));
}

// Rules should change values through set(): whatever a rule puts straight into a bound control is
// overwritten by the closing load.
void SectionEditor::fire(const QString& trigger) {
    binding_.store();
    auto it = rules_.find(trigger.toLower());
    if (it != rules_.end())
        for (const auto& rule : it->second) rule();
    binding_.load();
}

data::Record SectionEditor::tableValues() const {
    data::Record r;
    // Walking the table's own fields leaves out the display texts that row_ also carries.
    for (const dbf::FieldSpec& f : table_.fields()) r.set(f.name, row_.get(f.name));
    return r;
}

EduContext SectionEditor::eduContext() const {
    EduContext ctx;
    ctx.bDate = regvar::bDate;
    ctx.dateOtch = shell::var::DateOtch;
    ctx.today = core::today();
    return ctx;
}

void SectionEditor::clearPair(const char* code, const char* name) {
    set(QString::fromLatin1(code), 0);
    set(QString::fromLatin1(name), QString());
}

void SectionEditor::takePicked(const data::Record& picked, const char* code, const char* name,
                               const char* pickedCode, const char* pickedName) {
    // Without a choice the pair stays as it was: 0 and an empty name if clearPair ran first.
    if (!picked.has(QString::fromLatin1(pickedCode))) return;
    set(QString::fromLatin1(code), picked.get(QString::fromLatin1(pickedCode)));
    set(QString::fromLatin1(name), core::Value(picked.get(QString::fromLatin1(pickedName)).text().trimmed()));
}

void SectionEditor::takePickedAsIs(const data::Record& picked, const char* code, const char* name) {
    if (!picked.has(QString::fromLatin1(code))) return;
    set(QString::fromLatin1(code), picked.get(QString::fromLatin1(code)));
    set(QString::fromLatin1(name), picked.get(QString::fromLatin1(name)));
}

bool SectionEditor::Save() {
    binding_.store();
    normalise();
    const bool append = tipKnopki_ == QLatin1String("APPEND");
    if (!requestKind(append).isEmpty() && !QueueReady()) return false;
    // Shows the normalised values first, so messages from the checks match what the form displays.
    binding_.load();
    regvar::StrError = QString();
    core::RuleHooks hooks;
    hooks.advise = [](const QString& text) { OkMes(text); };
    hooks.notice = hooks.advise;
    const core::Verdict verdict = check(hooks);
    if (verdict.blocked()) {
        regvar::StrError = verdict.error;
        ErrorMes(verdict.error);
        if (QWidget* w = binding_.control(verdict.focus)) w->setFocus();
        return false;
    }
    if (!Continue(confirmText())) return false;
    const data::Record values = tableValues();
    const QString kind = requestKind(append);
    if (append) {
        const uint32_t n = AppendSectionRow(table_, values, kind);
        if (n == 0) return false;
        // A second save must update this row, not append another: if the append returns 57, the
        // next Save passes 57 to UpdateSectionRow.
        recno_ = n;
        tipKnopki_ = QStringLiteral("EDIT");
        regvar::TipKnopki = tipKnopki_;
    } else if (!UpdateSectionRow(table_, recno_, original_, values, kind)) {
        return false;
    }
    // After a column went from 1 to 2 and was saved, the next save compares it with 2 and leaves
    // it out unless it changes again.
    original_ = values;
    regvar::ModiKarta = false;
    forms::dialogs().showWait(QStringLiteral("Запись произведена"));
    return true;
}

void SectionEditor::pickPair(const char* code, const char* name, const std::function<data::Record()>& pick) {
    binding().store();
    clearPair(code, name);
    takePicked(pick(), code, name);
    // Must precede fire, whose store would otherwise copy the old control contents over the pick.
    binding().load();
    fire(QStringLiteral("picked"));
}

void SectionEditor::pickPairAsIs(const char* code, const char* name,
                                 const std::function<data::Record()>& pick) {
    binding().store();
    clearPair(code, name);
    takePickedAsIs(pick(), code, name);
    binding().load();
    fire(QStringLiteral("picked"));
}

}  // namespace pf
