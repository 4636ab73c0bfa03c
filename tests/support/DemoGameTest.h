// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/TestFiles.h"

#include <QDir>
#include <gtest/gtest.h>

namespace mte::test {

// A fresh copy of the demo game for each test: the folder dir_/game, as
// game_ with a trailing separator.
template <typename Base = ::testing::Test> class DemoGameTest : public Base {
protected:
    void SetUp() override
    {
        QDir().mkpath(dir_.file("game"));
        game_ = copyDemoGame(dir_.file("game"));
    }

    TempDir dir_;
    QString game_;
};

} // namespace mte::test
