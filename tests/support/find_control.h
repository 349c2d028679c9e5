#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QString>

namespace vantrel::testing {

// A control of the window by its design name; a missing one fails the test that asked.
template <typename T>
T* FindControl(const QObject& root, const char* name) {
    T* control = root.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

}  // namespace vantrel::testing
