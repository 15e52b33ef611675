// Export of the analysed picture. Still to come.
#include "imageanalysis/BildanalyseModul.h"

void BildanalyseModul::onExportImage() {}
