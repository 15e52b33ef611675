qivo_add_test(tst_remedyread tst_remedyread.cpp ProFixture.h)
qivo_add_test(tst_entrypictures tst_entrypictures.cpp ProFixture.h)
qivo_add_test(tst_globalesuche tst_globalesuche.cpp ProFixture.h)
