// The program's precompiled headers and Qt Test, compiled once for every
// test (tirsal_reuse_precompiled_headers in the top CMakeLists.txt).
#pragma once

#include "pch.h"

#include <QTest>
