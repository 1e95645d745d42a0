/*
 * Builds the main window, shows it in two steps and carries it through activation, key handling
 * and closing. Key events reach menuKey() both from the window's own handlers and through the
 * event filter on the menu bar and its popups; focus changes that must wait for Qt to finish its
 * own work are posted with zero timers. The password and options dialogs at the end work on the
 * run's variables and on row 1 of the kAreaCompuOpt cursor, where the settings are stored.
 */
#include "shell/mainform.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStyleOptionMenuItem>
#include <QTimer>

#include "platform/core/clock.h"
#include "platform/core/decimal.h"
#include "platform/core/drive.h"
#include "platform/data/session.h"
#include "platform/forms/dialogs.h"
#include "shell/errorv.h"
#include "shell/globals.h"
#include "shell/keyboard.h"
#include "shell/menu.h"
#include "shell/messages.h"
#include "shell/sharedtables.h"
#include "shell/utils.h"
#include "shell/variables.h"

namespace shell {
namespace {

const QChar kCr(13);

QLabel* label(QWidget* parent, const char* name, const QRect& r, const QString& text, int pt,
              bool bold = false) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(r);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setPointSize(pt);
    f.setBold(bold);
    l->setFont(f);
    return l;
}

QLineEdit* readOnlyField(QWidget* parent, const char* name, const QRect& r) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(r);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignCenter);
    // Without a focus policy the field never takes the keyboard by click or Tab, so keys keep
    // going to the window or its menu bar.
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// Some styles (Fusion among them) mark a pad only while its popup is open; the pad that holds the
// keyboard is drawn the same way, so that the user sees where the arrows stand.
class MenuBarStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_MenuBarItem && (option->state & State_Selected))
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                // The option is const and belongs to the caller, so the extra state is set on a
                // copy.
                QStyleOptionMenuItem marked(*item);
                marked.state |= State_Sunken;
                QProxyStyle::drawControl(element, &marked, painter, widget);
                return;
            }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

QString monthText(const QDate& otch) {
    return QStringLiteral("Для отчета по состоянию на 1 ") + RusMesecRod(otch.month()) + QStringLiteral(" ") +
           QString::number(otch.year()) + QStringLiteral(" г.");
}

}  // namespace

MainForm::MainForm() {
    setObjectName(QStringLiteral("MainForm"));
    // Closing also deletes the object, so the window must be created with new and not touched
    // after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    buildMenuBar(menuBar());
    // The menu's own keys (F10, Alt) are seen wherever the keyboard is: on the bar and in its popups.
    menuBar()->installEventFilter(this);
    // QWidget::setStyle() does not take ownership of the style; the window becomes its parent so
    // that it is deleted along with the window.
    auto* barStyle = new MenuBarStyle();
    barStyle->setParent(this);
    menuBar()->setStyle(barStyle);
    // The search is recursive and takes in submenus, but it finds only menus that exist by now, so
    // it has to follow buildMenuBar().
    for (QMenu* m : menuBar()->findChildren<QMenu*>()) m->installEventFilter(this);
    connect(menuBar(), &QMenuBar::triggered, this, [this](QAction* a) { afterBar(a); });
    // The bar runs inside the action's trigger, so by this signal it is over.
    for (QAction* pad : menuBar()->actions())
        if (QMenu* m = pad->menu()) connect(m, &QMenu::aboutToShow, this, [this] { deactivated_ = false; });
    page_ = new QWidget(this);
    page_->setObjectName(QStringLiteral("MainPage"));
    page_->resize(1024, 700);
    setCentralWidget(page_);
    ramka_ = new QFrame(page_);
    ramka_->setObjectName(QStringLiteral("ramka"));
    ramka_->setFrameShape(QFrame::Box);
    ramka_->setLineWidth(4);
    ramka_->setGeometry(8, 8, 1008, 684);
    title_ = label(page_, "Title", QRect(262, 70, 500, 60), QStringLiteral("\"Лорвек\""), 28, true);
    version_ = readOnlyField(page_, "MyVersion", QRect(387, 150, 250, 26));
    month_ = readOnlyField(page_, "DateOtch", QRect(262, 190, 500, 26));
    lpu_ = label(page_, "Lpu", QRect(112, 240, 800, 60), QStringLiteral("Организация"), 14, true);
    outdated_ = label(page_, "Ustarela", QRect(112, 310, 800, 30), QString(), 12, true);
    outdated_->setStyleSheet(QStringLiteral("color: red"));
    phone_ = label(page_, "TelefKons", QRect(62, 580, 900, 26),
                   QStringLiteral("Телефон для консультаций по Лорвеку ") + var::TelefKons.get().trimmed() +
                       QStringLiteral(" добавочный в тоновом режиме ") + var::DobTelKons.get().trimmed(),
                   10);
    email_ = label(page_, "EmailKons", QRect(62, 612, 900, 26),
                   QStringLiteral("Консультации по Лорвеку возможно получить с помощью электронной почты ") +
                       var::EmailKons.get().trimmed() + QStringLiteral("."),
                   10);
    // These stay hidden until MainFormAfterAll() has rescaled the page, so the unscaled layout is
    // not seen. outdated_ is not in the list: it has no text until Activate() decides on one.
    for (QWidget* w :
         {static_cast<QWidget*>(ramka_), static_cast<QWidget*>(title_), static_cast<QWidget*>(version_),
          static_cast<QWidget*>(month_), static_cast<QWidget*>(lpu_), static_cast<QWidget*>(phone_),
          static_cast<QWidget*>(email_)})
        w->setVisible(false);
    ramka_->lower();
    version_->setText(var::MyVersion.get());
    Resizable = new resizable(page_);
    Resizable->Init();
    // The window's controls live on its central page: every change of the page's size is a resize
    // of the window and lays the controls out again.
    page_->installEventFilter(this);
    SetMainWindowPtr(this);
    SetMainWindow(this);
    setWindowTitle(captionText());
}

