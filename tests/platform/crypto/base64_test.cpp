/*
 * Checks Base64 encoding and decoding against short known vectors, against prefixes of a run of
 * all 256 byte values, and against malformed text. deBase64 answers bad input with an empty array,
 * which is also its answer for empty text; tryDeBase64 marks bad input by returning no value.
 */
#include "platform/crypto/base64.h"

#include <gtest/gtest.h>

namespace {

TEST(Base64, KnownVectorsOfTheStandard) {
    const struct {
        const char* plain;
        const char* coded;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        EXPECT_EQ(crypto::base64(QByteArray(c.plain)), QString::fromLatin1(c.coded)) << c.plain;
        EXPECT_EQ(crypto::deBase64(QString::fromLatin1(c.coded)), QByteArray(c.plain)) << c.coded;
    }
}

TEST(Base64, EveryByteValueOnOneLineAndBack) {
    QByteArray all;
    for (int i = 0; i < 256; ++i) all.append(static_cast<char>(i));
    // Lengths 0 to 256 pass through all three remainders modulo 3, so endings with zero, one and
    // two padding characters occur.
    for (int len = 0; len <= 256; ++len) {
        const QByteArray part = all.left(len);
        const QString coded = crypto::base64(part);
        ASSERT_FALSE(coded.contains(u'\n')) << len;
        ASSERT_FALSE(coded.contains(u'\r')) << len;
        ASSERT_EQ(crypto::deBase64(coded), part) << len;
    }
    EXPECT_EQ(crypto::base64(all), QString::fromLatin1(all.toBase64()));
}

TEST(Base64, LineBreaksAndBlanksSkippedAnythingElseInvalid) {
    EXPECT_EQ(crypto::deBase64(u"Zm9v\r\nYmFy"), QByteArray("foobar"));
    EXPECT_EQ(crypto::deBase64(u" Zm9v YmFy \n"), QByteArray("foobar"));
    // Seven characters are no multiple of four, padding may not stand in the middle or at the
    // front, and '-' belongs to the URL-safe alphabet.
    const char16_t* invalid[] = {u"Zm9v!mFy", u"Zm9vYmF",  u"Zm=vYmFy", u"Zg===",
                                 u"Zm9vЯmFy", u"Zm9v-mFy", u"=Zg="};
    for (const char16_t* t : invalid) {
        EXPECT_FALSE(crypto::tryDeBase64(QStringView(t)).has_value())
            << QStringView(t).toString().toStdString();
        EXPECT_TRUE(crypto::deBase64(QStringView(t)).isEmpty());
    }
}

}  // namespace
