#pragma once
// The post-assignment editor RecvShttDol: its entry procedure, the form with five pages over the
// working copy, and its side dialogs. The form applies what the copy's pure parts decide (the
// mode set-up, the enabling rules, the picker steps, the save) and nothing more.
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "common/myform.h"
#include "platform/data/variables.h"
#include "platform/forms/binding.h"
#include "register/editor/shttdolenabling.h"
#include "register/editor/shttdolpickers.h"
#include "register/editor/shttdolsave.h"

class QLabel;
class QLineEdit;

namespace forms {
class PageFrame;
}

// What the form calls; the entry procedure fills it from the run, tests script it.
struct RecvShttDolDeps {
    const shttdol::Names* names = nullptr;
    shttdol::RulesRunner rules;
    shttdol::Pickers pickers;
    shttdol::EnablingContext ctx;
    QDate today;
    // "Из базы": fills the copy from the regional base of workers; true when a worker was taken.
    std::function<bool(shttdol::Copy&)> izBazy;
};

class RecvShttDolForm : public myform {
    Q_OBJECT
  public:
    RecvShttDolForm(shttdol::Editor& editor, RecvShttDolDeps deps, QWidget* parent = nullptr);

    void Init() override;
    bool KeyPress(QKeyEvent* e) override;

    shttdol::Editor& editor() { return ed_; }
    forms::Binding& binding() { return binding_; }
    // The control of a field or a button by its name.
    QWidget* control(const QString& name) const;

    forms::PageFrame* Pages = nullptr;
    QPushButton* Save = nullptr;
    QPushButton* IzBazy = nullptr;
    QLabel* StatusLine = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* page(int i);
    template <class W>
    W* input(int page, int y, const QString& caption, const QString& name, W* w, int width,
             int labelHeight = 24);
    QPushButton* button(QWidget* page, const QString& name, const QString& caption, const QRect& g,
                        std::function<void()> handler);
    void build();
    void watch(QWidget* w, const QString& name);
    void leave(const QString& name);
    void fromControls();
    void refresh(shttdol::Step step);
    void changed();
    void openDopRecvIskl();
    void openDopRecvPrimech();
    void runIzBazy();

    shttdol::Editor& ed_;
    RecvShttDolDeps deps_;
    data::Record record_;
    forms::Binding binding_;
    bool applying_ = false;
};

// "Дополнительный реквизит исключения из Лорвека": the date of death.
class DopRecvIskl : public myform {
    Q_OBJECT
  public:
    explicit DopRecvIskl(data::Record& record, QWidget* parent = nullptr);
    forms::Binding binding;
};

// "Дополнительные реквизиты (примечание)".
class DopRecvPrimech : public myform {
    Q_OBJECT
  public:
    // `changed` is called for every entry that sets ModiKarta.
    DopRecvPrimech(data::Record& record, std::function<void()> changed, QWidget* parent = nullptr);
    forms::Binding binding;
};

// The pickers over the run's dictionaries.
shttdol::Pickers TablePickers();

// The entry: the reporting-month notices, the copy for the mode over the current row of Lorvek,
// the list's relations off and rPrich in display order while the form is open, put back after.
void RecvShttDol(const QString& mode);