// Each registration is cleared only if it still points to this window; one made later by another
// window is left alone.
MainForm::~MainForm() {
    if (MainWindowPtr() == this) SetMainWindowPtr(nullptr);
    if (MainWindow() == this) SetMainWindow(nullptr);
}

void MainForm::MainFormAfterAll() {
    // Rescaling comes before showing, so the controls appear at their final places.
    Resizable->Adjust();
    for (QWidget* w : page_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != ramka_) w->setVisible(true);
    // The frame covers nearly the whole page, so it is handled apart from the loop and put at the
    // bottom of the stack, behind the texts.
    ramka_->setVisible(true);
    ramka_->lower();
    // With Quit on the application frame takes the window's size: here the window is the frame.
    update();
    Activate();
    // Without a window manager nobody gives the new window the keyboard.
    activateWindow();
}

QString MainForm::captionText() const {
    const QDate otch = var::DateOtch.get();
    return QStringLiteral("Лорвек. ") + QStringLiteral("Для отчета по состоянию на 1 ") +
           RusMesecRod(otch.month()) + QStringLiteral(" ") + QString::number(otch.year()) +
           QStringLiteral(" г. ") + var::MyVersion.get();
}

void MainForm::Activate() {
    SetRusKeyBoard();
    setWindowTitle(captionText());
    const QDate otch = var::DateOtch.get();
    const QDate prog = var::DateProg.get();
    // Two calendar months are at most 62 days. With a program date of 1 July, a report date of 1
    // September is exactly 62 days on and gives no notice, while 1 October is 92 days on and does.
    // If either date is invalid there is no notice.
    bool old = otch.isValid() && prog.isValid() && prog.daysTo(otch) > 62;
    outdated_->setText(old ? QStringLiteral("Версия программы устарела. Программу необходимо обновить.")
                           : QString());
    lpu_->setText(var::Lpu.get().trimmed());
    month_->setText(monthText(otch));
    version_->setText(var::MyVersion.get());
}

