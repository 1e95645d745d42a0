/*
 * Turns the JSON text of a report layout into one flat list of records sorted by vertical
 * position, throwing core::Error at the first thing it cannot accept. loadLayout checks a report
 * name, finds its file in the folder layoutsDir picks, and passes it through loadLayoutFile to
 * parseLayout. There the bands are checked for order, completed with empty ones, and only then
 * laid out from top to bottom, because an object's absolute position needs the top of its band.
 * The only state shared between calls is the folder override that setLayoutsDir stores.
 */
#include "platform/report/layout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "platform/core/error.h"

namespace report {

namespace {

// Empty means no override: layoutsDir then searches again on each call, so a change here takes
// effect at the next load.
QString g_layoutsDir;

struct BandOrder {
    const char* kind;
    int rank;  // the fixed order of bands in a layout
};

// Being noreturn, it lets callers end an if-chain without a fallback value. Both texts go into a
// single arg call, so a "%2" inside the layout name is not filled in by mistake.
[[noreturn]] void bad(const QString& name, const QString& what) {
    throw core::Error(QStringLiteral("Ошибка в макете отчета %1: %2").arg(name, what));
}

// A label's text as a literal of the expression language: the first quote kind it does not
// contain.
QString quoteLiteral(const QString& text) {
    if (!text.contains(QLatin1Char('"'))) return QLatin1Char('"') + text + QLatin1Char('"');
    if (!text.contains(QLatin1Char('\''))) return QLatin1Char('\'') + text + QLatin1Char('\'');
    // Only the closing bracket would end this literal, so a '[' inside the text is let through.
    if (!text.contains(QLatin1Char(']'))) return QLatin1Char('[') + text + QLatin1Char(']');
    // A text with all three marks fits no literal unchanged, so its double quotes become single
    // ones: a"b'c] comes out as a'b'c].
    QString t = text;
    t.replace(QLatin1Char('"'), QLatin1Char('\''));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// A missing key and an explicit null both give the default, but any other type is refused: "10" in
// quotes does not pass as 10.
double number(const QJsonObject& o, const char* key, const QString& name, double dflt = 0) {
    QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) return dflt;
    if (!v.isDouble()) bad(name, QStringLiteral("\"%1\" должно быть числом").arg(QLatin1String(key)));
    return v.toDouble();
}

// Missing and null both give an empty string, so callers that test isEmpty() treat an omitted key
// and "" alike.
QString string(const QJsonObject& o, const char* key, const QString& name) {
    QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) return QString();
    if (!v.isString()) bad(name, QStringLiteral("\"%1\" должно быть текстом").arg(QLatin1String(key)));
    return v.toString();
}

// The caller supplies the absolute top and the height of the band in layout units; the returned
// record already holds its absolute position and needs no later shift.
LayoutRecord parseObject(const QJsonObject& o, const QString& name, double bandTop, double bandHeight) {
    LayoutRecord r;
    const QString type = string(o, "type", name);
    if (type == QLatin1String("label"))
        r.objType = ObjType::Label;
    else if (type == QLatin1String("field"))
        r.objType = ObjType::Field;
    else if (type == QLatin1String("line"))
        r.objType = ObjType::Line;
    else if (type == QLatin1String("rect"))
        r.objType = ObjType::Rect;
    else
        bad(name, QStringLiteral("неизвестный вид объекта \"%1\"").arg(type));
    const double y = number(o, "y", name);
    // Both ends are allowed: y = 2500 passes in a band of 2500, and a band of height 0 takes only
    // objects at y = 0. The object's own height plays no part in the test.
    if (y < 0 || y > bandHeight) bad(name, QStringLiteral("объект вне своей полосы (y = %1)").arg(y));
    r.vpos = bandTop + y;
    r.hpos = number(o, "x", name);
    r.width = number(o, "w", name);
    r.height = number(o, "h", name);
    r.supExpr = string(o, "printWhen", name).trimmed();
    QJsonValue nr = o.value(QLatin1String("noRepeat"));
    // Unlike in number() and string(), a null is refused here; only a missing key means false.
    if (!nr.isUndefined() && !nr.isBool())
        bad(name, QStringLiteral("\"noRepeat\" должно быть true или false"));
    r.noRepeat = nr.toBool(false);
    QJsonValue wr = o.value(QLatin1String("wrap"));
    if (!wr.isUndefined() && !wr.isBool()) bad(name, QStringLiteral("\"wrap\" должно быть true или false"));
    r.stretch = wr.toBool(false);
    if (r.objType == ObjType::Label) {
        r.expr = quoteLiteral(string(o, "text", name));
    } else if (r.objType == ObjType::Field) {
        r.expr = string(o, "expr", name);
        if (r.expr.trimmed().isEmpty()) bad(name, QStringLiteral("у поля нет выражения"));
    }
    if (r.isText()) {
        r.picture = string(o, "picture", name);
        const QString align = string(o, "align", name);
        if (align.isEmpty() || align == QLatin1String("left"))
            r.offset = 0;
        else if (align == QLatin1String("right"))
            r.offset = 1;
        else if (align == QLatin1String("center"))
            r.offset = 2;
        else
            bad(name, QStringLiteral("неизвестное выравнивание \"%1\"").arg(align));
        // toObject() gives an empty object when "font" is absent, so the reads below fall back to
        // Arial, size 10, no style.
        const QJsonObject font = o.value(QLatin1String("font")).toObject();
        r.fontFace = string(font, "face", name);
        if (r.fontFace.isEmpty()) r.fontFace = QStringLiteral("Arial");
        r.fontSize = number(font, "size", name, 10);
        r.fontStyle = static_cast<int>(number(font, "style", name, 0));
    } else {
        // Without a "pen" the object gets size 1 and pattern 8, which penStyle paints solid; the
        // record's own default pattern of 0 would paint nothing.
        const QJsonObject pen = o.value(QLatin1String("pen")).toObject();
        r.penSize = static_cast<int>(number(pen, "size", name, 1));
        r.penPat = static_cast<int>(number(pen, "pattern", name, 8));
    }
    return r;
}

}  // namespace

