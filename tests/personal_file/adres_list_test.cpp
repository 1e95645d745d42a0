// The address section over a started program: the list's add rules and the load, what the
// editor opens with for each stored region code, the checks of "Записать", the order of the
// requests and the district-names list of the settlement picker.
#include <gtest/gtest.h>

#include <QApplication>

#include "personal_file/adres/frmradres.h"
#include "personal_file/variables.h"
#include "tests/personal_file/fias_support.h"
#include "tests/personal_file/pffolder.h"
#include "tests/support/modal.h"

namespace {

using forms::Button;
using pf::fias::AdresMode;
using namespace fiastest;

// Refusal messages share this first line and the tests append the particular text, so kRefused +
// "Не указан дом." is compared as one message, with the \r inside it.
const QString kRefused = QStringLiteral("Ошибочное действие!\r");

// Builds one FrmrAdres row. settlement and street are the numbers given to oid(), and street 0
// leaves UlicaOid empty, an address without a street. AdresPrsnl holds "как было", which no path
// from the table yields, so a test can tell a kept text from a rebuilt one.
mkdata::Row adres(int cPrsnl, int kind, int settlement, int street, const char* code = "35") {
    return {{"cPrsnl", cPrsnl},
            {"cVidAdres", kind},
            {"DateReg", QDate(2001, 5, 4)},
            {"NasPnktOid", oid(settlement)},
            {"UlicaOid", street ? oid(street) : QString()},
            {"Dom", "5"},
            {"Kvartira", "12"},
            {"AdresPrsnl", "как было"},
            {"CodRegion", code}};
}

// Base fixture: a started shell over a temporary folder whose only region table is Adres35.dbf,
// with requests recorded instead of sent. The folder options must be complete before ShellFolder
// is built from them, and the shell must be started before a test calls openWorker.
class AdresShell : public pftest::PfShell {
  protected:
    void SetUp() override {
        mkdata::FolderOptions o = pftest::folderOptions();
        // Only the second row gets OkAdrFrmr = true here. Worker 1 stays without the flag, which
        // the test of the first address relies on.
        auto& lorvek = o.replace[QStringLiteral("Lorvek")];
        lorvek[1] = pftest::with(lorvek[1], "OkAdrFrmr", true);
        // Worker 3 has an address of kind 2, worker 4 two of them.
        o.replace[QStringLiteral("FrmrAdres")] = {adres(3, 2, 3, 4), adres(4, 1, 3, 4), adres(4, 2, 6, 0)};
        folder = std::make_unique<shelltest::ShellFolder>(pftest::kToday, o);
        app::InstallModules(shell::Sess(), shell::Vars());
        start(*folder);
        frmr = std::make_unique<testsupport::RecordingFrmr>();
        QDir(folder->drive.path()).mkpath(QStringLiteral("FiasFrmr"));
        // Regions such as 36 and 50 count as missing in the tests because this is the only table
        // written here. A test that needs another one writes it itself.
        writeFias(fias(QStringLiteral("Adres35.dbf")), exampleTree());
    }
    // Messages speak of C:\FiasFrmr, while the files lie under the temporary drive; this gives the
    // real path.
    QString fias(const QString& name) const {
        return folder->drive.path() + QStringLiteral("/FiasFrmr/") + name;
    }

