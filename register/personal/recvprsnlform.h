#pragma once
// The form RecvPrsnl "Реквизиты персонала" over a personal-details editor: two pages bound to the
// copy, the leave handlers and the country rule applied as inputs are left, the buttons of the
// editor, and Esc that asks while something is unsaved. The form holds no rule of its own: every
// step is one of the copy's, the save's or the buttons' functions, and the form shows the copy
// again after each.
#include <QPointer>
#include <functional>

#include "common/myform.h"
#include "platform/data/variables.h"
#include "platform/forms/binding.h"
#include "register/personal/recvprsnlsave.h"

class QPushButton;

namespace forms {
class PageFrame;
}

namespace recvprsnl {

// The country picker: reads and fills the variables cStrana and Strana (empty when nothing is
// chosen). Empty: "Выбрать" tells that the picker is not in this build.
using StranaPicker = std::function<void()>;

// "Выбрать" (country): marks the copy changed, empties the picker's result and search text, opens
// the picker over Strana ordered by name, then takes its result as the copy's country (so leaving
// the picker without a choice clears it). Strana is given back in its order and filter.
void SelectStranaStep(PrsnlCopy& copy, const StranaPicker& picker);

struct RecvPrsnlSetup {
    int cLpu = 0;            // the installation's organisation code
    QString programDir;      // where LorvekApp lies
    QString emailZent;       // the centre's closed-network address
    PrsnlRulesRunner rules;  // TablePrsnlRules() in the program
    StranaPicker selectStrana;
};

class RecvPrsnlForm : public myform {
  public:
    static constexpr int kDesignWidth = 760;
    static constexpr int kDesignHeight = 470;

    RecvPrsnlForm(PrsnlEditor& editor, data::Cursor& lorvek, const PrsnlNames& names, RecvPrsnlSetup setup,
                  QWidget* parent = nullptr);

    ~RecvPrsnlForm() override;

    void Init() override;
    bool KeyPress(QKeyEvent* e) override;

    forms::PageFrame* PageFrame1 = nullptr;
    QPushButton* IzBazy = nullptr;
    QPushButton* SelectStrana = nullptr;
    QPushButton* ZagruzPasportFrmr = nullptr;
    QPushButton* SaveRecvPrsnl = nullptr;
    QPushButton* ZagruzDopDataFrmr = nullptr;

    const forms::Binding& binding() const { return binding_; }

  private:
    // Controls → copy (unless told not to), a step on the copy, copy → controls.
    void step(const std::function<void()>& f, bool fromControls = true);
    void countryRule();

    PrsnlEditor& ed_;
    data::Cursor& lorvek_;
    const PrsnlNames& names_;
    RecvPrsnlSetup setup_;
    data::Record record_;
    forms::Binding binding_;
};

// RecvPrsnl(mode): the editor for the current row of Lorvek, modal; the list's cursor is given
// back with its relations, order and record. `mode` names the edition (the organisation's).
void RecvPrsnl(const QString& mode);

}  // namespace recvprsnl
