/*
 * Checks exclusive XML canonicalisation of single elements picked out of a parsed document, by an
 * attribute value or by namespace and name. XmlDoc::parse yields no value for text it refuses; a
 * parsed document then answers canonical and text queries, which yield no value when no element
 * matches. The successful cases share one document, so the results also show which of the
 * ancestors' namespaces are left out.
 */
#include "platform/crypto/c14n.h"

#include <gtest/gtest.h>

namespace {

using crypto::XmlDoc;
using crypto::XmlElementMatch;

// An element in a document whose ancestors declare more namespaces than it uses, with its
// attributes out of canonical order, an empty element and character references.
const QByteArray kDoc =
    "<?xml version=\"1.0\"?>\n"
    "<a:Root xmlns:z=\"urn:z\" xmlns:a=\"urn:a\" xmlns:u=\"urn:u\" xmlns=\"urn:default\">\n"
    "  <a:Mid>\n"
    "    <z:Item u:Id=\"ONE\" b=\"2\" a=\"1&amp;&gt;\"><Empty/><a:Text>x &lt; y &#1071;</a:Text></z:Item>\n"
    "  </a:Mid>\n"
    "  <Plain xmlns=\"\"><p/></Plain>\n"
    "</a:Root>\n";

TEST(C14n, ExclusiveFormOfAnElementInItsDocument) {
    std::optional<XmlDoc> doc = XmlDoc::parse(kDoc);
    ASSERT_TRUE(doc);
    const struct {
        const char* what;
        XmlElementMatch match;
        const char* canonical;
    } cases[] = {
        {"by attribute: only the namespaces each element uses, sorted by prefix; attributes after them, "
         "unqualified "
         "first; empty elements as tag pairs; '>' unescaped in attributes",
         XmlElementMatch::withAttribute("urn:u", "Id", "ONE"),
         "<z:Item xmlns:u=\"urn:u\" xmlns:z=\"urn:z\" a=\"1&amp;>\" b=\"2\" u:Id=\"ONE\">"
         "<Empty xmlns=\"urn:default\"></Empty><a:Text xmlns:a=\"urn:a\">x &lt; y "
         "\xD0\xAF</a:Text></z:Item>"},
        {"by name", XmlElementMatch::named("urn:a", "Text"),
         "<a:Text xmlns:a=\"urn:a\">x &lt; y \xD0\xAF</a:Text>"},
        {"no namespace", XmlElementMatch::named("", "Plain"), "<Plain><p></p></Plain>"},
    };
    // Plain sits under a default namespace but cancels it with xmlns="", so it is found with an
    // empty namespace and its output carries no declaration.
    for (const auto& c : cases) {
        std::optional<QByteArray> got = doc->canonical(c.match);
        ASSERT_TRUE(got) << c.what;
        EXPECT_EQ(*got, QByteArray(c.canonical)) << c.what << "\n" << got->constData();
    }
    EXPECT_EQ(doc->text(XmlElementMatch::named("urn:a", "Text")), QStringLiteral("x < y Я"));
    EXPECT_FALSE(doc->canonical(XmlElementMatch::withAttribute("urn:u", "Id", "TWO")));
    EXPECT_FALSE(doc->canonical(XmlElementMatch::named("urn:other", "Text")));
    // An empty namespace means "no namespace", not "any": Text lives in urn:a and is not found.
    EXPECT_FALSE(doc->text(XmlElementMatch::named("", "Text")));
}

// The last two inputs are well formed, so they show that a DOCTYPE is refused in itself, with an
// internal entity or an external DTD.
TEST(C14n, RefusesWhatIsNotPlainWellFormedXml) {
    const char* bad[] = {
        "",
        "<a><b></a>",
        "<!DOCTYPE a [<!ENTITY e \"boom\">]><a>&e;</a>",
        "<!DOCTYPE a SYSTEM \"http://127.0.0.1:1/a.dtd\"><a/>",
    };
    for (const char* b : bad) EXPECT_FALSE(XmlDoc::parse(QByteArray(b))) << b;
}

}  // namespace