    // Runs `body` with the list open over the worker's addresses as the section menu opens it;
    // every editor the list would open is taken by `opened` instead.
    void withList(int cShttLrv, const std::function<void(pf::FrmrAdresList&)>& body) {
        openWorker(cShttLrv);
        // The flag is copied from the worker's row on each call. Without this a second withList in
        // the same test would run with the value left by the previous worker.
        pfvar::OkAdrFrmr = pf::WorkerContext::current().lorvekRow().OkAdrFrmr;
        pf::OpenSection(pf::AdresSection(), [&] {
            // The list lives only as long as the body runs, so a test may keep nothing of it
            // afterwards. What has to outlast it goes into `opened`.
            pf::FrmrAdresList list(cursor("FrmrAdres"));
            // Only values are copied out of the prepared address: the table is noted by its code,
            // or as an empty string when there is none, so no recorded entry keeps the table open.
            list.editorOpener = [this](pf::PreparedAdres& p, uint32_t recno) {
                opened.push_back({p.mode, p.row, p.kolAdres, p.kindEditable, recno,
                                  p.table ? p.table->code() : QString()});
            };
            body(list);
        });
    }
    struct Opened {
        AdresMode mode;
        data::Record row;
        int kolAdres;
        bool kindEditable;
        // The record number of the row being edited, 0 when the editor would add a new row.
        uint32_t recno;
        QString table;
    };
    // Entries pile up in the order the editors were opened, and withList does not empty the
    // vector. A test that looks at one opening at a time clears it itself.
    std::vector<Opened> opened;
};

// Worker 1 has no address and no OkAdrFrmr. AddAdres refuses until a load has set the flag, even
// if that load brought nothing.
TEST_F(AdresShell, TheFirstAddressWaitsForTheLoad) {
    withList(1, [&](pf::FrmrAdresList& list) {
        EXPECT_EQ(list.windowTitle(), QStringLiteral("Адреса регистрации (проживания)"));
        EXPECT_TRUE(list.Dobavit->isEnabled());
        EXPECT_EQ(
            list.Hint->text(),
            QStringLiteral("Для занесения корректных адресов необходимо обновить классификатор ФИАС (Сайт "
                           "ЗЕНТ, Программы ЗЕНТ, Лорвек  - https://zent.example.net/programs/lorvek)"));
        auto* m = list.grid()->cursorModel();
        QStringList headers;
        for (int c = 0; c < m->columnCount(); ++c) headers << m->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(headers, (QStringList{"Дата регистр. (прожив.)", "Тип адреса", "Адрес"}));
        list.AddAdres();
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(script.messages(),
                  QStringList{kRefused +
                              "Перед добавлением адресов необходимо проверить их наличие на портале ФРМР "
                              "(кнопка \"Загрузить данные с ФРМР\")."});
        // A load that brings no address still marks the row as looked up.
        frmr->onLoad = [](const QString&) {
            // This plays the reply to the load: it sets the flag in the Lorvek table only, adding
            // no address and leaving pfvar::OkAdrFrmr alone.
            data::Cursor& l = shell::Sess().cursor(QStringLiteral("Lorvek"));
            l.setValue(QStringLiteral("OkAdrFrmr"), true);
            l.commit();
        };
        script.clear();
        // The question is asked inside Zagruzit, so its answer has to be scripted before the call.
        script.answer(Button::Ok, QStringLiteral("отправить запрос на адреса работника ФРМР ?"));
        list.Zagruzit();
        EXPECT_EQ(frmr->kinds(QStringLiteral("ZaprosZagruzDataFrmr")), QStringList{"FrmrAdres"});
        EXPECT_EQ(script.messages(), QStringList{"Процесс загрузки адресов работника с ФРМР завершен."});
        // The variable was false when the list opened and the reply wrote only to the table, so
        // Zagruzit itself has to carry the flag over. AddAdres below depends on it.
        EXPECT_TRUE(pfvar::OkAdrFrmr.get());
        list.AddAdres();
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].mode, AdresMode::Add);
        EXPECT_EQ(opened[0].row.get("CodRegion").text(), QStringLiteral("35"));
        EXPECT_EQ(opened[0].row.get("Region").text(), QStringLiteral("Вологодская область"));
        // With no other address there is no kind to complement: the kind starts at 0, not chosen,
        // and stays open to choice.
        EXPECT_EQ(opened[0].row.get("cVidAdres").toInt(), 0);
        EXPECT_TRUE(opened[0].kindEditable);
        EXPECT_EQ(opened[0].table, QStringLiteral("35"));
    });
    // The load is listed under its own name, so kinds() without an argument does not show it.
    // Opening an editor for a new address queues no address request.
    EXPECT_TRUE(frmr->kinds().isEmpty());
}

// Cancel ends the load before anything is sent, and the closing message about the finished load
// does not appear either.
TEST_F(AdresShell, TheLoadRefusedAsksNothingMore) {
    withList(1, [&](pf::FrmrAdresList& list) {
        script.answer(Button::Cancel, QStringLiteral("отправить запрос"));
        list.Zagruzit();
        EXPECT_TRUE(frmr->calls.empty());
        EXPECT_TRUE(script.messages().isEmpty());
    });
}

