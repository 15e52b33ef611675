#include "analysis/core/SingleEbeneStruct.h"

// The record is a plain value type; registering it here lets a QVariant carry it (the level
// cells of the result tables hold one) before any signal has used it.
namespace {
const int singleEbeneStructTypeId = qRegisterMetaType<SingleEbeneStruct>("SingleEbeneStruct");
} // namespace
