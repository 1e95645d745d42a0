/*
 * Walks the rows of a data source through the bands of a layout and hands the placed objects to a
 * sink. readLayout() sorts the records into bands and compiles the strict expressions; run() then
 * goes through the rows, closing and opening groups as their values change. placeOnPage() breaks
 * the page where needed, and placeBand() puts the objects at offset_, the position that all bands
 * share. A failing group, variable or print-when expression ends the walk through abortDocument(),
 * while a failing field counts as empty text.
 */
#include "platform/report/walker.h"

#include <cmath>
#include <optional>

namespace report {

WalkError::WalkError(const QString& layout, const QString& expression, const QString& reason)
    : core::Error(
          QStringLiteral("Отчет %1: не вычисляется выражение %2 (%3)").arg(layout, expression, reason)),
      layout_(layout),
      expression_(expression),
      reason_(reason) {}

PageFormat PageFormat::a4(Orientation o) {
    PageFormat p;
    p.orientation = o;
    // The margins stay at top and bottom, so the usable height is 801.9 points in portrait and
    // 555.3 in landscape.
    if (o == Orientation::Landscape) std::swap(p.widthPt, p.heightPt);
    return p;
}

FontSpec FontSpec::fromRecord(const LayoutRecord& r) {
    FontSpec f;
    f.face = r.fontFace.trimmed();
    f.size = r.fontSize;
    // Style 131, for example, leaves 3 here and so means bold and italic, with strike-out from the
    // 128.
    const int s = r.fontStyle % 128;
    f.bold = s == 1 || s == 3 || s == 5 || s == 7;
    f.italic = s == 2 || s == 3 || s == 6 || s == 7;
    f.underline = s >= 4 && s <= 7;
    f.strikeOut = r.fontStyle >= 128;
    return f;
}

double penWeightPoints(int penSize) {
    return penSize == 1 ? 0.25 : 1.0;
}

Align textAlignment(const LayoutRecord& r, bool* blankWhenZero) {
    if (blankWhenZero) *blankWhenZero = false;
    // A picture takes precedence over the offset: with any picture other than the three below the
    // text is left-aligned, even when the offset asks for centre or right.
    if (!r.picture.isEmpty()) {
        QString p = r.picture;
        p.remove(QLatin1Char('"'));
        if (p == QLatin1String("@I")) return Align::Center;
        if (p == QLatin1String("@J")) return Align::Right;
        if (p == QLatin1String("@Z")) {
            if (blankWhenZero) *blankWhenZero = true;
            return Align::Right;
        }
        return Align::Left;
    }
    if (r.offset == 2) return Align::Center;
    if (r.offset == 1) return Align::Right;
    return Align::Left;
}

LineDir classifyLine(const LayoutRecord& r) {
    // Also keeps the divisions below from dividing by zero. Width is tested first, so a line that
    // meets both tests is vertical.
    if (r.penSize == 0) return LineDir::Neither;
    if (std::abs(r.width / r.penSize - kLineTestRatio) <= kLineTestTolerance) return LineDir::Vertical;
    if (std::abs(r.height / r.penSize - kLineTestRatio) <= kLineTestTolerance) return LineDir::Horizontal;
    return LineDir::Neither;
}

QString valueText(const core::Value& v) {
    switch (v.type()) {
        case core::ValueType::Null:
            return QString();
        case core::ValueType::Text:
            return v.text();
        case core::ValueType::Number:
            return v.num().normalized().toString();
        default:
            return v.toDisplay();
    }
}

namespace {

// A text counts as empty when it is blank, a number 0, or an empty date.
bool emptyText(const core::Value& v) {
    // Logicals fall to the default and are never empty, so a false value prints and keeps its
    // line.
    switch (v.type()) {
        case core::ValueType::Null:
            return true;
        case core::ValueType::Text:
            return v.text().trimmed().isEmpty();
        case core::ValueType::Number:
            return v.num().isZero();
        case core::ValueType::Date:
            return v.date().isNull();
        default:
            return false;
    }
}

bool isLiteral(const QString& e) {
    if (e.size() < 2) return false;
    const QChar a = e.front(), b = e.back();
    return (a == QLatin1Char('"') && b == QLatin1Char('"')) ||
           (a == QLatin1Char('\'') && b == QLatin1Char('\''));
}

// Rounding allowance for objects standing exactly on a band's edge.
constexpr double kEps = 1e-6;
// Points that must stay free below a band for it to count as fitting.
constexpr double kPageBreakSlack = 10;

// A slot without a record keeps height 0, so the height tests further down cover missing bands as
// well.
struct Band {
    bool exists = false;
    BandCode code = BandCode::Detail;
    double height = 0;         // points
    // Measured in the layout's own coordinates, where the bands are stacked with a bar between
    // them. Taking it from an object's position gives the distance inside the band.
    double top = 0;            // window top, points
    std::vector<int> objects;  // indices into the layout's records
};

// The expression texts are kept beside the handles because an evaluation error has to name the
// expression.
struct Variable {
    QString name;
    QString initialText, valueText;
    DataSource::Handle initial = 0, value = 0;
};

class Walker {
  public:
    Walker(const Layout& layout, DataSource& src, Sink& sink, const WalkOptions& opt)
        : layout_(layout), src_(src), sink_(sink), opt_(opt) {}

