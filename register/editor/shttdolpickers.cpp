/*
 * Runs the dictionary pickers and writes the choice into the copy as a code with its text. Each
 * Pick function empties its target before the picker opens, so closing it without a choice leaves
 * the target blank rather than restoring the old value. Specialities go through pickSpec, with the
 * Offered functions as row filters, and three of the four reach their fields by way of cSpec and
 * Spec in swapInto.
 */
#include "register/editor/shttdolpickers.h"

#include "platform/data/cursor.h"
#include "register/rules/lorvek.h"
#include "register/variables.h"

namespace shttdol {

namespace {

long long num(const data::Record& r, const char* name) {
    return r.get(QString::fromLatin1(name)).num().toInt64();
}
QString text(const data::Record& r, const char* name) {
    return r.get(QString::fromLatin1(name)).text().trimmed();
}

// A speciality subset over rSpec's row.
std::function<bool(const data::Cursor&)> specSubset(bool (*offered)(long long, int, bool)) {
    // Captures the function pointer by value, so the filter stays valid after this function
    // returns.
    return [offered](const data::Cursor& c) {
        return offered(c.value(QStringLiteral("cSpec")).num().toInt64(),
                       static_cast<int>(c.value(QStringLiteral("Status")).num().toInt64()),
                       c.value(QStringLiteral("Obrazov")).logical());
    };
}

// The speciality picker over the subset: the chosen code and its display text.
std::optional<std::pair<long long, QString>> pickSpec(const Pickers& p, bool (*offered)(long long, int, bool),
                                                      bool uchRegim) {
    regvar::StrPoisk = QString();
    regvar::UchRegim = uchRegim;
    PickRequest req{QStringLiteral("rSpec"), QStringLiteral("Spec"), specSubset(offered), uchRegim};
    // Without a pick callback the result is the same as a picker closed without a choice.
    const std::optional<data::Record> row = p.pick ? p.pick(req) : std::nullopt;
    // Comes before the check for a missing row, so a cancelled picker does not leave the mode
    // switched on for the next one.
    regvar::UchRegim = false;
    if (!row) return std::nullopt;
    return std::make_pair(num(*row, "cSpec"),
                          SpecText(text(*row, "Spec"), static_cast<int>(num(*row, "Status"))));
}

// The exchange through cSpec/Spec: the certificate speciality set aside, the picker fills
// cSpec/Spec, these move to the target, the certificate speciality comes back.
void swapInto(Copy& c, const Pickers& p, bool (*offered)(long long, int, bool), bool uchRegim,
              long long& code, QString& shown) {
    // code and shown refer to fields of this same copy and must not be cSpec and Spec themselves,
    // since the last two lines would overwrite the choice. With cSpec 100 and cSpecDipl 200,
    // choosing 300 takes cSpec through 0 and 300 back to 100 and leaves cSpecDipl at 300; a cancel
    // leaves cSpecDipl at 0.
    const long long keptCode = c.row.cSpec;
    const QString keptText = c.Spec;
    code = 0;
    shown.clear();
    c.row.cSpec = 0;
    c.Spec.clear();
    if (const auto chosen = pickSpec(p, offered, uchRegim)) {
        c.row.cSpec = chosen->first;
        c.Spec = chosen->second;
    }
    code = c.row.cSpec;
    shown = c.Spec;
    c.row.cSpec = keptCode;
    c.Spec = keptText;
}

// Codes kept out of both the certificate and the study lists, whatever their Obrazov flag.
bool withdrawn(long long cSpec) {
    return cSpec == 4012701 || cSpec == 40132;
}

}  // namespace

// Takes the unused status and flag so that it fits the pointer type pickSpec expects.
bool OfferedSpecDipl(long long cSpec, int, bool) {
    return lorvekrules::SpecDipl(cSpec);
}
bool OfferedSpcDopObr(long long cSpec, int status, bool obrazov) {
    // The two named codes pass with any status, but Obrazov still rules them out: 40601 with
    // status 3 is offered only while the flag is off.
    return (status == 2 || status == 4 || cSpec == 9999999 || cSpec == 40601) && !obrazov;
}
bool OfferedSpec(long long cSpec, int, bool obrazov) {
    // 40100 is offered even with Obrazov set; OfferedSpecUch makes no such exception.
    return (!obrazov || cSpec == 40100) && !withdrawn(cSpec);
}
bool OfferedSpecUch(long long cSpec, int, bool obrazov) {
    return !obrazov && !withdrawn(cSpec);
}

void PickOtd(Copy& c, const Pickers& p) {
    c.row.cOtd = 0;
    c.Otd.clear();
    regvar::StrPoisk = QString();
    const auto row =
        p.pick ? p.pick({QStringLiteral("rOtd"), QStringLiteral("Otd"), {}, false}) : std::nullopt;
    if (!row) return;
    c.row.cOtd = static_cast<int>(num(*row, "cOtd"));
    c.Otd = text(*row, "Otd");
}

void PickDol(Copy& c, const Pickers& p, const Names& names) {
    // Drops the group and the post's five specialities along with the code, so nothing of the old
    // post survives a cancel. The department is not touched at this point.
    c.clearPost();
    regvar::StrPoisk = QString();
    const auto row =
        p.pick ? p.pick({QStringLiteral("rDol"), QStringLiteral("Dol"), {}, false}) : std::nullopt;
    if (!row) return;
    // Only the code is taken from the picked row; the values come through Names, which gives cDol
    // 0 for a post it cannot find, and the next line then stops.
    c.setPost(names.post(static_cast<int>(num(*row, "cDol"))));
    if (c.row.cDol <= 0 || !p.pickShtat) return;
    // The pair holds the department code and then its kind. When no position is chosen, the
    // department set earlier stays.
    if (const auto position = p.pickShtat(c.row.cDol)) {
        c.row.cOtd = position->first;
        c.Otd = names.otd(position->first);
        c.row.cVidOtd = position->second;
    }
}

void PickUcheb(Copy& c, const Pickers& p) {
    // UchebDop opens or closes by this code, so the enabling rules have to run again after the
    // pick.
    c.row.cUcheb = 0;
    c.Ucheb.clear();
    regvar::StrPoisk = QString();
    const auto row =
        p.pick ? p.pick({QStringLiteral("Ucheb"), QStringLiteral("Ucheb"), {}, false}) : std::nullopt;
    if (!row) return;
    c.row.cUcheb = static_cast<int>(num(*row, "cUcheb"));
    c.Ucheb = text(*row, "Ucheb");
}

void PickSpecDipl(Copy& c, const Pickers& p) {
    swapInto(c, p, &OfferedSpecDipl, false, c.row.cSpecDipl, c.SpecDipl);
}

void PickSpcDopObr(Copy& c, const Pickers& p) {
    swapInto(c, p, &OfferedSpcDopObr, false, c.row.cSpcDopObr, c.SpcDopObr);
}

void PickSpec(Copy& c, const Pickers& p) {
    // Writes to cSpec directly, as this is the field swapInto borrows for the others.
    c.row.cSpec = 0;
    c.Spec.clear();
    if (const auto chosen = pickSpec(p, &OfferedSpec, false)) {
        c.row.cSpec = chosen->first;
        c.Spec = chosen->second;
    }
}

void PickSpecUch(Copy& c, const Pickers& p) {
    // The only picker that runs with UchRegim on, both in the request and in the global.
    swapInto(c, p, &OfferedSpecUch, true, c.row.cSpecUch, c.SpecUch);
}

}  // namespace shttdol