// A worker holds at most two addresses, one of each kind. Once kind 2 is taken, a new address can
// only be kind 1, so the editor gets it preset and locked.
TEST_F(AdresShell, BesideAnAddressOfKind2TheNewOneIsKind1Locked) {
    withList(3, [&](pf::FrmrAdresList& list) {
        EXPECT_EQ(list.KolAdres(), 1);
        auto* m = list.grid()->cursorModel();
        ASSERT_EQ(m->rowCount(), 1);
        EXPECT_EQ(m->data(m->index(0, 1)).toString(), QStringLiteral("Адрес фактического проживания"));
        EXPECT_EQ(m->data(m->index(0, 2)).toString(), QStringLiteral("как было"));
        list.AddAdres();
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].row.get("cVidAdres").toInt(), 1);
        EXPECT_FALSE(opened[0].kindEditable);
        // A plain add takes only the kind from the neighbouring address; the settlement starts
        // empty, unlike in add-similar below.
        EXPECT_EQ(opened[0].row.get("NaselPunkt").text(), QString());
        // Editing the only address leaves its kind free.
        list.Edit();
        ASSERT_EQ(opened.size(), 2u);
        EXPECT_EQ(opened[1].mode, AdresMode::Edit);
        EXPECT_TRUE(opened[1].kindEditable);
        EXPECT_EQ(opened[1].row.get("NaselPunkt").text(), QStringLiteral("Энск г"));
        EXPECT_EQ(opened[1].row.get("Ulica").text(), QStringLiteral("Ленина ул"));
        // FatherUlica is the tree number of the settlement whose streets may be picked: the row
        // was stored with settlement 3, so it is 3.
        EXPECT_EQ(opened[1].row.get("FatherUlica").toInt(), 3);
        // The path keeps its closing ", " so that the house can be appended directly.
        EXPECT_EQ(opened[1].row.get("StrAdresNaselPunktUlica").text(),
                  QStringLiteral("Энская обл, Энский р-н, Энск г, Ленина ул, "));
        // The stored full address is not recomputed on opening.
        EXPECT_EQ(opened[1].row.get("AdresPrsnl").text(), QStringLiteral("как было"));
        // Add-similar copies the address and switches its kind.
        list.AddSimilar();
        ASSERT_EQ(opened.size(), 3u);
        EXPECT_EQ(opened[2].mode, AdresMode::AddSimilar);
        EXPECT_EQ(opened[2].row.get("cVidAdres").toInt(), 1);
        EXPECT_EQ(opened[2].row.get("UlicaOid").text(), oid(4));
        // The copy is a new row, so it must not carry the record number of its source; otherwise
        // saving would overwrite the original.
        EXPECT_EQ(opened[2].recno, 0u);
        EXPECT_FALSE(opened[2].kindEditable);
    });
    EXPECT_TRUE(script.messages().isEmpty());
}

// With both kinds taken, AddAdres and AddSimilar return silently, without a message. Edit still
// opens, but with the kind locked, since changing it would give the worker two addresses of one
// kind.
TEST_F(AdresShell, WithTwoAddressesAddingDoesNothing) {
    withList(4, [&](pf::FrmrAdresList& list) {
        EXPECT_EQ(list.KolAdres(), 2);
        list.AddAdres();
        list.AddSimilar();
        EXPECT_TRUE(opened.empty());
        list.Edit();
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_FALSE(opened[0].kindEditable);
    });
    EXPECT_TRUE(script.messages().isEmpty());
}