// Works in passes: page settings, bands as given, the completed band list, band and object
// records, variables, final sort. Any failed check throws, so a caller never receives half a
// layout.
Layout parseLayout(const QByteArray& json, const QString& name) {
    QJsonParseError err;
    QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    if (doc.isNull()) bad(name, err.errorString());
    if (!doc.isObject()) bad(name, QStringLiteral("ожидался объект JSON"));
    const QJsonObject root = doc.object();

    Layout layout;
    layout.name = name;
    const QJsonObject page = root.value(QLatin1String("page")).toObject();
    const QString orient = string(page, "orientation", name);
    if (orient.isEmpty() || orient == QLatin1String("portrait"))
        layout.orientation = Orientation::Portrait;
    else if (orient == QLatin1String("landscape"))
        layout.orientation = Orientation::Landscape;
    else
        bad(name, QStringLiteral("неизвестная ориентация \"%1\"").arg(orient));
    // Every output prints on A4 sheets.
    const QString paper = string(page, "paper", name);
    // "a4" is accepted too. The given spelling is not copied: layout.paper keeps its default, and
    // the general record is built from that.
    if (!paper.isEmpty() && paper.compare(QLatin1String("A4"), Qt::CaseInsensitive) != 0)
        bad(name, QStringLiteral("неизвестный формат листа \"%1\"").arg(paper));

    // Its position stays 0 and it is pushed first, so the stable sort at the end leaves it at the
    // head. A landscape layout gives ORIENTATION=1 and PAPERSIZE=A4 on two lines.
    LayoutRecord general;
    general.objType = ObjType::General;
    general.expr = QStringLiteral("ORIENTATION=%1\nPAPERSIZE=%2")
                       .arg(static_cast<int>(layout.orientation))
                       .arg(layout.paper);

    // The bands as given, checked against the fixed order.
    struct Given {
        // The code goes into the record, while the rank tells apart bands that share a code: outer
        // and inner group headers are both GroupHeader but rank 2 and 3.
        BandCode code;
        int rank;
        QJsonObject obj;
    };
    std::vector<Given> given;
    int headers = 0, footers = 0;
    for (const QJsonValue& bv : root.value(QLatin1String("bands")).toArray()) {
        if (!bv.isObject()) bad(name, QStringLiteral("полоса должна быть объектом"));
        const QJsonObject b = bv.toObject();
        const QString kind = string(b, "kind", name);
        Given g{BandCode::Detail, 0, b};
        if (kind == QLatin1String("title")) {
            g = {BandCode::Title, 0, b};
        } else if (kind == QLatin1String("pageHeader")) {
            g = {BandCode::PageHeader, 1, b};
        } else if (kind == QLatin1String("groupHeader")) {
            if (++headers > 2) bad(name, QStringLiteral("больше двух уровней групп"));
            if (string(b, "expr", name).trimmed().isEmpty())
                bad(name, QStringLiteral("у группы нет выражения"));
            g = {BandCode::GroupHeader, 1 + headers, b};
        } else if (kind == QLatin1String("detail")) {
            g = {BandCode::Detail, 4, b};
        } else if (kind == QLatin1String("groupFooter")) {
            if (++footers > 2) bad(name, QStringLiteral("больше двух подвалов групп"));
            // Footers mirror the headers: with two groups, rank 5 closes the inner one and rank 6
            // the outer one. A single footer under two headers therefore belongs to the inner
            // group.
            g = {BandCode::GroupFooter, 4 + footers, b};
        } else if (kind == QLatin1String("pageFooter")) {
            g = {BandCode::PageFooter, 7, b};
        } else if (kind == QLatin1String("summary")) {
            g = {BandCode::Summary, 8, b};
        } else {
            bad(name, QStringLiteral("неизвестная полоса \"%1\"").arg(kind));
        }
        // Ranks must rise strictly, which refuses a wrong order and a repeated band at once: after
        // a detail (4), neither a page header (1) nor another detail (4) passes.
        if (!given.empty() && given.back().rank >= g.rank)
            bad(name, QStringLiteral("полоса \"%1\" стоит не на своем месте").arg(kind));
        given.push_back(g);
    }
    if (footers > headers) bad(name, QStringLiteral("подвал группы без заголовка"));

    // The complete band list: page header, detail and page footer always exist, and each group
    // has a header and a footer.
    std::vector<Given> bands;
    auto has = [&](int rank) {
        for (const Given& g : given)
            if (g.rank == rank) return true;
        return false;
    };
    // Copies the given band of this rank, or adds one with an empty object, from which the later
    // reads get height 0 and no objects.
    auto take = [&](int rank, BandCode code) {
        for (const Given& g : given)
            if (g.rank == rank) return bands.push_back(g);
        bands.push_back(Given{code, rank, QJsonObject()});
    };
    // The calls run in the order of the page, top to bottom. Title and summary are tested first
    // because take would otherwise create empty ones.
    if (has(0)) take(0, BandCode::Title);
    take(1, BandCode::PageHeader);
    for (int i = 0; i < headers; ++i) take(2 + i, BandCode::GroupHeader);
    take(4, BandCode::Detail);
    // Runs over the headers, not the footers, so a group whose footer was omitted still gets one.
    for (int i = 0; i < headers; ++i) take(5 + i, BandCode::GroupFooter);
    take(7, BandCode::PageFooter);
    if (has(8)) take(8, BandCode::Summary);

    std::vector<LayoutRecord> records;
    records.push_back(general);
    double top = 0;
    std::vector<LayoutRecord> objects;
    for (const Given& g : bands) {
        LayoutRecord band;
        band.objType = ObjType::Band;
        band.objCode = static_cast<int>(g.code);
        band.height = number(g.obj, "height", name);
        if (band.height < 0) bad(name, QStringLiteral("отрицательная высота полосы"));
        band.vpos = top;
        if (g.code == BandCode::GroupHeader) band.expr = string(g.obj, "expr", name).trimmed();
        records.push_back(band);
        for (const QJsonValue& ov : g.obj.value(QLatin1String("objects")).toArray()) {
            if (!ov.isObject()) bad(name, QStringLiteral("объект должен быть объектом JSON"));
            objects.push_back(parseObject(ov.toObject(), name, top, band.height));
        }
        // The bar is added after empty bands too. A page header of 2500 at 0 puts the next band at
        // 4582.65, and an object with y = 100 in that band at 4682.65.
        top += band.height + kBandBar;
    }
    for (const QJsonValue& vv : root.value(QLatin1String("variables")).toArray()) {
        // An entry that is not an object reads as an empty one and is then refused for its missing
        // name.
        const QJsonObject v = vv.toObject();
        LayoutRecord var;
        var.objType = ObjType::Variable;
        var.name = string(v, "name", name).trimmed();
        var.expr = string(v, "value", name).trimmed();
        var.tag = string(v, "initial", name).trimmed();
        if (var.name.isEmpty() || var.expr.isEmpty())
            bad(name, QStringLiteral("у переменной нет имени или значения"));
        const QString reset = string(v, "reset", name);
        if (reset.isEmpty() || reset == QLatin1String("outer"))
            var.resetTotal = static_cast<int>(ResetLevel::OuterGroup);
        else if (reset == QLatin1String("inner"))
            var.resetTotal = static_cast<int>(ResetLevel::InnerGroup);
        else
            bad(name, QStringLiteral("неизвестный уровень сброса \"%1\"").arg(reset));
        if (var.tag.isEmpty()) var.tag = QStringLiteral("0");
        records.push_back(var);
    }
    std::stable_sort(objects.begin(), objects.end(),
                     [](const LayoutRecord& a, const LayoutRecord& b) { return a.vpos < b.vpos; });
    // Objects go in behind the bands, so at equal positions the stable sort keeps a band's record
    // ahead of its objects with y = 0.
    records.insert(records.end(), objects.begin(), objects.end());
    // Bands and variables stand at the positions above; reading order is ascending VPOS, stable.
    std::stable_sort(records.begin(), records.end(),
                     [](const LayoutRecord& a, const LayoutRecord& b) { return a.vpos < b.vpos; });
    layout.records = std::move(records);
    return layout;
}

