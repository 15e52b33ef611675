#include "clients/core/KlientStruct.h"

bool KlientStruct::isSameClient(const KlientStruct &other) const
{
    const bool sameNames = nachname.trimmed() == other.nachname.trimmed()
                           && vorname.trimmed() == other.vorname.trimmed();
    if (nummer > 0 && other.nummer > 0)
        return nummer == other.nummer && sameNames;
    return sameNames;
}

namespace {
// Signals carry the record by value, also across queued connections.
const int kKlientStructMetaType = qRegisterMetaType<KlientStruct>("KlientStruct");
} // namespace