// The stored code is brought to two digits before the table is looked for, so "7" opens 07. A code
// that is not a number is refused and quoted as stored. "0" and an empty code switch to region 35
// with a notice.
TEST_F(AdresShell, WhatTheStoredRegionCodeOpens) {
    writeFias(fias(QStringLiteral("Adres07.dbf")), exampleTree());
    // A file a code taken as a path would reach.
    writeFias(fias(QStringLiteral("Adres...dbf")), exampleTree());
    const QString missing = QStringLiteral(
        "В каталоге C:\\FiasFrmr не обнаружена таблица ФИАС для региона - %1.\r"
        "Справочник ФИАС необходимо утановить (сайт ЗЕНТ, \rПрограммы ЗЕНТ, Лорвек).");
    struct Case {
        const char* code;
        bool opens;
        // The code of the table the editor should get, in its two-digit form; empty where the
        // editor must not open.
        const char* table;
        QStringList messages;
    };
    const Case cases[] = {
        {"7", true, "07", {}},
        {"07", true, "07", {}},
        {"36", false, "", {kRefused + missing.arg("36")}},
        {"A1", false, "", {kRefused + missing.arg("A1")}},
        {"..", false, "", {kRefused + missing.arg("..")}},
        {"/1", false, "", {kRefused + missing.arg("/1")}},
        {"0",
         true,
         "35",
         {"Код региона не указан.\rБыл произведен переход от справочника КЛАДР на справочник ФИАС."}},
        {"",
         true,
         "35",
         {"Код региона не указан.\rБыл произведен переход от справочника КЛАДР на справочник ФИАС."}},
    };
    // Each pass opens the list anew and overwrites the region code in worker 3's single row, so no
    // case depends on the one before it.
    for (const Case& c : cases) {
        withList(3, [&](pf::FrmrAdresList& list) {
            data::Cursor& t = list.table();
            t.goTop();
            t.setValue(QStringLiteral("CodRegion"), QString::fromUtf8(c.code));
            t.commit();
            // Both records are emptied so that the size and the messages checked below belong to
            // this case alone.
            opened.clear();
            script.clear();
            list.Edit();
            EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.code;
            EXPECT_EQ(script.messages(), c.messages) << c.code;
            if (!opened.empty()) {
                EXPECT_EQ(opened[0].table, QString::fromLatin1(c.table)) << c.code;
                // toInt() also gives 0 for "A1", ".." and "/1", but those cases open no editor and
                // never get here. Only "0" and the empty code do, and for them the stored
                // settlement and street are dropped together with the old code, even though the 35
                // table knows both.
                if (QByteArray(c.code).toInt() == 0) {
                    EXPECT_EQ(opened[0].row.get("CodRegion").text(), QStringLiteral("35"));
                    EXPECT_EQ(opened[0].row.get("NaselPunkt").text(), QString());
                    EXPECT_EQ(opened[0].row.get("Ulica").text(), QString());
                }
            }
        });
        // Area 0 means the table is not open. This has to hold after a refusal as well as after an
        // editor that was opened.
        EXPECT_EQ(shell::Sess().areaOf(QStringLiteral("FiasTable")), 0) << c.code;
    }
}

// Objects 90 and 91 are not in the tree. Unlike a missing region table, this does not stop the
// editor: each lost object is reported, the settlement first, and its name is left empty for a new
// choice.
TEST_F(AdresShell, StoredObjectsTheTableLacksAreToldAndTheEditorOpens) {
    withList(3, [&](pf::FrmrAdresList& list) {
        data::Cursor& t = list.table();
        t.goTop();
        t.setValue(QStringLiteral("NasPnktOid"), oid(90));
        t.setValue(QStringLiteral("UlicaOid"), oid(91));
        t.commit();
        list.Edit();
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(script.messages(), (QStringList{kRefused + "Населенный пункт не определен по ФИАС.",
                                                  kRefused + "Улица не определена по ФИАС."}));
        EXPECT_EQ(opened[0].row.get("NaselPunkt").text(), QString());
    });
}

