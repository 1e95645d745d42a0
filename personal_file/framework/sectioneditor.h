#pragma once
// The edit form of a section: a working copy of one row (the table's columns and the display
// texts of the chosen codes), controls bound to it, rules that force values (normalisation) and
// enable controls, run on named triggers ("open", "cMestoObr", "DateDok", ...), and "Записать".
// Mode "APPEND" until the first save, "EDIT" after it (TipKnopki).
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "common/myform.h"
#include "personal_file/framework/educhecks.h"
#include "personal_file/framework/section.h"
#include "platform/core/rules.h"
#include "platform/data/variables.h"
#include "platform/forms/binding.h"

namespace data {
class Cursor;
}

namespace pf {

class SectionEditor : public myform {
    Q_OBJECT
  public:
    // `row` holds every column of the table and the display texts; `recno` is the row edited
    // in mode "EDIT" (0 in "APPEND").
    SectionEditor(const SectionDef& def, data::Cursor& table, data::Record row, const QString& tipKnopki,
                  uint32_t recno, int designWidth, int designHeight);

    const QString& TipKnopki() const { return tipKnopki_; }
    uint32_t recno() const { return recno_; }
    data::Record& row() { return row_; }
    forms::Binding& binding() { return binding_; }
    const SectionDef& def() const { return def_; }

    // A rule that runs on the trigger, after the controls were stored and before they are shown
    // again. Rules of one trigger run in the order they were added.
    void on(const QString& trigger, std::function<void()> rule);
    // Controls → working copy, the trigger's rules, working copy → controls.
    void fire(const QString& trigger);

    // "Записать": the checks, the confirmation, the write and the request. true when written.
    bool Save();

    QPushButton* Zapisat = nullptr;

    // The rules of "open", once before the form is first shown.
    void Init() override;

  protected:
    // The section's checks over the working copy (advisories through the hooks).
    virtual core::Verdict check(const core::RuleHooks& hooks) = 0;
    // Values the form forces before the checks (pure over the working copy).
    virtual void normalise() {}
    // The request a save queues (the section's create or update); empty: none.
    virtual QString requestKind(bool append) const { return append ? def_.kindCreate : def_.kindUpdate; }
    // The question before the write.
    virtual QString confirmText() const { return QStringLiteral("записать ?"); }
    // The table's columns of the working copy.
    data::Record tableValues() const;

    // A working-copy value by name.
    core::Value v(const QString& name) const { return row_.get(name); }
    void set(const QString& name, const core::Value& value) { row_.set(name, value); }

    // The worker's birth date, the reporting month and today, which the education checks are
    // judged by (the organisation's region is the section's to add).
    EduContext eduContext() const;

    // A code and its name emptied, as before a picker runs.
    void clearPair(const char* code, const char* name);
    // A picker's chosen record into the working copy: its `pickedCode` into `code` and its
    // trimmed `pickedName` into `name` (the same names when not given); nothing when the picker
    // was left without a choice.
    void takePicked(const data::Record& picked, const char* code, const char* name) {
        takePicked(picked, code, name, code, name);
    }
    void takePicked(const data::Record& picked, const char* code, const char* name, const char* pickedCode,
                    const char* pickedName);
    // The same with the name taken as the picker holds it (already a display text).
    void takePickedAsIs(const data::Record& picked, const char* code, const char* name);
    // A picker run into a code and its name: the pair emptied first (a picker left without a
    // choice leaves it so), the choice taken, the form refreshed and its rules told.
    void pickPair(const char* code, const char* name, const std::function<data::Record()>& pick);
    // The same with the name taken as the picker holds it.
    void pickPairAsIs(const char* code, const char* name, const std::function<data::Record()>& pick);

  private:
    const SectionDef& def_;
    data::Cursor& table_;
    data::Record row_;
    data::Record original_;
    QString tipKnopki_;
    uint32_t recno_;
    forms::Binding binding_;
    std::map<QString, std::vector<std::function<void()>>> rules_;
};

}  // namespace pf
