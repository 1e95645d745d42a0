// The user manual: found under the system's name or the real format's extension, said missing
// with its real path, and written from the delivered text as a document Word readers open.
#include "shell/manual.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/core/error.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/support/shell_fixture.h"

namespace {

// A failed ASSERT_TRUE returns from the enclosing function, so this helper has to be void, and the
// failure ends touch alone, not the test that called it.
void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

}  // namespace

TEST(Manual, FoundUnderItsNameOrTheRealFormatsExtension) {
    struct Case {
        QStringList present;
        const char* found;  // empty: none
    } cases[] = {
        {{}, ""},
        {{"Instruct.doc"}, "Instruct.doc"},
        {{"Instruct.docx"}, "Instruct.docx"},
        {{"INSTRUCT.DOCX"}, "INSTRUCT.DOCX"},
        {{"Instruct.doc", "Instruct.docx"}, "Instruct.doc"},
        {{"Instruct.pdf", "Instruct"}, ""},
    };
    // Each case gets a fresh folder, so files of one row cannot satisfy the next. The search is
    // always asked for Instruct.doc: with both files present the .doc wins, and INSTRUCT.DOCX
    // comes back spelled as on disk.
    for (const Case& c : cases) {
        QTemporaryDir dir;
        for (const QString& n : c.present) touch(dir.filePath(n));
        const QString found = shell::FindInstruct(dir.path() + "/Instruct.doc");
        // An empty expected name becomes a null QString, which compares equal to any empty result.
        const QString expected = *c.found ? dir.filePath(QString::fromUtf8(c.found)) : QString();
        EXPECT_EQ(found, expected) << c.present.join(",").toStdString();
    }
    // A folder of that name is no manual.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("Instruct.docx"));
    EXPECT_TRUE(shell::FindInstruct(dir.path() + "/Instruct.doc").isEmpty());
}

TEST(Manual, AMissingManualIsSaidWithTheRealPath) {
    shelltest::ensureApplication();
    forms::ScriptedDialogs script;
    // While this scope lives, dialogs go to the script, so the message is recorded instead of
    // waiting for a user.
    forms::DialogsScope scope(script);
    QTemporaryDir dir;
    shell::OpenInstruct(dir.path() + "/Instruct.doc");
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].kind, forms::Kind::Message);
    EXPECT_EQ(script.shown()[0].icon, forms::Icon::Stop);
    // The caller asks for .doc, yet the message names the .docx path, in the platform's own
    // separators.
    EXPECT_EQ(script.messages()[0], "Не найден файл инструкции к программе: " +
                                        QDir::toNativeSeparators(dir.path() + "/Instruct.docx") + ".");
}

TEST(Manual, TheDeliveredTextBecomesADocumentWithEveryHeadingInOrder) {
    const QString text = QStringLiteral(LORVEK_SOURCE_DIR "/data/demo/manual/Instruct.txt");
    QTemporaryDir dir;
    const QString docx = dir.filePath("Instruct.docx");
    shell::WriteInstruct(text, docx);
    ASSERT_TRUE(QFile::exists(docx));
    // The headings of the text, in order, as a Word reader sees the document.
    QFile src(text);
    ASSERT_TRUE(src.open(QIODevice::ReadOnly));
    QStringList headings;
    // Cutting at the first blank drops the whole run of marks, whatever the heading's level: "##
    // Вход" gives "Вход".
    for (const QString& line : QString::fromUtf8(src.readAll()).split('\n'))
        if (line.startsWith("#")) headings << line.section(' ', 1).trimmed();
    // With no headings collected the search loop below would pass without checking anything, so a
    // minimum is required first.
    ASSERT_GE(headings.size(), 5);
    QProcess py;
    // The document is read back by a separate library, not by the code that wrote it. After -c the
    // first extra argument is sys.argv[1], here the path of the document.
    py.start("/usr/bin/python3", {"-c",
                                  "import sys, docx\n"
                                  "d = docx.Document(sys.argv[1])\n"
                                  "for p in d.paragraphs:\n"
                                  "    if p.text.strip(): print(p.text.strip())\n",
                                  docx});
    // Also false when the interpreter cannot be started, not only after the 60 seconds.
    ASSERT_TRUE(py.waitForFinished(60000));
    // Only a missing Python module skips the test; a document the library cannot open still fails
    // on the exit code below.
    if (py.exitCode() != 0 && py.readAllStandardError().contains("No module named"))
        GTEST_SKIP() << "python3-docx is not installed";
    ASSERT_EQ(py.exitCode(), 0);
    const QStringList read = QString::fromUtf8(py.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Position after the last heading found. A heading found at paragraph 4 moves it to 5, so a
    // repeated heading needs a second, later paragraph. A missing one gives -1 and leaves the
    // position alone, so the remaining headings are still checked.
    qsizetype at = 0;
    for (const QString& h : headings) {
        const qsizetype i = read.indexOf(h, at);
        EXPECT_GE(i, at) << "heading missing or out of order: " << h.toStdString();
        if (i >= 0) at = i + 1;
    }
    // A list item keeps a line of its own.
    EXPECT_TRUE(read.join('\n').contains("\n– «Инструкция к программе» открывает этот документ."));
}

TEST(Manual, AnUnreadableTextIsRefused) {
    QTemporaryDir dir;
    // The failure must come as core::Error and leave no output file behind.
    EXPECT_THROW(shell::WriteInstruct(dir.filePath("none.txt"), dir.filePath("Instruct.docx")), core::Error);
    EXPECT_FALSE(QFile::exists(dir.filePath("Instruct.docx")));
}