// The editor itself over worker 2's first address.
class AdresEditor : public AdresShell {
  protected:
    // Opens the editor without the list, going through PrepareAdres as the list does. Returns null
    // when the preparation refuses, so callers check the pointer before using it.
    std::unique_ptr<pf::EditFrmrAdres> editor(AdresMode mode = AdresMode::Add, int worker = 2) {
        openWorker(worker);
        data::Cursor& t = cursor("FrmrAdres");
        const int owner = t.field(QStringLiteral("cPrsnl"));
        const core::Decimal me(worker);
        // The filter narrows the shared cursor to the worker, so t.count() below is the number of
        // their addresses, and so are the counts the tests take later. The lambda captures by
        // value because the filter outlives this function.
        t.setFilter([owner, me](const data::Cursor& c) { return c.number(owner) == me; });
        t.goTop();
        data::Record row = mode == AdresMode::Add ? data::Cursor::blankRecord(t.fields()) : t.scatter();
        // A blank record has no owner. Without this the new row would belong to nobody and would
        // not pass the filter above.
        row.set(QStringLiteral("cPrsnl"), worker);
        auto p = pf::PrepareAdres(mode, row, int(t.count()), 0);
        if (!p) return nullptr;
        // The prepared address is moved into the editor and must not be used after this. A record
        // number is passed only for Edit; the adding modes give 0.
        auto e =
            std::make_unique<pf::EditFrmrAdres>(t, std::move(*p), mode == AdresMode::Edit ? t.recno() : 0);
        e->show();
        QApplication::processEvents();
        return e;
    }
    void pickSettlement(pf::EditFrmrAdres& e, const QString& search, int row = 0) {
        // The handler is set up before PickNaselPunkt, because that call does not return until the
        // modal form is closed; Choose closes it. row counts within the rows the search has left.
        testsupport::whenModal<pf::FiasNaselPunktForm>([&](pf::FiasNaselPunktForm* f) {
            f->StrPoisk->setText(search);
            f->Search();
            f->grid()->cursorModel()->goRow(row);
            f->Choose();
        });
        e.PickNaselPunkt();
    }
    void pickStreet(pf::EditFrmrAdres& e, int row = 0) {
        testsupport::whenModal<pf::FiasUlicaForm>([&](pf::FiasUlicaForm* f) {
            f->grid()->cursorModel()->goRow(row);
            f->Choose();
        });
        e.PickUlica();
    }
    // Returns the last message of the save, or an empty string when there was none. The question
    // "записать ?" is not among the messages, so an empty result means that no check complained.
    // Unexpected dialogs are collected instead of throwing, which lets the refusals be compared as
    // text.
    QString save(pf::EditFrmrAdres& e) {
        script.clear();
        script.setThrowOnUnexpected(false);
        script.answer(Button::Ok, QStringLiteral("записать ?"));
        e.Save();
        const QStringList m = script.messages();
        return m.isEmpty() ? QString() : m.back();
    }
};

TEST_F(AdresEditor, PickingBuildsThePathAndTheFullAddress) {
    // The files are compared before and after: picking filters and reads the region table but must
    // leave the folder unchanged. The inner block destroys the editor first, so the second
    // snapshot is taken with the table closed.
    const auto before = snapshot(folder->drive.path() + QStringLiteral("/FiasFrmr"));
    {
        auto e = editor();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Редактирование адреса ФИАС"));
        EXPECT_EQ(e->Region->text(), QStringLiteral("Вологодская область"));
        pickSettlement(*e, QStringLiteral("энск"));
        EXPECT_EQ(e->NaselPunkt->text(), QStringLiteral("Энск г"));
        EXPECT_EQ(e->AdresPrsnl->text(), QStringLiteral("Энская обл, Энский р-н, Энск г, "));
        pickStreet(*e);
        EXPECT_EQ(e->Ulica->text(), QStringLiteral("Ленина ул"));
        EXPECT_EQ(e->AdresPrsnl->text(), QStringLiteral("Энская обл, Энский р-н, Энск г, Ленина ул, "));
        e->Dom->setText(QStringLiteral("5"));
        // setText() does not emit editingFinished, which is the signal that rebuilds the address,
        // so the tests send it by hand.
        emit e->Dom->editingFinished();
        EXPECT_EQ(e->AdresPrsnl->text(), QStringLiteral("Энская обл, Энский р-н, Энск г, Ленина ул, дом 5"));
        e->Kvartira->setText(QStringLiteral("12"));
        emit e->Kvartira->editingFinished();
        EXPECT_EQ(e->AdresPrsnl->text(),
                  QStringLiteral("Энская обл, Энский р-н, Энск г, Ленина ул, дом 5, кв. 12"));
        // The search inside the picker filters this same cursor. The filter has to be off again
        // afterwards, or later lookups would see only the found rows.
        EXPECT_FALSE(cursor("FiasTable").hasFilter());
        EXPECT_EQ(shell::Sess().areaOf(QStringLiteral("FiasTable")), e->fiasTable()->cursor().area());
    }
    EXPECT_EQ(shell::Sess().areaOf(QStringLiteral("FiasTable")), 0);
    EXPECT_EQ(snapshot(folder->drive.path() + QStringLiteral("/FiasFrmr")), before);
}

