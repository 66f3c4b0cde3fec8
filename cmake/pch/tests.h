// Qt headers of the test programs, precompiled once for all of them: Qt
// Test with its widget helpers, the widgets and printing.
#include <QtTest>
#include <QtWidgets>
#include <QtPrintSupport>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
