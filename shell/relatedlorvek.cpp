/*
 * Sets up Lorvek and its dictionaries for a report and puts them back through guard objects.
 * DictionaryKey gives the field that joins a dictionary, RelatedDictionaries joins them to a
 * cursor, and RelatedLorvek adds the selection, name order and filter. The order of construction
 * matters, since each state must be noted before it is changed.
 */
#include "shell/relatedlorvek.h"

#include "platform/core/error.h"
#include "platform/data/session.h"
#include "shell/globals.h"

namespace shell {

QString DictionaryKey(const QString& dictionary) {
    static const std::pair<const char*, const char*> keys[] = {
        {"rDol", "cDol"},    {"rOtd", "cOtd"},        {"rSpec", "cSpec"},
        {"Ucheb", "cUcheb"}, {"rPrich", "cPrichina"}, {"VidNagr", "cVidNagr"},
    };
    for (const auto& [d, k] : keys)
        if (dictionary.compare(QLatin1String(d), Qt::CaseInsensitive) == 0) return QLatin1String(k);
    throw core::Error(QStringLiteral("Нет ключа связи для справочника %1").arg(dictionary));
}

RelatedDictionaries::RelatedDictionaries(data::Cursor& cursor,
                                         const std::vector<std::pair<QString, QString>>& relations) {
    for (const auto& [parentKey, alias] : relations) {
        data::Cursor& dict = cursor.session().cursor(alias);
        // Noted before the filter and order change. If a later dictionary throws, the guards
        // already in keep_ restore the earlier ones.
        keep_.push_back(std::make_unique<data::CursorState>(dict));
        dict.clearFilter();
        dict.setOrder(DictionaryKey(alias));
        cursor.setRelation(parentKey, dict);
    }
}

namespace {
std::vector<std::pair<QString, QString>> byOwnKeys(const QStringList& dictionaries) {
    std::vector<std::pair<QString, QString>> r;
    // All keys are looked up before a dictionary is touched, so an unknown name throws with
    // nothing changed in them.
    for (const QString& d : dictionaries) r.emplace_back(DictionaryKey(d), d);
    return r;
}

data::Cursor& selectedLorvek() {
    Sess().select(QStringLiteral("Lorvek"));
    return Sess().cursor(QStringLiteral("Lorvek"));
}

// The relations are cleared before the guards of the dictionaries note them.
data::Cursor& withoutRelations(data::Cursor& c) {
    c.clearRelations();
    return c;
}
}  // namespace

RelatedDictionaries::RelatedDictionaries(data::Cursor& cursor, const QStringList& dictionaries)
    : RelatedDictionaries(cursor, byOwnKeys(dictionaries)) {}

// Members are destroyed in reverse order: the dictionaries come back first, then Lorvek with its
// relations.
RelatedLorvek::RelatedLorvek(const QStringList& dictionaries)
    : lorvek_(selectedLorvek()),
      keepLorvek_(lorvek_),
      dictionaries_(withoutRelations(lorvek_), dictionaries) {
    lorvek_.setOrder(QStringLiteral("Fio"));
}

RelatedLorvek::RelatedLorvek(const QStringList& dictionaries, const QString& filter)
    : RelatedLorvek(dictionaries) {
    // The delegated constructor has finished by now, so a filter that throws still runs the
    // destructor and restores everything. goTop() must follow to land on a row the filter admits.
    lorvek_.setFilter(filter);
    lorvek_.goTop();
}

RelatedLorvek::RelatedLorvek(const QStringList& dictionaries, data::Cursor::Predicate filter)
    : RelatedLorvek(dictionaries) {
    lorvek_.setFilter(std::move(filter));
    lorvek_.goTop();
}

}  // namespace shell
