// Small helpers of the module that the harmonization and the analysis view share.
#include "imageanalysis/BildanalyseModul.h"