    WalkResult run();

  private:
    // Indexes bands_. Objects are matched to bands in this order, so one that fits two bands goes
    // to the earlier slot.
    enum Slot {
        Title,
        PageHeader,
        OuterHeader,
        InnerHeader,
        Detail,
        InnerFooter,
        OuterFooter,
        PageFooter,
        Summary,
        SlotCount
    };

    void readLayout();
    DataSource::Handle compileStrict(const QString& e);
    core::Value evalStrict(DataSource::Handle h, const QString& e);
    void runInitial(const std::vector<Variable>& vars);
    void runValues(const std::vector<Variable>& vars);
    void placeBand(Slot s, const QString& caption = QString());
    void changePage(double bandHeight);
    void placeOnPage(Slot s, const QString& caption = QString());
    void newPage();
    bool placeText(const LayoutRecord& r, double x, double y, double w, double h, BandCode band);
    void footerOnPrevious(Slot s, int64_t prev, int64_t cur);
    void progress(const QString& caption, int64_t done, int64_t all, int& last);

    const Layout& layout_;
    DataSource& src_;
    Sink& sink_;
    const WalkOptions& opt_;

    Band bands_[SlotCount];
    bool outerGroup_ = false, innerGroup_ = false;
    QString outerText_, innerText_;
    DataSource::Handle outerExpr_ = 0, innerExpr_ = 0;
    std::vector<Variable> outerVars_, innerVars_;
    // Compiled print-when and field expressions by record index; a field that does not parse
    // prints as empty text, so its failure is kept rather than thrown.
    std::vector<std::optional<DataSource::Handle>> supHandles_, fieldHandles_;
    std::vector<int> fieldPage_;  // the page a "_pageno" field was compiled for
    // Set when a field did not compile. Its handle is then 0 as a filler and is not evaluated.
    std::vector<char> fieldBroken_;