void MainForm::afterBar(QAction* bar) {
    // The pad of the bar: its menu's action, up through submenus to one that stands on the bar.
    QAction* pad = nullptr;
    // An action knows the widgets it was added to, and the search starts from each menu among
    // them. For a bar in submenu S of menu M, the action of S is not on the menu bar but in M, so
    // the loop climbs to M, whose action is the pad. A menu with no parent ends the climb with
    // null.
    for (QObject* o : bar ? bar->associatedObjects() : QList<QObject*>()) {
        auto* m = qobject_cast<QMenu*>(o);
        while (m && !menuBar()->actions().contains(m->menuAction())) {
            QMenu* up = nullptr;
            for (QObject* p : m->menuAction()->associatedObjects())
                if (auto* pm = qobject_cast<QMenu*>(p)) up = pm;
            m = up;
        }
        if (m) pad = m->menuAction();
    }
    if (!pad) return;
    // The pad may be deleted before the timer fires; the QPointer then reads null and nothing is
    // done.
    QPointer<QAction> keep(pad);
    // The keyboard is moved only after control is back in the event loop, because
    // MenuTakeKeyboard() refuses while a popup is still open.
    QTimer::singleShot(0, this, [this, keep] {
        if (keep && !deactivated_ && isActiveWindow()) MenuTakeKeyboard(keep);
    });
}

bool MainForm::event(QEvent* e) {
    if (e->type() == QEvent::WindowDeactivate) deactivated_ = true;
    if (e->type() == QEvent::WindowActivate) {
        RunHandler(QStringLiteral("MainForm.Activate"), [this] { Activate(); });
        // Once the activation is over, the menu bar takes the keyboard.
        QTimer::singleShot(0, this, [this] {
            if (isActiveWindow()) MenuTakeKeyboard();
        });
    }
    return QMainWindow::event(e);
}