TEST_F(AdresEditor, TheStreetIsNeededOnlyWhereTheSettlementHasStreets) {
    auto e = editor();
    ASSERT_TRUE(e);
    e->cVidAdres->setCode(1);
    e->DateReg->setValue(QDate(2020, 1, 1));
    // A house of "0" counts as no house. The street is missing at this point too, yet the message
    // that comes back is the one about the house.
    e->Dom->setText(QStringLiteral("0"));
    pickSettlement(*e, QStringLiteral("энск"));
    EXPECT_EQ(save(*e), kRefused + QStringLiteral("Не указан дом."));
    e->Dom->setText(QStringLiteral("7"));
    // Энск has a current street in the table, so the address cannot be saved without one.
    EXPECT_EQ(save(*e), kRefused + QStringLiteral("Улица (участок) не указана."));
    // The cursor is still filtered to worker 2, who began with no address, so 0 means that neither
    // refused save wrote a row.
    EXPECT_EQ(cursor("FrmrAdres").count(), 0);
    // Заречье's one street is no longer current: it saves without a street.
    pickSettlement(*e, QStringLiteral("зареч"));
    EXPECT_EQ(e->Ulica->text(), QString());
    save(*e);
    ASSERT_EQ(cursor("FrmrAdres").count(), 1);
    cursor("FrmrAdres").goTop();
    EXPECT_EQ(cursor("FrmrAdres").value(QStringLiteral("NasPnktOid")).text(), oid(6));
    EXPECT_EQ(cursor("FrmrAdres").value(QStringLiteral("UlicaOid")).text(), QString());
    EXPECT_EQ(cursor("FrmrAdres").value(QStringLiteral("AdresPrsnl")).text(),
              QStringLiteral("Энская обл, Энский р-н, Заречье д, дом 7"));
    // One request for three attempts: the two refused saves queued nothing.
    EXPECT_EQ(frmr->kinds(), QStringList{"PersonAddressCreate"});
    // After the first successful save the editor goes over from adding to editing, so another save
    // updates the same row instead of creating a second one.
    EXPECT_EQ(e->TipKnopki(), QStringLiteral("EDIT"));
}

TEST_F(AdresEditor, TheStoredFullAddressIsCutTo220) {
    std::vector<Obj> objs = {{oid(1), 1, 0, QString(60, QChar(u'а')), QStringLiteral("обл"), 1},
                             {oid(2), 2, 1, QString(60, QChar(u'б')), QStringLiteral("р-н"), 3},
                             {oid(3), 3, 2, QString(60, QChar(u'в')), QStringLiteral("тер"), 5},
                             {oid(4), 4, 3, QString(60, QChar(u'г')), QStringLiteral("д"), 6}};
    // Replaces the table written by SetUp, so it has to come before the editor opens region 35.
    writeFias(fias(QStringLiteral("Adres35.dbf")), objs);
    auto e = editor();
    ASSERT_TRUE(e);
    e->cVidAdres->setCode(1);
    e->DateReg->setValue(QDate(2020, 1, 1));
    e->Dom->setText(QStringLiteral("7"));
    pickSettlement(*e, QStringLiteral("гг"));
    // The path is 66 + 66 + 66 + 64 = 262 characters, and "дом 7" makes 267. The form shows all of
    // it, but the stored text ends at 220, after 22 letters of the settlement's name, so the house
    // is kept only in its own field.
    const QString full = QString(60, QChar(u'а')) + QStringLiteral(" обл, ") + QString(60, QChar(u'б')) +
                         QStringLiteral(" р-н, ") + QString(60, QChar(u'в')) + QStringLiteral(" тер, ") +
                         QString(60, QChar(u'г')) + QStringLiteral(" д, ");
    // The house typed before the pick is in the address the pick builds.
    EXPECT_EQ(e->AdresPrsnl->text(), full + QStringLiteral("дом 7"));
    EXPECT_EQ(save(*e), QString());
    cursor("FrmrAdres").goTop();
    EXPECT_EQ(cursor("FrmrAdres").value(QStringLiteral("AdresPrsnl")).text(),
              (full + QStringLiteral("дом 7")).left(220));
    EXPECT_EQ(cursor("FrmrAdres").value(QStringLiteral("NasPnktOid")).text(), oid(4));
}

