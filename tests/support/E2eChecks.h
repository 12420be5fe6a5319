#pragma once

#include "support/AppProcess.h"

#include <QtTest>

// For tests that drive app processes: each wait ends as soon as its condition holds, or fails the
// test function after AppProcess::kStepMs with the test's own report(what) (each app's window and
// standard error).
#define WAIT_FOR(condition, what)                                                                            \
    do {                                                                                                     \
        if (!QTest::qWaitFor([&]() { return bool(condition); }, AppProcess::kStepMs))                        \
            QFAIL(qPrintable(report(what)));                                                                 \
    } while (false)

#define CHECK_DONE(call)                                                                                     \
    do {                                                                                                     \
        if (!(call))                                                                                         \
            QFAIL(qPrintable(report(#call)));                                                                \
    } while (false)
