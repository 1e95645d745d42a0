#include "shell/manual.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "platform/core/drive.h"
#include "platform/core/error.h"
#include "platform/office/docx.h"
#include "shell/messages.h"
#include "shell/utils.h"

namespace shell {
namespace {

struct Block {
    int level = 0;      // 1 title, 2 section heading, 0 body text
    QStringList lines;  // the list items of a paragraph stand on lines of their own
};

std::vector<Block> parseManual(const QString& text) {
    std::vector<Block> blocks;
    Block cur;
    auto flush = [&] {
        if (!cur.lines.isEmpty()) blocks.push_back(cur);
        cur = Block{};
    };
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty()) {
            flush();
        } else if (line.startsWith(QLatin1String("## ")) || line.startsWith(QLatin1String("# "))) {
            flush();
            cur.level = line.startsWith(QLatin1String("## ")) ? 2 : 1;
            cur.lines << line.mid(cur.level + 1).trimmed();
            flush();
        } else if (line.startsWith(QLatin1String("- "))) {
            cur.lines << QStringLiteral("– ") + line.mid(2).trimmed();
        } else if (cur.lines.isEmpty() || cur.lines.last().startsWith(QStringLiteral("– "))) {
            cur.lines << line;
        } else {
            cur.lines.last() += QLatin1Char(' ') + line;
        }
    }
    flush();
    return blocks;
}

}  // namespace

void WriteInstruct(const QString& textFile, const QString& docxFile) {
    QFile f(textFile);
    if (!f.open(QIODevice::ReadOnly))
        throw core::Error(QStringLiteral("Не читается файл ") + QDir::toNativeSeparators(textFile));
    const std::vector<Block> blocks = parseManual(QString::fromUtf8(f.readAll()));

    office::DocxWriter doc(false);
    const int styles[3] = {
        doc.addStyle({QStringLiteral("Liberation Sans"), 11, false, false, false, false, 0}),
        doc.addStyle({QStringLiteral("Liberation Sans"), 16, true, false, false, false, 1}),
        doc.addStyle({QStringLiteral("Liberation Sans"), 13, true, false, false, false, 0}),
    };
    const double sizes[3] = {11, 16, 13};
    const double left = 70, width = doc.pageWidthPt() - 2 * left;
    const double top = 50, bottom = doc.pageHeightPt() - 60;
    // Word wraps the text inside its frame; each frame is made tall enough for the lines its text
    // needs at a generous average letter width, so that nothing is clipped.
    std::vector<double> heights;
    for (const Block& b : blocks) {
        const double size = sizes[b.level];
        const int perLine = std::max(20, int(width / (0.54 * size)));
        int lines = 0;
        for (const QString& l : b.lines)
            lines += std::max<int>(1, int(std::ceil(double(l.size()) / perLine)));
        heights.push_back(lines * size * 1.25 + 4);
    }
    double y = top;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const Block& b = blocks[i];
        const double h = heights[i];
        // A heading does not stay alone at the foot of a page: the whole next block goes with it
        // (the next block is never longer than a page in this manual).
        const double keep = b.level && i + 1 < blocks.size() ? heights[i + 1] : 0;
        if (y + h + keep > bottom && y > top) {
            doc.newPage();
            y = top;
        }
        doc.text(left, y, width, h, b.lines.join(QLatin1Char('\r')), styles[b.level]);
        y += h + (b.level ? sizes[b.level] * 0.4 : sizes[b.level] * 0.6);
    }
    doc.save(docxFile);
}

QString FindInstruct(const QString& path) {
    const QString native = core::mapPath(path);
    QString found = core::findCaseInsensitive(native);
    if (!found.isEmpty() && QFileInfo(found).isFile()) return found;
    const QFileInfo fi(native);
    found = core::findCaseInsensitive(fi.dir().filePath(fi.completeBaseName() + QStringLiteral(".docx")));
    if (!found.isEmpty() && QFileInfo(found).isFile()) return found;
    return QString();
}

QString InstructShownPath(const QString& path) {
    const QFileInfo fi(core::mapPath(path));
    return QDir::toNativeSeparators(fi.dir().filePath(fi.completeBaseName() + QStringLiteral(".docx")));
}

void OpenInstruct(const QString& path) {
    const QString file = FindInstruct(path);
    if (file.isEmpty()) {
        OkMesAlarm(QStringLiteral("Не найден файл инструкции к программе: ") + InstructShownPath(path) +
                   QStringLiteral("."));
        return;
    }
    MyDokum(file);
}

}  // namespace shell
