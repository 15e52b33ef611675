// Precompiled headers of the test support and every test executable.
#pragma once
#include "../../src/pch/widgets_pch.h"
#include <QSignalSpy>
#include <QTest>
