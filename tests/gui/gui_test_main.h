#pragma once
// The main() of a GUI test: the offscreen platform unless
// GRAFOPT_TEST_PLATFORM names another one (xcb under Xvfb), the Fusion
// style the program uses, then the Qt Test class.

#include <QApplication>
#include <QStyleFactory>
#include <QTest>

#define GRAFOPT_GUI_TEST_MAIN(TestClass)                                     \
  int main(int argc, char** argv) {                                          \
    const QByteArray platform = qgetenv("GRAFOPT_TEST_PLATFORM");            \
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? "offscreen" : platform); \
    QApplication application(argc, argv);                                    \
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); \
    TestClass test;                                                          \
    return QTest::qExec(&test, argc, argv);                                  \
  }
