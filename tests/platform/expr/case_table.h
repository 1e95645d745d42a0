#pragma once
// Tables of cases for the expression tests: each an expression text and the value it must give.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/error.h"
#include "platform/expr/expr.h"

namespace exprtest {

struct Case {
    const char* text;
    core::Value expected;
};

// Compiles and evaluates each case in ctx; the value must match in type and content.
inline void runCases(expr::Context& ctx, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        core::Value got;
        try {
            got = expr::compile(QString::fromUtf8(c.text)).evaluate(ctx);
        } catch (const core::Error& e) {
            ADD_FAILURE() << "error: " << e.message().toStdString();
            continue;
        }
        EXPECT_EQ(got.type(), c.expected.type()) << got.toDisplay().toStdString();
        EXPECT_TRUE(got == c.expected) << "got '" << got.toDisplay().toStdString() << "' want '"
                                       << c.expected.toDisplay().toStdString() << "'";
    }
}

}  // namespace exprtest
