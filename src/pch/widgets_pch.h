// Precompiled headers of qivo_ui and the program.
#pragma once
#include "core_pch.h"
#include <QtWidgets>
