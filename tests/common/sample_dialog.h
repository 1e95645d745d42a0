/*
 * Builds one dialog with a fixed 600 by 400 layout and fixed sample data, against which the form
 * tests work out their expected sizes. The constructor creates the controls, fills the two pages
 * and then attaches the page rescalers. After that it fills a temporary cursor in the dialog's own
 * session and connects the grid to it through a model. Because the session is a member while the
 * grid and model are Qt children, the destructor has to take these two down itself. Changing a
 * coordinate, font size or column width here changes the numbers expected in the tests.
 */
#pragma once
// A dialog of the kind the system builds on myform: masked fields, a numeric field, a code
// combo, an option group, a page frame with two pages and a grid over a cursor, all at design
// coordinates.
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

#include "common/myform.h"
#include "platform/data/session.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"

class SampleDialog : public myform {
  public:
    explicit SampleDialog(QWidget* parent = nullptr) : myform(600, 400, parent) {
        setWindowTitle(QStringLiteral("Реквизиты работника"));
        // The tests take 9 pt as the design size of every font; controls created below inherit it
        // from the dialog.
        setFont(QFont(font().family(), 9));
        Fam = new QLineEdit(this);
        Fam->setObjectName(QStringLiteral("Fam"));
        Fam->setGeometry(10, 10, 200, 24);
        Fam->setText(QStringLiteral("Иванова"));
        // The same 5 and 2 as the Stavka field of the cursor below.
        Stavka = new forms::NumberEdit(this, 5, 2);
        Stavka->setObjectName(QStringLiteral("Stavka"));
        Stavka->setGeometry(220, 10, 60, 24);
        // Deliberately an ordinary text box, so that it becomes numeric only when a test's
        // resolver recognises its object name.
        Summa = new QLineEdit(this);
        Summa->setObjectName(QStringLiteral("Summa"));
        Summa->setGeometry(10, 40, 100, 24);
        cVidOkl = new forms::CodeCombo(this);
        cVidOkl->setObjectName(QStringLiteral("cVidOkl"));
        cVidOkl->setGeometry(10, 70, 270, 24);
        cVidOkl->setLabels({QStringLiteral("основной"), QStringLiteral("внутреннее совместительство"),
                            QStringLiteral("внешнее совместительство"), QStringLiteral("совмещение")});
        // A width of 0 hides the second column and leaves only the first, 250 wide, to be seen.
        cVidOkl->setColumnWidths(QStringLiteral("250,0"));
        cVidOkl->setCode(1);

        StatusDol = new forms::OptionGroup(this);
        StatusDol->setObjectName(QStringLiteral("StatusDol"));
        StatusDol->setGeometry(300, 10, 200, 80);
        // Button rectangles are relative to the group, not to the dialog.
        StatusDol->addButton(QStringLiteral("Врачи"), QRect(10, 10, 180, 20));
        StatusDol->addButton(QStringLiteral("Средний медперсонал"), QRect(10, 45, 180, 20));
        StatusDol->setValue(1);

        PageFrame1 = new forms::PageFrame(this);
        PageFrame1->setObjectName(QStringLiteral("PageFrame1"));
        PageFrame1->setGeometry(10, 110, 280, 240);
        QWidget* p1 = PageFrame1->addPage(QStringLiteral("Page1"), QStringLiteral("Личные данные"));
        PensN = new forms::MaskedEdit(p1);
        PensN->setObjectName(QStringLiteral("PensN"));
        PensN->setSystemMask(QStringLiteral("999-999-999 99"));
        PensN->setValue(QStringLiteral("112-233-445 95"));
        PensN->setGeometry(10, 10, 140, 24);
        bDate = new forms::DateEdit(p1);
        bDate->setObjectName(QStringLiteral("bDate"));
        bDate->setValue(QDate(1980, 5, 17));
        bDate->setGeometry(10, 45, 100, 24);
        QWidget* p2 = PageFrame1->addPage(QStringLiteral("Page2"), QStringLiteral("Должность"));
        cVidOtd = new forms::CodeCombo(p2);
        cVidOtd->setObjectName(QStringLiteral("cVidOtd"));
        cVidOtd->setLabels({QStringLiteral("Амбулаторная медицинская помощь"),
                            QStringLiteral("Стационарная медицинская помощь")});
        cVidOtd->setColumnWidths(QStringLiteral("200,0"));
        cVidOtd->setGeometry(10, 10, 200, 24);
        // Called once both pages hold their controls at design positions; from then on each page
        // scales its own controls.
        AttachResizeObjects(PageFrame1);

        data::TableDef def;
        def.name = QStringLiteral("LrvTmp");
        def.fields = {{QStringLiteral("Fam"), 'C', 30, 0},
                      {QStringLiteral("Dol"), 'C', 40, 0},
                      {QStringLiteral("Stavka"), 'N', 5, 2}};
        // The session keeps the cursor; lrv only points to it and is valid as long as the session
        // lives.
        lrv = &session.useTemp(def);
        const char* rows[][3] = {{"Иванова", "врач-терапевт", "1.00"},
                                 {"Петров", "врач-хирург", "0.50"},
                                 {"Сидорова", "медицинская сестра", "1.00"},
                                 {"Кузнецов", "фельдшер", "0.25"}};
        for (const auto& row : rows) {
            data::Record r;
            r.set(QStringLiteral("Fam"), QString::fromUtf8(row[0]));
            r.set(QStringLiteral("Dol"), QString::fromUtf8(row[1]));
            // The result of parse is used without a check, which relies on each text in the table
            // above being a valid number.
            r.set(QStringLiteral("Stavka"), *core::Decimal::parse(QString::fromUtf8(row[2])));
            lrv->appendRecord(r);
        }
        // Puts the cursor on the first record, wherever the appends have left it.
        lrv->goTop();
        model = new forms::CursorModel(*lrv, this);
        model->addColumn(QStringLiteral("Фамилия"), QStringLiteral("Fam"));
        model->addColumn(QStringLiteral("Должность"), QStringLiteral("Dol"));
        model->addColumn(QStringLiteral("Ставка"), QStringLiteral("Stavka"));
        Grid1 = new forms::Grid(this);
        Grid1->setObjectName(QStringLiteral("Grid1"));
        // The model comes before the column widths, because the view has no columns to size until
        // it has one.
        Grid1->setCursorModel(model);
        Grid1->setGeometry(300, 110, 290, 240);
        Grid1->setColumnWidth(0, 100);
        Grid1->setColumnWidth(1, 120);
        Grid1->setColumnWidth(2, 50);
        // Exit is created by the base class; only its place is set here.
        Exit->setGeometry(500, 364, 90, 27);
    }

    // The grid and its model go before the session whose cursor they read.
    ~SampleDialog() override {
        // Left to Qt, both would be deleted in the base class destructor, which runs after the
        // session member is already gone. Deleting them here also takes them off the dialog's list
        // of children, so they are not deleted twice. The grid goes first, as it still uses the
        // model.
        delete Grid1;
        delete model;
    }

    QLineEdit* Fam;
    forms::NumberEdit* Stavka;
    QLineEdit* Summa;
    forms::CodeCombo* cVidOkl;
    forms::OptionGroup* StatusDol;
    forms::PageFrame* PageFrame1;
    forms::MaskedEdit* PensN;
    forms::DateEdit* bDate;
    forms::CodeCombo* cVidOtd;
    data::Session session;
    data::Cursor* lrv;
    forms::CursorModel* model;
    forms::Grid* Grid1;
};
