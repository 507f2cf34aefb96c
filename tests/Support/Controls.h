#pragma once

#include <QObject>
#include <QString>
#include <gtest/gtest.h>

namespace Testing {

// The control inside `parent` whose object name (its accessibility identifier) is `objectName`,
// as a T; fails the test when there is none.
template <typename T> T* control(const QObject& parent, const char* objectName)
{
    T* found = parent.findChild<T*>(QString::fromLatin1(objectName));
    EXPECT_NE(found, nullptr) << "no " << objectName;
    return found;
}

} // namespace Testing