bool MainForm::eventFilter(QObject* watched, QEvent* e) {
    // A resize to the size already laid out is skipped, so Adjust() does not run again for the
    // same size.
    if (watched == page_ && e->type() == QEvent::Resize && Resizable && Resizable->recorded() &&
        page_->size() != Resizable->laidOutSize())
        RunHandler(QStringLiteral("MainForm.Resize"), [this] { Resizable->Adjust(); });
    // A resize of the bar lays its pads out again and drops the highlighted one: the bar keeps
    // the keyboard on the same pad.
    if (watched == menuBar() && e->type() == QEvent::Resize && !QApplication::activePopupWidget() &&
        menuHasKeyboard()) {
        // The pad has to be read now, before the bar itself handles the resize. The timer puts it
        // back only if the highlight is really gone while the bar kept the focus.
        QPointer<QAction> pad = menuBar()->activeAction();
        QTimer::singleShot(0, this, [this, pad] {
            if (pad && !menuBar()->activeAction() && menuBar()->hasFocus()) MenuTakeKeyboard(pad);
        });
    }
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) &&
        (watched == menuBar() || qobject_cast<QMenu*>(watched))) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Returning true stops the event here, so the bar or popup does not act on the same key a
        // second time.
        if (menuKey(k)) return true;
        // Esc on the bar itself: with a pad highlighted it gives the keyboard back to the window,
        // else it is the window's Esc.
        if (watched == menuBar() && !leaving_ && e->type() == QEvent::KeyPress &&
            k->key() == Qt::Key_Escape && !QApplication::activePopupWidget()) {
            if (menuBar()->activeAction())
                MenuLeaveKeyboard();
            else
                OpenExitPopup();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

// While a popup is open the highlighted pad is enough; otherwise the bar needs both the focus and
// a highlighted pad. A focused bar with no pad counts as not having the keyboard, so F10 can still
// highlight one.
bool MainForm::menuHasKeyboard() const {
    QMenuBar* mb = menuBar();
    if (QApplication::activePopupWidget() && mb->activeAction()) return true;
    return mb->hasFocus() && mb->activeAction();
}

// Does nothing while the window is hidden or closing, while a popup or modal window is open, or
// when the menu already has the keyboard. The posted calls rely on this, since the situation may
// have changed by the time they run.
void MainForm::MenuTakeKeyboard(QAction* pad) {
    if (!isVisible() || closing_ || QApplication::activePopupWidget() || QApplication::activeModalWidget() ||
        menuHasKeyboard())
        return;
    QMenuBar* mb = menuBar();
    // A requested pad is used only if it stands on this bar. Otherwise the loop picks the first
    // pad that is visible, enabled and not a separator; once a target is set, the remaining pads
    // are passed over.
    QAction* target = pad && mb->actions().contains(pad) ? pad : nullptr;
    for (QAction* a : mb->actions())
        if (!target && a->isVisible() && a->isEnabled() && !a->isSeparator()) target = a;
    if (!target) return;
    QMenu* popup = target->menu();
    // A pad without a popup cannot be entered by the Esc route below, so it is just highlighted
    // and the bar focused.
    if (!popup) {
        mb->setActiveAction(target);
        mb->setFocus(Qt::MenuBarFocusReason);
        return;
    }
    // Qt's menu bar has no public call for its keyboard mode (pad highlighted, bar focused, arrows
    // and Enter handled by the bar); it enters that mode when a pad's popup is left with Esc. So
    // the pad's popup is opened without being put on the screen and left at once.
    popup->setAttribute(Qt::WA_DontShowOnScreen, true);
    mb->setActiveAction(target);
    if (popup->isVisible()) {
        // This Esc goes through eventFilter() untouched: menuKey() does not use it, and the Esc
        // branch there serves only the bar. sendEvent() delivers it before returning, so the popup
        // has handled it when the next lines run.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(popup, &esc);
    }
    // The attribute must be taken off again, or the popup would stay invisible when the user opens
    // this pad.
    popup->setAttribute(Qt::WA_DontShowOnScreen, false);
    if (!mb->hasFocus()) mb->setFocus(Qt::MenuBarFocusReason);
}

void MainForm::MenuLeaveKeyboard() {
    QMenuBar* mb = menuBar();
    // Submenus can leave several popups open, so they are closed one after another. A popup that
    // refuses to close ends the loop, which would otherwise never finish.
    while (QWidget* p = QApplication::activePopupWidget()) {
        if (!p->close()) break;
    }
    if (mb->activeAction() && mb->hasFocus()) {
        // The bar's own Esc leaves its keyboard mode.
        leaving_ = true;
        // With leaving_ set, eventFilter() lets this Esc through to the bar. Without it the filter
        // would catch the key and call this method again, over and over.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(mb, &esc);
        leaving_ = false;
    }
    // If the bar still has the focus after its own Esc, it is taken away here so that keys no
    // longer go to the menu.
    if (mb->hasFocus()) mb->clearFocus();
}

void MainForm::OpenExitPopup() {
    QMenu* m = exitPopup(menuBar());
    if (!m) return;
    // Opened through its pad, so that the popup stands under the pad and the arrows move on,
    // with its first bar marked.
    menuBar()->setActiveAction(m->menuAction());
    // An item is marked only if the popup really opened and has none marked yet.
    if (m->isVisible() && !m->activeAction())
        for (QAction* a : m->actions())
            if (a->isVisible() && a->isEnabled() && !a->isSeparator()) {
                m->setActiveAction(a);
                break;
            }
}

// F10 acts on its press, Alt on its release, because only then is it known that no other key came
// in between. Alt down, Alt up toggles the menu; Alt down, F4 down, Alt up does not, since the F4
// press clears altAlone_. True means the key is used up and the caller must not pass it on.
bool MainForm::menuKey(QKeyEvent* e) {
    const bool press = e->type() == QEvent::KeyPress;
    if (e->key() == Qt::Key_Alt) {
        if (press) {
            // Auto-repeat presses are ignored, since they would record altHadKeyboard_ anew after
            // the style may have moved the focus.
            if (!e->isAutoRepeat()) {
                // Alt's own bit is masked out; if Ctrl or Shift is already held, Alt does not
                // count as pressed alone.
                altAlone_ = (e->modifiers() & ~Qt::AltModifier) == Qt::NoModifier;
                altHadKeyboard_ = menuHasKeyboard();
            }
            return false;
        }
        if (!altAlone_) return false;
        altAlone_ = false;
        // Where the style gives the bar Alt navigation of its own, the bar has already switched
        // by the time the release reaches us.
        if (menuHasKeyboard() != altHadKeyboard_) return true;
    } else {
        if (press) altAlone_ = false;
        // The keypad flag is ignored, but F10 with Shift, Ctrl, Alt or Meta is left to the normal
        // handling.
        if (!press || e->key() != Qt::Key_F10 || (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
    }
    // F10 gives the menu the keyboard (and keeps it there); a lone Alt gives it or takes it back,
    // as a menu bar's keys do.
    if (e->key() == Qt::Key_F10) {
        if (!menuHasKeyboard()) MenuTakeKeyboard();
        return true;
    }
    if (menuHasKeyboard())
        MenuLeaveKeyboard();
    else
        MenuTakeKeyboard();
    return true;
}

void MainForm::keyPressEvent(QKeyEvent* e) {
    if (menuKey(e)) return;
    if (e->key() == Qt::Key_Escape) {
        OpenExitPopup();
        return;
    }
    // Every pad carries F11; the first pad defined with it takes the key.
    if (e->key() == Qt::Key_F11) {
        if (!menuBar()->actions().isEmpty()) menuBar()->setActiveAction(menuBar()->actions().first());
        return;
    }
    QMainWindow::keyPressEvent(e);
}

// Releases must be passed on as well, since a lone Alt takes effect only when it is let go.
void MainForm::keyReleaseEvent(QKeyEvent* e) {
    if (menuKey(e)) return;
    QMainWindow::keyReleaseEvent(e);
}

void MainForm::closeEvent(QCloseEvent* e) {
    if (!closing_) {
        // Set before the question and Vixod() run: a second close event arriving during them skips
        // this block and is accepted, and MenuTakeKeyboard() stops moving the keyboard.
        closing_ = true;
        RunHandler(QStringLiteral("MainForm.Destroy"), [] { AskLeftoverFiles(); });
        Vixod();
    }
    e->accept();
}

void AskLeftoverFiles() {
    const QStringList names = {QStringLiteral("Lorvek.txt"), QStringLiteral("RecvPrsnl.txt"),
                               QStringLiteral("Nagrad.txt"), QStringLiteral("Shtat.txt")};
    QStringList found;
    for (const QString& n : names)
        if (core::fileExists(QStringLiteral("C:\\MyTemp\\") + n)) found << n;
    if (found.isEmpty()) return;
    OkMes(QStringLiteral("В каталоге ") + core::shownPath(QStringLiteral("C:\\MyTemp\\")) +
          QStringLiteral(" имеются файлы:") + kCr + found.join(QStringLiteral(", ")) + QStringLiteral("."));
    if (Continue(QStringLiteral("удалить эти файлы ?"))) {
        // Goes through the full list again, not just the files found; a name with no match gives
        // an empty path and is skipped. QFile needs the native path, hence mapPath() and the
        // lookup that ignores letter case.
        for (const QString& n : names) {
            QString p = core::findCaseInsensitive(core::mapPath(QStringLiteral("C:\\MyTemp\\") + n));
            if (!p.isEmpty()) QFile::remove(p);
        }
        OkMes(QStringLiteral("Файлы удалены."));
    }
}

// --- Password ---------------------------------------------------------------------------------

namespace {
// The numeric value of a typed text, read from its beginning with leading blanks skipped, as the
// canonical digits of a whole number; empty when it is no whole number.
QString typedNumber(const QString& typed) {
    // Every part of the pattern is optional, so it always matches, and text that does not begin
    // with a number gives an empty capture, refused below. " 012ab" is captured as "012" and
    // returned as "12"; "12.5" keeps a decimal place and is refused.
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?\\d*(?:\\.\\d*)?)"));
    QString num = re.match(typed).captured(1);
    auto d = core::Decimal::parse(num);
    if (!d || num.isEmpty()) return QString();
    core::Decimal v = d->normalized();
    if (v.scale() != 0) return QString();
    return QString::number(v.toInt64());
}

// The result is the salt, "$" and the SHA-256 of "salt:digits" in hex. Keeping the salt in front
// lets ParolMatches() repeat the same calculation.
QString hashWithSalt(const QString& salt, const QString& digits) {
    QByteArray h =
        QCryptographicHash::hash((salt + QLatin1Char(':') + digits).toUtf8(), QCryptographicHash::Sha256);
    return salt + QLatin1Char('$') + QString::fromLatin1(h.toHex());
}
}  // namespace

// Every call draws a new 64-bit salt, so the same digits give different stored texts and can be
// compared only through ParolMatches(). The digits pass through typedNumber() just as typed text
// does: "007" is hashed as "7", and typing either form matches.
QString ParolHash(const QString& digits) {
    QString salt = QString::number(QRandomGenerator::system()->generate64(), 16);
    return hashWithSalt(salt, typedNumber(digits));
}

bool ParolMatches(const QString& typed, const QString& stored) {
    QString s = stored.trimmed();
    int sep = s.indexOf(QLatin1Char('$'));
    // Catches both a missing "$" (-1) and an empty salt (0), so an empty stored value matches no
    // input.
    if (sep <= 0) return false;
    QString number = typedNumber(typed);
    if (number.isEmpty()) return false;
    // The hash is made again with the stored salt, and the whole text is compared, salt included.
    return hashWithSalt(s.left(sep), number) == s;
}

AskParol::AskParol() : myform(300, 140) {
    setObjectName(QStringLiteral("AskParol"));
    setWindowTitle(QStringLiteral("Вход в программу"));
    auto* l = new QLabel(QStringLiteral("Введите пароль"), this);
    l->setGeometry(20, 15, 260, 22);
    l->setAlignment(Qt::AlignCenter);
    Parol = new QLineEdit(this);
    Parol->setObjectName(QStringLiteral("Parol"));
    Parol->setEchoMode(QLineEdit::Password);
    Parol->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // typed characters show as "*"
    Parol->setGeometry(100, 45, 100, 24);
    Prodolg = new QPushButton(QStringLiteral("Продолжить"), this);
    Prodolg->setObjectName(QStringLiteral("Prodolg"));
    Prodolg->setGeometry(40, 95, 100, 28);
    // Enter in the password field presses this button.
    Prodolg->setDefault(true);
    Exit->setGeometry(160, 95, 100, 28);
    connect(Prodolg, &QPushButton::clicked, this,
            [this] { RunHandler(QStringLiteral("AskParol.Prodolg"), [this] { OnProdolg(); }); });
}

void AskParol::OnProdolg() {
    if (ParolMatches(Parol->text(), var::ParolHash.get())) {
        Accepted = true;
        accept();
        return;
    }
    forms::dialogs().showWait(QStringLiteral("Неправильный пароль"));
    // Attempt starts at 1 and grows after a wrong entry: the first makes it 2, the second 3, and
    // the third finds 3 and closes the dialog. The user therefore has three tries.
    if (Attempt >= 3) {
        reject();
        return;
    }
    ++Attempt;
    Parol->clear();
}

bool AskParolAccepted() {
    AskParol dlg;
    dlg.exec();
    // Accepted becomes true only on a matching password, so leaving the dialog in any other way
    // returns false.
    return dlg.Accepted;
}

// --- Options -----------------------------------------------------------------------------------

OptionUsers::OptionUsers() : myform(420, 170) {
    setObjectName(QStringLiteral("OptionUsers"));
    setWindowTitle(QStringLiteral("Стандартные настройки"));
    KoefHW = new QCheckBox(QStringLiteral("Использовать следующие коэффициенты для перерисовки форм"), this);
    KoefHW->setObjectName(QStringLiteral("OkKoefHW"));
    KoefHW->setGeometry(15, 15, 400, 24);
    // The leading :: is needed: it names the global settings, while kH and kW alone would be this
    // form's edit fields.
    KoefHW->setChecked(::OkKoefHW);
    auto* l1 = new QLabel(QStringLiteral("По вертикали"), this);
    l1->setGeometry(30, 50, 120, 22);
    kH = new QLineEdit(QString::number(::kH), this);
    kH->setObjectName(QStringLiteral("kH"));
    kH->setReadOnly(true);
    kH->setGeometry(160, 50, 100, 22);
    auto* l2 = new QLabel(QStringLiteral("По горизонтали"), this);
    l2->setGeometry(30, 80, 120, 22);
    kW = new QLineEdit(QString::number(::kW), this);
    kW->setObjectName(QStringLiteral("kW"));
    kW->setReadOnly(true);
    kW->setGeometry(160, 80, 100, 22);
    Zapis = new QPushButton(QStringLiteral("Записать"), this);
    Zapis->setObjectName(QStringLiteral("Zapis"));
    Zapis->setGeometry(90, 125, 110, 28);
    Exit->setGeometry(220, 125, 110, 28);
    // The check box changes the global setting at once, for the current run; only Zapis writes it
    // to the options row.
    connect(KoefHW, &QCheckBox::toggled, this, [](bool on) { ::OkKoefHW = on; });
    connect(Zapis, &QPushButton::clicked, this,
            [this] { RunHandler(QStringLiteral("OptionUsers.Zapis"), [this] { OnZapis(); }); });
}

void OptionUsers::OnZapis() {
    if (!Continue(QStringLiteral("хотите записать настройки ?"))) return;
    // If the cursor is not available the method ends without a message and nothing is stored.
    data::Cursor* opt = Sess().cursorIn(kAreaCompuOpt);
    if (!opt) return;
    opt->goTo(1);
    opt->setValue(QStringLiteral("OkKoefHW"), core::Value(::OkKoefHW));
    opt->setValue(QStringLiteral("kH"), core::Value::number(::kH, 4));
    opt->setValue(QStringLiteral("kW"), core::Value::number(::kW, 4));
    opt->commit();
    forms::dialogs().showWait(QStringLiteral("Запись произведена"));
}

// --- ParolIdent --------------------------------------------------------------------------------

namespace {

// Asks for a new three-digit password twice; empty when none was given.
class NewParol : public myform {
  public:
    NewParol() : myform(300, 150) {
        setObjectName(QStringLiteral("NewParol"));
        setWindowTitle(QStringLiteral("Пароль"));
        auto* l = new QLabel(QStringLiteral("Введите пароль (три цифры) два раза"), this);
        l->setGeometry(10, 10, 280, 22);
        Parol1 = new QLineEdit(this);
        Parol1->setObjectName(QStringLiteral("Parol1"));
        Parol1->setEchoMode(QLineEdit::Password);
        Parol1->setGeometry(100, 40, 100, 24);
        Parol2 = new QLineEdit(this);
        Parol2->setObjectName(QStringLiteral("Parol2"));
        Parol2->setEchoMode(QLineEdit::Password);
        Parol2->setGeometry(100, 70, 100, 24);
        auto* ok = new QPushButton(QStringLiteral("Записать"), this);
        ok->setObjectName(QStringLiteral("Zapis"));
        ok->setGeometry(40, 110, 100, 28);
        Exit->setGeometry(160, 110, 100, 28);
        connect(ok, &QPushButton::clicked, this, [this] {
            static const QRegularExpression three(QStringLiteral("^\\d{3}$"));
            // A failed check returns with the dialog still open, so the user can correct the
            // entry.
            if (!three.match(Parol1->text()).hasMatch()) {
                ErrorMes(QStringLiteral("Пароль должен состоять из трех цифр."));
                return;
            }
            if (Parol1->text() != Parol2->text()) {
                ErrorMes(QStringLiteral("Введенные пароли не совпадают."));
                return;
            }
            // Set only after both checks pass. Leaving through Exit keeps it empty, which
            // ParolIdent() takes as no password given.
            Digits = Parol1->text();
            accept();
        });
    }
    QLineEdit* Parol1;
    QLineEdit* Parol2;
    QString Digits;
};

// Stores a single option in row 1 and commits it at once. The matching variable is not touched, so
// callers set both: the variable for this run, the row to keep the value.
void writeCompuOpt(const QString& field, const core::Value& v) {
    data::Cursor* opt = Sess().cursorIn(kAreaCompuOpt);
    if (!opt) return;
    opt->goTo(1);
    opt->setValue(field, v);
    opt->commit();
}

}  // namespace

// The current state of SetParol decides which way the switch goes. Turning it off leaves ParolHash
// as it is, so turning it on again later uses the old password without asking for a new one.
void ParolIdent() {
    if (var::SetParol.get()) {
        if (!Continue(QStringLiteral("ОТКЛЮЧИТЬ идентификацию по паролю ?"))) return;
        var::SetParol.set(false);
        writeCompuOpt(QStringLiteral("SetParol"), core::Value(false));
        OkMes(QStringLiteral("Идентификация по паролю ОТКЛЮЧЕНА."));
        return;
    }
    if (!Continue(QStringLiteral("ВКЛЮЧИТЬ идентификацию по паролю ?"))) return;
    if (var::ParolHash.get().trimmed().isEmpty()) {
        NewParol dlg;
        dlg.exec();
        // Giving up the dialog leaves the switch off: SetParol is turned on only below, once a
        // hash is in place.
        if (dlg.Digits.isEmpty()) return;
        QString hash = ParolHash(dlg.Digits);
        var::ParolHash.set(hash);
        writeCompuOpt(QStringLiteral("ParolHash"), core::Value(hash));
    }
    var::SetParol.set(true);
    writeCompuOpt(QStringLiteral("SetParol"), core::Value(true));
    OkMes(QStringLiteral("Идентификация по паролю ВКЛЮЧЕНА."));
}

}  // namespace shell