Layout loadLayoutFile(const QString& path) {
    QFile f(path);
    // Only the last suffix is cut: a.b.json is named "a.b" in messages.
    const QString name = QFileInfo(path).completeBaseName();
    if (!f.open(QIODevice::ReadOnly))
        throw core::Error(QStringLiteral("Не найден макет отчета %1").arg(path));
    return parseLayout(f.readAll(), name);
}

// The override and the environment value are returned without a check that the folder exists. When
// no default folder exists either, the first candidate is returned and the load fails later as a
// layout not found.
QString layoutsDir() {
    if (!g_layoutsDir.isEmpty()) return g_layoutsDir;
    const QString env = qEnvironmentVariable("LORVEK_LAYOUTS");
    if (!env.isEmpty()) return env;
    const QString app = QCoreApplication::applicationDirPath();
    for (const QString& d : {app + QStringLiteral("/layouts"), app + QStringLiteral("/../data/layouts"),
                             QStringLiteral(LORVEK_LAYOUTS_SOURCE)})
        if (QDir(d).exists()) return QDir(d).canonicalPath();
    return app + QStringLiteral("/layouts");
}

void setLayoutsDir(const QString& dir) {
    g_layoutsDir = dir;
}

Layout loadLayout(const QString& repName) {
    const QString name = repName.trimmed();
    // A layout name is a plain file stem: nothing may lead out of the layouts folder.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1String("..")) || name.contains(QLatin1Char(':')))
        throw core::Error(QStringLiteral("Не найден макет отчета %1").arg(repName));
    QDir dir(layoutsDir());
    const QString wanted = name + QStringLiteral(".json");
    QString found;
    // The exact spelling is tried first; the folder is listed only when that misses.
    if (QFileInfo::exists(dir.filePath(wanted))) {
        found = dir.filePath(wanted);
    } else {
        // The loop runs to the end, so among names that differ only in case the last one listed is
        // taken.
        for (const QString& f : dir.entryList({QStringLiteral("*.json")}, QDir::Files))
            if (f.compare(wanted, Qt::CaseInsensitive) == 0) found = dir.filePath(f);
    }
    if (found.isEmpty()) throw core::Error(QStringLiteral("Не найден макет отчета %1").arg(repName));
    Layout l = loadLayoutFile(found);
    // The layout bears the name as requested: "SALES" found as Sales.json stays "SALES", though
    // parse errors raised before this use the file's stem.
    l.name = name;
    return l;
}

}  // namespace report
