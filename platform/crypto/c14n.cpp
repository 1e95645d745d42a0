/*
 * Parses XML with libxml2 and extracts one element's canonical bytes or text. Both reads locate
 * the element with find and matches; for the canonical form libxml2 then walks the document, with
 * inSubtree choosing the nodes and appendOut gathering the bytes. Copies of an XmlDoc share one
 * tree, freed with the last of them.
 */
#include "platform/crypto/c14n.h"

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>

#include <mutex>

namespace crypto {

namespace {

std::once_flag gParserOnce;

struct DocFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

QString fromXml(const xmlChar* s) {
    return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString();
}

bool sameNs(const xmlNs* ns, const QString& uri) {
    // An empty URI means "in no namespace", not "in any namespace".
    return uri.isEmpty() ? ns == nullptr : (ns && fromXml(ns->href) == uri);
}

bool matches(const xmlNode* n, const XmlElementMatch& m) {
    if (n->type != XML_ELEMENT_NODE) return false;
    // attrLocal chooses the mode: when it is set, the element's own name and namespace are
    // ignored.
    if (m.attrLocal.isEmpty()) return fromXml(n->name) == m.local && sameNs(n->ns, m.ns);
    for (const xmlAttr* a = n->properties; a; a = a->next) {
        if (fromXml(a->name) != m.attrLocal || !sameNs(a->ns, m.attrNs)) continue;
        // libxml2 returns an allocated copy, which must be released with xmlFree.
        xmlChar* v = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(a));
        const bool same = fromXml(v) == m.attrValue;
        xmlFree(v);
        if (same) return true;
    }
    return false;
}

const xmlNode* find(const xmlNode* n, const XmlElementMatch& m) {
    for (; n; n = n->next) {
        // Testing an element before its children, and those before its next sibling, gives
        // document order.
        if (matches(n, m)) return n;
        if (n->type == XML_ELEMENT_NODE)
            if (const xmlNode* f = find(n->children, m)) return f;
    }
    return nullptr;
}

// A node is in the canonical subset when it lies in the chosen element's subtree; namespace and
// attribute nodes belong to the element they are given with.
int inSubtree(void* target, xmlNode* node, xmlNode* parent) {
    // A namespace node is really an xmlNs, which has no parent link to climb, so the search starts
    // from the parent argument.
    const xmlNode* n = node;
    if (!n || n->type == XML_NAMESPACE_DECL || n->type == XML_ATTRIBUTE_NODE) n = parent;
    for (; n; n = n->parent)
        if (n == target) return 1;
    return 0;
}

int appendOut(void* ctx, const char* buf, int len) {
    static_cast<QByteArray*>(ctx)->append(buf, len);
    return len;
}

}  // namespace

struct XmlDoc::Impl {
    std::unique_ptr<xmlDoc, DocFree> doc;
};

std::optional<XmlDoc> XmlDoc::parse(const QByteArray& bytes) {
    std::call_once(gParserOnce, [] { xmlInitParser(); });
    xmlDoc* d = xmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), nullptr, nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!d) return std::nullopt;
    auto impl = std::make_shared<Impl>();
    // Owned before the DTD check, so that a refusal frees the tree.
    impl->doc.reset(d);
    if (d->intSubset || d->extSubset) return std::nullopt;
    return XmlDoc(std::move(impl));
}

std::optional<QByteArray> XmlDoc::canonical(const XmlElementMatch& m) const {
    const xmlNode* target = find(xmlDocGetRootElement(impl_->doc.get()), m);
    if (!target) return std::nullopt;
    QByteArray out;
    xmlOutputBuffer* buf = xmlOutputBufferCreateIO(appendOut, nullptr, &out, nullptr);
    if (!buf) return std::nullopt;
    // Runs over the whole document, so that namespaces declared on ancestors are known.
    const int r = xmlC14NExecute(impl_->doc.get(), inSubtree, const_cast<xmlNode*>(target),
                                 XML_C14N_EXCLUSIVE_1_0, nullptr, 0, buf);
    // Closing flushes the remaining bytes into out and frees the buffer, so it stands first in the
    // test and runs even when canonicalisation failed.
    if (xmlOutputBufferClose(buf) < 0 || r < 0) return std::nullopt;
    return out;
}

std::optional<QString> XmlDoc::text(const XmlElementMatch& m) const {
    const xmlNode* target = find(xmlDocGetRootElement(impl_->doc.get()), m);
    if (!target) return std::nullopt;
    xmlChar* v = xmlNodeGetContent(target);
    // An element without text gives an empty string; nullopt means no element matched.
    QString t = fromXml(v);
    xmlFree(v);
    return t;
}

}  // namespace crypto
