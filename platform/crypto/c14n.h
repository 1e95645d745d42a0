#pragma once
// Exclusive XML canonicalisation 1.0 (without comments) of one element of a parsed document,
// through libxml2: the check a receiver of a signed message makes, independent of the joined
// texts that the sender signs.
//
// Documents are parsed without network access and without expanding entities; a document with a
// DTD is refused.
#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace crypto {

// Names an element: by its namespace URI and local name, or (when attrLocal is set) as the
// element carrying that attribute with that value.
struct XmlElementMatch {
    QString ns;
    QString local;
    QString attrNs;
    QString attrLocal;
    QString attrValue;

    static XmlElementMatch named(const QString& ns, const QString& local) { return {ns, local, {}, {}, {}}; }
    static XmlElementMatch withAttribute(const QString& attrNs, const QString& attrLocal,
                                         const QString& value) {
        return {{}, {}, attrNs, attrLocal, value};
    }
};

class XmlDoc {
  public:
    // nullopt when the bytes are not well-formed XML or declare a DTD.
    static std::optional<XmlDoc> parse(const QByteArray& bytes);

    // The exclusive canonical form of the first matching element in document order, in the
    // context of the whole document (namespaces declared by its ancestors count); nullopt when no
    // element matches.
    std::optional<QByteArray> canonical(const XmlElementMatch& m) const;
    // The text content of the first matching element.
    std::optional<QString> text(const XmlElementMatch& m) const;

    struct Impl;

  private:
    explicit XmlDoc(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
    std::shared_ptr<Impl> impl_;
};

}  // namespace crypto