TEST_F(AdresEditor, TheRequestsAreKeyedByTheStoredRow) {
    // Create: queued before the row is written (a cut between the two is repeated without a
    // second request), with the document of the values saved.
    frmr->onCall = [](const testsupport::FrmrCall&) {
        // The note is taken at the moment a request is queued. It shows what the table held then,
        // and so whether the row had already been written, changed or deleted.
        data::Cursor& t = shell::Sess().cursor(QStringLiteral("FrmrAdres"));
        return QStringLiteral("%1 rows, current kind %2, deleted %3")
            .arg(t.count())
            .arg(t.value(QStringLiteral("cVidAdres")).toInt())
            .arg(t.deleted());
    };
    {
        auto e = editor();
        e->cVidAdres->setCode(2);
        e->DateReg->setValue(QDate(2020, 1, 1));
        e->Dom->setText(QStringLiteral("7"));
        pickSettlement(*e, QStringLiteral("зареч"));
        EXPECT_EQ(save(*e), QString());
        ASSERT_EQ(frmr->calls.size(), 1u);
        // No row exists yet when the create is queued, so the request cannot take its data from
        // the table; the next check finds the new kind 2 among the values passed with it.
        EXPECT_EQ(frmr->calls[0].note, QStringLiteral("0 rows, current kind 0, deleted 0"));
        EXPECT_EQ(frmr->calls[0].values.get(QStringLiteral("cVidAdres")).toInt(), 2);
        // Changing the kind: the update is keyed by the stored kind, written after it.
        e->cVidAdres->setCode(1);
        save(*e);
        ASSERT_EQ(frmr->calls.size(), 2u);
        EXPECT_EQ(frmr->calls[1].kind, QStringLiteral("PersonAddressUpdate"));
        // The form already says kind 1 while the row still says 2. If the row were written first,
        // the old kind that identifies the address in the request would be gone.
        EXPECT_EQ(frmr->calls[1].note, QStringLiteral("1 rows, current kind 2, deleted 0"));
        cursor("FrmrAdres").goTop();
        EXPECT_EQ(cursor("FrmrAdres").value(QStringLiteral("cVidAdres")).toInt(), 1);
    }
    // Add-similar queues a create before its row; delete queues before the row goes.
    withList(2, [&](pf::FrmrAdresList& list) {
        // Without an opener of its own the list shows the real editor as a modal form, which the
        // handler below then drives.
        list.editorOpener = {};
        testsupport::whenModal<pf::EditFrmrAdres>([&](pf::EditFrmrAdres* e) {
            // The stored address was changed to kind 1 above, so its copy gets kind 2.
            EXPECT_EQ(e->cVidAdres->code(), 2);
            save(*e);
            // Saving leaves the editor open. Without the click on Exit, AddSimilar would not
            // return.
            e->Exit->click();
        });
        list.AddSimilar();
        EXPECT_EQ(list.KolAdres(), 2);
        // Puts the cursor on the first row, the kind 1 address. Delete acts on the current row,
        // and the note of the last request shows that kind with both rows still present.
        list.table().goTop();
        script.clear();
        script.answer(Button::Ok, QStringLiteral("удалить запись?"));
        list.Delete();
        EXPECT_EQ(list.KolAdres(), 1);
    });
    EXPECT_EQ(frmr->kinds(), (QStringList{"PersonAddressCreate", "PersonAddressUpdate", "PersonAddressCreate",
                                          "PersonAddressDelete"}));
    EXPECT_EQ(frmr->calls[2].note, QStringLiteral("1 rows, current kind 1, deleted 0"));
    EXPECT_EQ(frmr->calls[3].note, QStringLiteral("2 rows, current kind 1, deleted 0"));
}