    PageFormat page_;
    double usable_ = 0;
    int nPage_ = 1;
    // Points below the top margin where the next band starts. placeBand() moves it down, or up
    // over a blank line, and newPage() sets it back to 0.
    double offset_ = 0;
};

DataSource::Handle Walker::compileStrict(const QString& e) {
    try {
        return src_.compile(e);
    } catch (const WalkError&) {
        // Passed on as it is; the handler below would wrap it a second time.
        throw;
    } catch (const core::Error& err) {
        throw WalkError(layout_.name, e, err.message());
    }
}

core::Value Walker::evalStrict(DataSource::Handle h, const QString& e) {
    try {
        return src_.evaluate(h);
    } catch (const WalkError&) {
        throw;
    } catch (const core::Error& err) {
        throw WalkError(layout_.name, e, err.message());
    }
}

// Runs before the first page is begun, so a group, variable or print-when expression that does not
// compile stops the report before anything is placed.
void Walker::readLayout() {
    const auto& recs = layout_.records;
    int headers = 0, footers = 0;
    std::vector<std::pair<BandCode, int>> order;  // band records in reading order
    for (int i = 0; i < static_cast<int>(recs.size()); ++i)
        if (recs[i].objType == ObjType::Band) order.emplace_back(static_cast<BandCode>(recs[i].objCode), i);
    for (auto& [code, i] : order) {
        if (code == BandCode::GroupHeader) ++headers;
        if (code == BandCode::GroupFooter) ++footers;
    }
    outerGroup_ = headers >= 1;
    innerGroup_ = headers >= 2;
    int h = 0, f = 0;
    double top = 0;
    for (auto& [code, i] : order) {
        Slot s;
        switch (code) {
            case BandCode::Title:
                s = Title;
                break;
            case BandCode::PageHeader:
                s = PageHeader;
                break;
            case BandCode::GroupHeader:
                if (h >= 2) continue;
                // Headers are read from the outside in: the first is the outer one, and from the
                // third on they are ignored.
                s = h++ == 0 ? OuterHeader : InnerHeader;
                break;
            case BandCode::Detail:
                s = Detail;
                break;
            case BandCode::GroupFooter:
                if (f >= 2) continue;
                // Footers run the other way, from the inside out. Of two the first closes the
                // inner group, but a single footer belongs to the outer group.
                s = (footers >= 2 && f == 0) ? InnerFooter : OuterFooter;
                ++f;
                break;
            case BandCode::PageFooter:
                s = PageFooter;
                break;
            case BandCode::Summary:
                s = Summary;
                break;
            default:
                continue;
        }
        Band& b = bands_[s];
        if (b.exists) continue;  // the first band record of a code counts
        b.exists = true;
        b.code = code;
        b.height = kUnitToPoints * recs[i].height;
        b.top = top;
        top += b.height + kBandBarPoints;
        if (s == OuterHeader) outerText_ = recs[i].expr.trimmed();
        if (s == InnerHeader) innerText_ = recs[i].expr.trimmed();
    }
    for (int i = 0; i < static_cast<int>(recs.size()); ++i) {
        // Only the top position decides, so a tall line or box belongs wholly to the band it
        // starts in. An object that starts in no band is not printed.
        if (!recs[i].isObject()) continue;
        const double y = kUnitToPoints * recs[i].vpos;
        for (Band& b : bands_)
            if (b.exists && y >= b.top - kEps && y <= b.top + b.height + kEps) {
                b.objects.push_back(i);
                break;
            }
    }
    if (outerGroup_) outerExpr_ = compileStrict(outerText_);
    if (innerGroup_) innerExpr_ = compileStrict(innerText_);
    for (const LayoutRecord& r : recs) {
        if (r.objType != ObjType::Variable) continue;
        std::vector<Variable>* list = nullptr;
        // Taken even when the layout has no group; the variable is then initialised once and runs
        // through the whole report.
        if (r.resetTotal == static_cast<int>(ResetLevel::OuterGroup)) list = &outerVars_;
        if (r.resetTotal == static_cast<int>(ResetLevel::InnerGroup) && innerGroup_) list = &innerVars_;
        if (!list) continue;
        Variable v;
        v.name = r.name.trimmed();
        // A variable without an initial expression starts from 0.
        v.initialText = r.tag.trimmed().isEmpty() ? QStringLiteral("0") : r.tag.trimmed();
        v.valueText = r.expr.trimmed();
        v.initial = compileStrict(v.initialText);
        v.value = compileStrict(v.valueText);
        list->push_back(v);
    }
    supHandles_.assign(recs.size(), std::nullopt);
    fieldHandles_.assign(recs.size(), std::nullopt);
    fieldPage_.assign(recs.size(), 0);
    fieldBroken_.assign(recs.size(), 0);
    for (int i = 0; i < static_cast<int>(recs.size()); ++i)
        if (recs[i].isObject() && !recs[i].supExpr.trimmed().isEmpty())
            supHandles_[i] = compileStrict(recs[i].supExpr.trimmed());
}

void Walker::runInitial(const std::vector<Variable>& vars) {
    // Each result is set before the next variable is evaluated, so the record order matters to
    // variables that refer to each other.
    for (const Variable& v : vars) src_.setVariable(v.name, evalStrict(v.initial, v.initialText));
}

void Walker::runValues(const std::vector<Variable>& vars) {
    for (const Variable& v : vars) src_.setVariable(v.name, evalStrict(v.value, v.valueText));
}

void Walker::progress(const QString& caption, int64_t done, int64_t all, int& last) {
    if (!opt_.progress || all <= 0) return;
    // Shown only when the whole part of the share has grown past the last one shown (which
    // starts at 0), and then rounded to a whole number.
    const int whole = static_cast<int>(100 * done / all);
    // With 30 rows the second one is 6.67 percent: its whole part 6 exceeds the 3 of the first
    // row, and 7 is reported.
    if (whole > last) {
        last = whole;
        opt_.progress(caption, static_cast<int>(std::lround(100.0 * static_cast<double>(done) / all)));
    }
}

// Evaluates one field and sends it to the sink if there is something to show. Returns whether the
// field fills its line, which placeBand() needs for closing up blank lines.
bool Walker::placeText(const LayoutRecord& r, double x, double y, double w, double h, BandCode band) {
    // Found from the address, so r has to be the element of layout_.records itself and not a copy.
    const int idx = static_cast<int>(&r - layout_.records.data());
    QString expr = r.expr.trimmed();
    const bool pageDependent = expr.contains(QLatin1String("_pageno"));
    // The number is written into the expression text, so such a field has to be compiled again on
    // each new page. Other fields are compiled once, when first placed.
    if (pageDependent) expr.replace(QLatin1String("_pageno"), QString::number(nPage_));
    if (!fieldHandles_[idx] || (pageDependent && fieldPage_[idx] != nPage_)) {
        fieldPage_[idx] = nPage_;
        try {
            fieldHandles_[idx] = src_.compile(expr);
            fieldBroken_[idx] = 0;
        } catch (const core::Error&) {
            // A set handle, even a filler, keeps a broken field from being compiled again for
            // every row.
            fieldHandles_[idx] = 0;
            fieldBroken_[idx] = 1;
        }
    }
    core::Value value = QString();
    if (!fieldBroken_[idx]) {
        try {
            value = src_.evaluate(*fieldHandles_[idx]);
        } catch (const core::Error&) {
            value = QString();
        }
    }
    bool blankWhenZero = false;
    const Align align = textAlignment(r, &blankWhenZero);
    const bool literal = isLiteral(expr);
    if (value.isText() && literal) {
        // Literals get extra width in steps that depend on the box. Left-aligned text grows to the
        // right only; centred and right-aligned text also moves left.
        double amount;
        if (align == Align::Left) {
            amount = w > 600 ? 23 : w > 400 ? 19 : w > 200 ? 14 : w > 100 ? 9 : w > 50 ? 6 : 3;
        } else if (align == Align::Center) {
            amount = w > 450 ? 12 : w > 65 ? 8 : w > 40 ? 4 : 2;
            x -= std::floor(amount / 2);
        } else {
            amount = w > 50 ? 6 : 3;
            x -= amount;
        }
        // Without lower-case letters the extra width doubles, after the shift was taken. A
        // right-aligned box at x = 300, 60 wide, moves to 294 by the single 6 and becomes 72 wide
        // by the doubled 12.
        if (expr.toUpper() == expr) amount *= 2;
        w += amount;
    }
    const bool empty = emptyText(value);
    // An empty field leaves its line blank only when noRepeat is set; otherwise the line keeps its
    // place.
    const bool lineFilled = !empty || !r.noRepeat;
    // An empty "@Z" field is not sent at all, yet without noRepeat it still fills its line. A
    // plain zero without noRepeat is sent and prints as 0.
    if (!empty || (!blankWhenZero && !r.noRepeat)) {
        TextItem t;
        t.x = x;
        t.y = y;
        t.w = w;
        t.h = h;
        t.value = value;
        t.text = (blankWhenZero && empty) ? QString() : valueText(value);
        t.align = align;
        t.blankWhenZero = blankWhenZero;
        t.literal = literal;
        t.wrap = r.stretch;
        t.font = FontSpec::fromRecord(r);
        t.band = band;
        t.record = &r;
        sink_.text(t);
    }
    return lineFilled;
}

// Places the band's objects at offset_ in record order and then moves offset_ on. It does not look
// at the space left on the page; that is up to placeOnPage() and changePage().
void Walker::placeBand(Slot s, const QString& caption) {
    const Band& b = bands_[s];
    if (!b.exists || b.height <= 0) return;
    const auto& recs = layout_.records;
    bool printed = false, figure = false, lineBlank = true;
    double lastTextVpos = b.objects.empty() ? 0 : recs[b.objects.front()].vpos;
    int last = 0;
    const int64_t all = static_cast<int64_t>(b.objects.size());
    int64_t done = 0;
    for (int i : b.objects) {
        const LayoutRecord& r = recs[i];
        if (!caption.isEmpty()) progress(caption, ++done, all, last);
        const double x = kUnitToPoints * r.hpos;
        const double w = kUnitToPoints * r.width;
        const double h = kUnitToPoints * r.height;
        // Reads offset_ anew for every object, so that what follows a closed-up line moves up with
        // it.
        double y = kUnitToPoints * r.vpos - b.top + offset_;
        if (supHandles_[i]) {
            const core::Value ok = evalStrict(*supHandles_[i], r.supExpr.trimmed());
            if (!ok.isLogical())
                throw WalkError(layout_.name, r.supExpr.trimmed(), QStringLiteral("не логическое значение"));
            if (!ok.logical()) {
                // A suppressed object without noRepeat still makes the band take up its height. If
                // all objects are suppressed with noRepeat set, the band takes no room.
                if (!r.noRepeat) printed = true;
                continue;
            }
        }
        printed = true;
        if (r.isText()) {
            if (r.vpos != lastTextVpos) {
                // A new line of text begins and the one before stayed blank, so this and all later
                // objects of the band move up by this text's height. Once a line or rectangle was
                // sent nothing moves any more, since the texts would shift against a figure
                // already placed.
                if (lineBlank && !figure) {
                    offset_ -= h;
                    y -= h;
                }
                lineBlank = true;
                lastTextVpos = r.vpos;
            }
            if (placeText(r, x, y, w, h, b.code)) lineBlank = false;
        } else if (r.objType == ObjType::Line) {
            LineItem l;
            l.x = x;
            l.y = y;
            l.w = w;
            l.h = h;
            l.dir = classifyLine(r);
            l.x1 = x;
            l.y1 = y;
            l.x2 = l.dir == LineDir::Vertical ? x : x + w;
            l.y2 = l.dir == LineDir::Horizontal ? y : y + h;
            l.penSize = r.penSize;
            l.penPat = r.penPat;
            l.band = b.code;
            l.record = &r;
            sink_.line(l);
            figure = true;
        } else {
            RectItem rc;
            rc.x = x;
            rc.y = y;
            rc.w = w;
            rc.h = h;
            rc.penSize = r.penSize;
            rc.penPat = r.penPat;
            rc.band = b.code;
            rc.record = &r;
            sink_.rect(rc);
            figure = true;
        }
    }
    if (printed) {
        double grow = b.height;
        // The last line has no successor to close it up, so its height is taken off here: a
        // 40-point band whose last object is a blank 12-point text advances by 28.
        if (lineBlank && !figure && !b.objects.empty()) grow -= kUnitToPoints * recs[b.objects.back()].height;
        offset_ += grow;
    }
}

void Walker::newPage() {
    sink_.endPage(nPage_);
    ++nPage_;
    offset_ = 0;
    // The variables change before beginPage() and before the page header is placed, so both page
    // numbers already hold for whatever is evaluated on the new page.
    src_.setVariable(QStringLiteral("nPage"), core::Value(nPage_));
    src_.setVariable(QStringLiteral("_pageno"), core::Value(nPage_));
    sink_.beginPage(nPage_);
}

void Walker::changePage(double bandHeight) {
    // With 801.9 usable points a 20-point band stays on the page up to offset 771.9, since 771.9 +
    // 20 + 10 just reaches the limit.
    if (offset_ + bandHeight + kPageBreakSlack <= usable_) return;
    if (bands_[PageFooter].height > 0) {
        // Puts the footer at the bottom of the page, however far the bands above it came.
        offset_ = usable_ - bands_[PageFooter].height;
        // Page footer and header go through placeBand() directly: placeOnPage() would test for a
        // page change again and come back here.
        placeBand(PageFooter);
    }
    newPage();
    if (bands_[PageHeader].height > 0) placeBand(PageHeader);
}

// Places a band that has a height, on a new page when it does not fit on this one.
void Walker::placeOnPage(Slot s, const QString& caption) {
    if (bands_[s].height <= 0) return;
    changePage(bands_[s].height);
    placeBand(s, caption);
}

// Prints a group footer with the cursor on the last row of the group that ended, then returns to
// the row that opened the new one. Without the return the main loop would walk rows twice.
void Walker::footerOnPrevious(Slot s, int64_t prev, int64_t cur) {
    if (bands_[s].height <= 0) return;
    // Comes before the cursor moves, so the page footer and header of a break are evaluated on the
    // current row.
    changePage(bands_[s].height);
    src_.goTo(prev);
    placeBand(s);
    src_.goTo(cur);
}

WalkResult Walker::run() {
    WalkResult result;
    page_ = sink_.pageFormat(layout_);
    usable_ = page_.usableHeight();
    DocumentInfo info;
    info.layout = &layout_;
    info.page = page_;
    try {
        // Inside the try block, so the sink gets abortDocument() even when its own beginDocument()
        // throws a core::Error.
        sink_.beginDocument(info);
        readLayout();
        src_.setVariable(QStringLiteral("nPage"), core::Value(nPage_));
        src_.setVariable(QStringLiteral("_pageno"), core::Value(nPage_));
        // Initial values see the report cursor on its first row.
        src_.goFirst();
        runInitial(outerVars_);
        runInitial(innerVars_);
        sink_.beginPage(nPage_);
        placeBand(Title, QStringLiteral("Печать заголовка отчета"));
        placeBand(PageHeader, QStringLiteral("Печать шапки страницы"));
        core::Value outerValue, innerValue;
        // The first group's headers are placed here, ahead of the loop. This happens for a source
        // without rows too.
        if (outerGroup_) {
            src_.goFirst();
            outerValue = evalStrict(outerExpr_, outerText_);
            placeBand(OuterHeader, QStringLiteral("Печать шапки группы"));
            if (innerGroup_) {
                innerValue = evalStrict(innerExpr_, innerText_);
                placeBand(InnerHeader, QStringLiteral("Печать шапки группы"));
            }
        }
        // Every row is walked even when the detail band is empty, so groups and report
        // variables still come out right in layouts that print only group or summary bands.
        const int64_t all = src_.rowCount();
        int lastPercent = 0;
        int64_t prev = -1, lastRow = -1;
        for (src_.goFirst(); !src_.eof(); src_.skip()) {
            const int64_t cur = src_.position();
            // On the first row there is no earlier group to close, and its headers are already
            // printed.
            if (prev >= 0) {
                if (innerGroup_) {
                    // Both values are read on the new row, before footerOnPrevious() moves the
                    // cursor.
                    const core::Value o = evalStrict(outerExpr_, outerText_);
                    const core::Value in = evalStrict(innerExpr_, innerText_);
                    const bool outerChanged = !(o == outerValue);
                    // A new outer group always opens a new inner group, even with an equal inner value.
                    if (outerChanged || !(in == innerValue)) {
                        // Groups close from the inside out and open from the outside in. The
                        // variables are reset only after the footers, which still need the totals
                        // of the old group.
                        footerOnPrevious(InnerFooter, prev, cur);
                        if (outerChanged) {
                            footerOnPrevious(OuterFooter, prev, cur);
                            placeOnPage(OuterHeader);
                            outerValue = o;
                            runInitial(outerVars_);
                        }
                        placeOnPage(InnerHeader);
                        innerValue = in;
                        runInitial(innerVars_);
                    }
                } else if (outerGroup_) {
                    const core::Value o = evalStrict(outerExpr_, outerText_);
                    if (!(o == outerValue)) {
                        footerOnPrevious(OuterFooter, prev, cur);
                        placeOnPage(OuterHeader);
                        outerValue = o;
                        runInitial(outerVars_);
                    }
                }
            }
            placeOnPage(Detail);
            // Runs after the detail band, so a row prints the values as they stood before it. A
            // counter that starts at 0 and adds 1 shows 0 on the first row and 5 in the footer
            // after five rows.
            runValues(outerVars_);
            runValues(innerVars_);
            prev = lastRow = cur;
            ++result.rows;
            progress(QStringLiteral("Обработано записей"), result.rows, all, lastPercent);
        }
        // The loop leaves the cursor past the end; the closing footers and the summary have to be
        // evaluated on the last row. Without rows there is none to return to.
        if (lastRow >= 0) src_.goTo(lastRow);
        for (Slot s : {InnerFooter, OuterFooter}) placeOnPage(s, QStringLiteral("Печать итога группы"));
        placeOnPage(Summary, QStringLiteral("Печать итога отчета"));
        if (bands_[PageFooter].height > 0) {
            offset_ = usable_ - bands_[PageFooter].height;
            placeBand(PageFooter, QStringLiteral("Печать итога страницы"));
        }
        sink_.endPage(nPage_);
        // Also within the try block: if writing the result fails, abortDocument() follows and the
        // error goes on to the caller.
        sink_.endDocument();
    } catch (const core::Error& e) {
        sink_.abortDocument(e.message());
        throw;
    }
    result.pages = nPage_;
    return result;
}

}  // namespace

WalkResult walkReport(const Layout& layout, DataSource& source, Sink& sink, const WalkOptions& options) {
    // A Walker serves one walk only, because run() does not reset the page number, the offset or
    // the bands.
    Walker w(layout, source, sink, options);
    return w.run();
}

}  // namespace report
