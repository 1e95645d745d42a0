#pragma once
// The address texts of the FIAS objects and the safety of the region code, pure: the tree comes in
// as a lookup by Id, so that the walk and the texts are the same over a table and over a test's
// few rows.
#include <QString>
#include <functional>
#include <optional>

namespace pf::fias {

// One object of a regional FIAS table as the address forms use it.
struct FiasObject {
    QString oid;  // FiasOid, trimmed
    long long id = 0;
    long long father = 0;  // 0 at the top
    QString name;          // trimmed
    QString shortName;     // trimmed
    int level = 0;
    bool actual = false;
};

// The row of an Id; nullopt when the table has none.
using LookupById = std::function<std::optional<FiasObject>(long long id)>;

// A damaged file (a cycle of Father, a chain without an end) must not hang the editor: the walk
// up takes at most this many objects.
inline constexpr int kMaxPathLevels = 32;

// "Name ShortName" of an object, both trimmed.
QString ObjectText(const FiasObject& o);
// The path text: the object's ancestors from the top down and the object itself, each as
// "Name ShortName, ". The walk up by Father stops at 0, at a parent the table lacks, at an Id
// already met and after kMaxPathLevels objects.
QString PathText(const FiasObject& object, const LookupById& lookup);

// The full address from the path text, the house and the flat (StrDomKvartira): the path alone
// while both are empty, else path + "дом " + house and, with a flat, ", кв. " + flat.
QString StrDomKvartira(const QString& path, const QString& dom, const QString& kvartira);

// The stored full address holds at most this many characters (the OIDs keep the address).
inline constexpr int kAdresPrsnlWidth = 220;
QString CutAdresPrsnl(const QString& text);

// The region code as stored: it names a file, and the federal loads write it too, so only one
// or two ASCII digits are taken.
struct RegionCode {
    enum class Kind {
        PreFias,  // empty or 0: an address entered before the change to FIAS
        Valid,    // `code` is the two digits, a leading zero added
        Invalid,  // anything else: no file name is made of it
    };
    Kind kind = Kind::PreFias;
    QString code;
};
RegionCode CheckCodRegion(const QString& stored);
// A federal region number written as the code of its FIAS table (7 → "07"); Invalid outside 1..99.
RegionCode RegionCodeOf(long long cRegion);

// "C:\FiasFrmr\Adres" + code + ".dbf", in the system's spelling (mapped at the file boundary).
QString FiasTablePath(const QString& twoDigits);
// The message of a region whose table is not there (or whose code cannot name one); `code` as
// stored.
QString NoFiasTableMessage(const QString& code);

}  // namespace pf::fias