TEST_F(AdresEditor, TheDistrictNamesListHoldsAtMostAHundred) {
    std::vector<Obj> objs = exampleTree();
    // Makes 101 settlements, one more than the list accepts. Odd numbers hang under the district
    // (2), even ones directly under the region (1), so the listed paths differ in length.
    for (int i = 1; i <= 101; ++i)
        objs.push_back({oid(100 + i), 100 + i, i % 2 ? 2 : 1, QStringLiteral("Ключи %1").arg(i), "д", 6});
    writeFias(fias(QStringLiteral("Adres35.dbf")), objs);
    auto e = editor();
    ASSERT_TRUE(e);
    testsupport::whenModal<pf::FiasNaselPunktForm>([&](pf::FiasNaselPunktForm* f) {
        f->StrPoisk->setText(QStringLiteral("ключи"));
        f->Search();
        f->RaionNames();
    });
    e->PickNaselPunkt();
    EXPECT_EQ(script.messages().back(), kRefused + QStringLiteral("Позиций более 100.\rУточните фильтр."));
    EXPECT_EQ(e->NaselPunkt->text(), QString());
    // The temporary table behind the list must not stay open after a refusal either, nor after a
    // choice, which is checked at the end.
    EXPECT_EQ(shell::Sess().areaOf(QStringLiteral("RaionNaselPunkt")), 0);
    // A narrower search lists each settlement with its path; the choice takes the row.
    QStringList listed;
    testsupport::whenModal<pf::FiasNaselPunktForm>([&](pf::FiasNaselPunktForm* f) {
        // "ключи 10" matches numbers 10, 100 and 101. The first two are even and show only the
        // region before the name; 101 is odd and shows the district as well.
        f->StrPoisk->setText(QStringLiteral("ключи 10"));
        f->Search();
        // This handler is set up inside the outer one, since the names list opens on top of the
        // settlement form during RaionNames.
        testsupport::whenModal<pickers::PickerForm>([&](pickers::PickerForm* r) {
            EXPECT_EQ(r->objectName(), QStringLiteral("FiasRaionNaselPunkt"));
            EXPECT_EQ(r->windowTitle(), QStringLiteral("Населенные пункты, территории"));
            auto* m = r->grid()->cursorModel();
            for (int i = 0; i < m->rowCount(); ++i) listed << m->data(m->index(i, 0)).toString();
            // Rows count from 0, so this is the third one, Ключи 101. Choosing it also settles the
            // outer form: no Choose is called on f.
            m->goRow(2);
            r->Choose();
        });
        f->RaionNames();
    });
    e->PickNaselPunkt();
    EXPECT_EQ(listed, (QStringList{"Энская обл, Ключи 10 д", "Энская обл, Ключи 100 д",
                                   "Энская обл, Энский р-н, Ключи 101 д"}));
    EXPECT_EQ(e->NaselPunkt->text(), QStringLiteral("Ключи 101 д"));
    EXPECT_EQ(e->AdresPrsnl->text(), QStringLiteral("Энская обл, Энский р-н, Ключи 101 д, "));
    EXPECT_EQ(shell::Sess().areaOf(QStringLiteral("RaionNaselPunkt")), 0);
    EXPECT_FALSE(cursor("FiasTable").hasFilter());
}

// Choosing a region without a table does not fall back to the previous one: the region, the
// settlement picked earlier and the open table are all dropped. fiasTable() is null from then on,
// until a region with a table is chosen.
TEST_F(AdresEditor, ARegionWithoutATableIsNotTaken) {
    auto e = editor();
    ASSERT_TRUE(e);
    pickSettlement(*e, QStringLiteral("энск"));
    // Московская область (50) has no table.
    testsupport::whenModal<pickers::PickerForm>([&](pickers::PickerForm* f) {
        f->StrPoisk->setText(QStringLiteral("Москов"));
        f->Search();
        f->Choose();
    });
    e->PickRegion();
    EXPECT_EQ(e->Region->text(), QString());
    EXPECT_EQ(e->NaselPunkt->text(), QString());
    EXPECT_EQ(e->fiasTable(), nullptr);
    EXPECT_EQ(script.messages().back(),
              kRefused + QStringLiteral(
                             "В каталоге C:\\FiasFrmr не обнаружена таблица ФИАС для региона - 50.\r"
                             "Справочник ФИАС необходимо утановить (сайт ЗЕНТ, \rПрограммы ЗЕНТ, Лорвек)."));
    script.clear();
    // No modal handler is set up here, because without a region the call only shows the refusal
    // and opens no form.
    e->PickNaselPunkt();
    EXPECT_EQ(script.messages(), QStringList{kRefused + "Регион не указан."});
    // Back to Вологодская область: its table opens again.
    testsupport::whenModal<pickers::PickerForm>([&](pickers::PickerForm* f) {
        f->StrPoisk->setText(QStringLiteral("Волог"));
        f->Search();
        f->Choose();
    });
    e->PickRegion();
    EXPECT_EQ(e->Region->text(), QStringLiteral("Вологодская область"));
    // The earlier failure leaves nothing blocked: the same editor opens table 35 again.
    ASSERT_NE(e->fiasTable(), nullptr);
    EXPECT_EQ(e->fiasTable()->code(), QStringLiteral("35"));
}

}  // namespace
