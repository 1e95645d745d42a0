// Every built dialog, at its design size and enlarged as a larger screen enlarges it, shows its
// captions in full: no label loses letters, no caption runs under a neighbouring control.
//
// With LORVEK_FORM_SHOTS=DIR set the same walk saves a picture of each dialog at each size into
// DIR (with a display, as the screen shows it; offscreen, as the dialog paints itself).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <memory>

#include "common/myform.h"
#include "common/resizable.h"
#include "platform/data/session.h"
#include "platform/forms/qtdialogs.h"
#include "report_output/askrep.h"
#include "report_output/browexcelform.h"
#include "report_output/excelfree.h"
#include "report_output/repflds.h"
#include "report_output/selectexcelfld.h"
#include "shell/arccopy.h"
#include "shell/commondlg.h"
#include "shell/globals.h"
#include "shell/mainform.h"
#include "shell/otchmesec.h"
#include "shell/printrep.h"
#include "shell/recvlpu.h"
#include "shell/trainingreports.h"
#include "tests/support/shell_fixture.h"

namespace {

void settle(int ms = 20) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

QString describe(const QWidget* w, const QString& text) {
    return QStringLiteral("%1 \"%2\"")
        .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName(),
             text);
}

// The rectangle (in the parent's coordinates) that a one-line caption's letters take.
QRect textRect(const QWidget* w, const QRect& inside, Qt::Alignment align, int advance) {
    const int h = w->fontMetrics().height();
    QRect r = QStyle::alignedRect(w->layoutDirection(), align, QSize(advance, h), inside);
    return r.translated(w->pos());
}

// What is cut in the form as it stands.
QStringList cuts(QWidget* form) {
    QStringList found;
    struct Caption {
        QWidget* w;
        QRect letters;  // in the parent's coordinates
    };
    QList<Caption> captions;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(form) || w->window() != form) continue;
        const QFontMetrics fm = w->fontMetrics();
        if (auto* l = qobject_cast<QLabel*>(w)) {
            const QString text = l->text();
            if (text.isEmpty() || l->textFormat() == Qt::RichText) continue;
            const QRect c = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
            if (l->wordWrap()) {
                const QRect need = fm.boundingRect(c, int(l->alignment()) | Qt::TextWordWrap, text);
                if (need.height() > c.height() + 1 || need.width() > c.width() + 1)
                    found << describe(l, text) + QStringLiteral(" needs %1x%2, has %3x%4")
                                                     .arg(need.width())
                                                     .arg(need.height())
                                                     .arg(c.width())
                                                     .arg(c.height());
                continue;
            }
            int widest = 0;
            for (const QString& line : text.split(QLatin1Char('\n')))
                widest = std::max(widest, fm.horizontalAdvance(line));
            if (widest > c.width())
                found << describe(l, text) + QStringLiteral(" needs %1, has %2").arg(widest).arg(c.width());
            if (!text.contains(QLatin1Char('\n')))
                captions.append({l, textRect(l, c, l->alignment(), std::min(widest, c.width()))});
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            auto* b = static_cast<QAbstractButton*>(w);
            if (b->text().isEmpty()) continue;
            const int need = b->sizeHint().width();
            if (need > b->width())
                found << describe(b, b->text()) +
                             QStringLiteral(" needs %1, has %2").arg(need).arg(b->width());
            captions.append({b, QRect(b->pos(), QSize(std::min(need, b->width()), b->height()))});
        } else if (auto* p = qobject_cast<QPushButton*>(w)) {
            const int need = fm.horizontalAdvance(p->text()) + 6;
            if (need > p->width())
                found << describe(p, p->text()) +
                             QStringLiteral(" needs %1, has %2").arg(need).arg(p->width());
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            const int need = fm.horizontalAdvance(g->title()) + 12;
            if (!g->title().isEmpty() && need > g->width())
                found << describe(g, g->title()) +
                             QStringLiteral(" needs %1, has %2").arg(need).arg(g->width());
        }
    }
    // A caption's letters under a sibling control are as lost as cut ones.
    for (const Caption& c : captions) {
        for (QObject* o : c.w->parentWidget()->children()) {
            auto* s = qobject_cast<QWidget*>(o);
            if (!s || s == c.w || !s->isVisibleTo(form) || s->isWindow()) continue;
            // Containers and frames stand behind what lies on them.
            if (qobject_cast<QGroupBox*>(s) || (qobject_cast<QFrame*>(s) && !qobject_cast<QLabel*>(s) &&
                                                !qobject_cast<QLineEdit*>(s) && s->children().size() > 0))
                continue;
            if (qobject_cast<QLabel*>(s) && static_cast<QLabel*>(s)->text().isEmpty()) continue;
            const QRect both = c.letters.intersected(s->geometry());
            if (both.width() > 1 && both.height() > 2)
                found << describe(c.w, c.w->property("text").toString()) +
                             QStringLiteral(" runs under %1")
                                 .arg(s->objectName().isEmpty()
                                          ? QString::fromLatin1(s->metaObject()->className())
                                          : s->objectName());
        }
    }
    return found;
}

