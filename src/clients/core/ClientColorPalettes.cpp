/*
 * Builds the fixed list of colour palettes anew on each call, turning the "#rrggbb" literals into
 * QColor values in the order they are written.
 */
#include "clients/core/ClientColorPalettes.h"

namespace {

ClientColorPalette palette(const char *name, std::initializer_list<const char *> colors)
{
    ClientColorPalette result;
    result.name = QString::fromLatin1(name);
    for (const char *color : colors)
        result.colors << QColor(QString::fromLatin1(color));
    return result;
}

} // namespace

QList<ClientColorPalette> clientColorPalettes()
{
    // The first entry has an empty colour list, so code that picks colours by index must check for
    // that before it divides by or indexes into the list.
    return {
        palette("No color palette", {}),
        palette("Vintage", {"#8c6a4f", "#c9a66b", "#e3d5b8", "#7d8c6a", "#a8554a"}),
        palette("Cold", {"#1f3b57", "#2f6690", "#3a7ca5", "#81c3d7", "#d9f0f7"}),
        palette("Warm", {"#9b2c1d", "#d1495b", "#edae49", "#f4d35e", "#f7ead0"}),
        palette("SummerParadise", {"#00a6a6", "#3fc1c9", "#f5f5a0", "#fc5185", "#ffb84d"}),
        palette("RainbowPastel", {"#ffadad", "#ffd6a5", "#fdffb6", "#caffbf", "#9bf6ff", "#a0c4ff", "#bdb2ff"}),
    };
}
