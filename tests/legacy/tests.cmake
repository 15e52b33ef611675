# The unreached sending dialogs: the staggered-sending tab widget (tst_staffelsendung), its
# mobile upload against the loopback server (tst_mobileupload), the further dialogs and rows
# (tst_legacydialogs), and every class as a window driven through its controls
# (tst_legacywindows).
qivo_add_test(tst_staffelsendung tst_staffelsendung.cpp)
qivo_add_test(tst_mobileupload tst_mobileupload.cpp ../network/NetworkFixture.h ../mainwindow/MessageLog.h)
qivo_add_test(tst_legacydialogs tst_legacydialogs.cpp LegacyFixture.h ../databases/ProFixture.h)
qivo_add_test(tst_legacywindows tst_legacywindows.cpp LegacyFixture.h ../network/NetworkFixture.h)
foreach(test tst_mobileupload tst_legacywindows)
    target_compile_definitions(${test} PRIVATE QIVO_NETWORK_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/../network/fixtures")
endforeach()
