#include "legacy/core/MobileCode.h"

#include "app/core/Random.h"

namespace {

const QString kMobileCodeConsonants = QStringLiteral("BCDFGHKLMNPRSTVWZ");
const QString kMobileCodeVowels = QStringLiteral("AEIOU");

} // namespace

QString MobileCode::create()
{
    QString code;
    code.reserve(10);
    for (int position = 0; position < 8; ++position) {
        const QString &letters = position % 2 == 0 ? kMobileCodeConsonants : kMobileCodeVowels;
        // bounded() keeps every index inside the list; no sign trick on a raw draw.
        code += letters.at(Random::bounded(int(letters.size())));
    }
    for (int digit = 0; digit < 2; ++digit)
        code += QString::number(Random::bounded(9) + 1);
    return code;
}