void shoot(QWidget* form, const QString& name) {
    const QString dir = qEnvironmentVariable("LORVEK_FORM_SHOTS");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    const QString file = QDir(dir).filePath(name + QStringLiteral(".png"));
    settle(150);
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        const QRect g = form->frameGeometry();
        QProcess::execute(
            QStringLiteral("import"),
            {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-crop"),
             QStringLiteral("%1x%2+%3+%4").arg(g.width()).arg(g.height()).arg(g.x()).arg(g.y()), file});
    } else {
        form->grab().save(file);
    }
}

// The sizes a dialog is looked at: its design size and two enlargements.
const double kScales[] = {1.0, 1.25, 1.6};

QStringList walkSizes(myformbezknop* form, const QString& name) {
    QStringList found;
    settle();
    const QSize design(form->Resizable->InitFormWidth, form->Resizable->InitFormHeight);
    for (double s : kScales) {
        form->resize(int(design.width() * s + 0.5), int(design.height() * s + 0.5));
        settle();
        for (const QString& c : cuts(form)) found << QStringLiteral("%1 at %2: %3").arg(name).arg(s).arg(c);
        shoot(form, QStringLiteral("%1_%2").arg(name).arg(int(s * 100)));
    }
    return found;
}

// Runs `open`; the first dialog of class T it shows is walked through the sizes and closed.
template <class T>
QStringList whenShown(const QString& name, const std::function<void()>& open) {
    QStringList found;
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!d || seen) return;
        seen = true;
        poll.stop();
        found = walkSizes(d, name);
        d->reject();
    });
    poll.start();
    open();
    poll.stop();
    if (!seen) found << name + QStringLiteral(": the dialog was not shown");
    return found;
}

template <class T>
QStringList made(const QString& name) {
    T form;
    form.show();
    QStringList found = walkSizes(&form, name);
    form.close();
    return found;
}

class FormsFit : public shelltest::StartedShell {
  protected:
    // The folder outlives the main window, which TearDown closes.
    void SetUp() override {
        f = std::make_unique<shelltest::ShellFolder>(QDate::currentDate());
        start(*f);
    }
    std::unique_ptr<shelltest::ShellFolder> f;
};

TEST_F(FormsFit, EveryDialogShowsItsCaptionsInFullAtEverySize) {
    // The dialogs are looked at in the face they were designed for and at their own design size.
    const QFont before = QApplication::font();
    QApplication::setFont(forms::formsFont());
    kHeight = 1;
    kWidth = 1;
    script.setThrowOnUnexpected(false);
    QStringList found;
    found << made<shell::AskParol>("AskParol");
    found << made<shell::OptionUsers>("OptionUsers");
    found << made<shell::ChgOtchMesecForm>("ChgOtchMesec");
    found << made<shell::RecvLpuForm>("RecvLpu");
    found << made<shell::ArcCopyLrvForm>("ArcCopyLrv");
    found << made<shell::InformZapros>("InformZapros");
    found << made<shell::PrintVrachBezDopObrForm>("PrintVrachBezDopObr");
    found << made<shell::PrintUchebForm>("PrintUcheb");
    found << made<AskRep>("AskRep");
    found << made<AskRepXlsTxt>("AskRepXlsTxt");
    // The new password of the password switch.
    script.answer(forms::Button::Ok, "ВКЛЮЧИТЬ идентификацию по паролю ?");
    found << whenShown<myform>("NewParol", [] { shell::ParolIdent(); });
    // The Excel outputs over the register of the demo organisation.
    data::Session& s = shell::Sess();
    s.select(QStringLiteral("Lorvek"));
    found << whenShown<SelectExcelFld>("SelectExcelFld", [&] { DbfToExcelRelation(s); });
    s.select(QStringLiteral("Lorvek"));
    const QString repName = PrintJob().RepName;
    PrintJob().RepName = QStringLiteral("NoSuchReport");
    found << whenShown<BrowExcelForm>("BrowExcelForm", [&] { MyReportForm(s); });
    PrintJob().RepName = repName;
    QApplication::setFont(before);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
