qivo_add_test(tst_capturecore tst_capturecore.cpp)
qivo_add_test(tst_camerasession tst_camerasession.cpp CameraFixture.h)
qivo_add_test(tst_capturedispatch tst_capturedispatch.cpp CameraFixture.h)
qivo_add_test(tst_viewfinders tst_viewfinders.cpp CameraFixture.h)
qivo_add_test(tst_analysispicture tst_analysispicture.cpp CameraFixture.h)
qivo_add_test(tst_bildanalysecapture tst_bildanalysecapture.cpp CameraFixture.h)
# The analysis road with a screen reader listening: the platform's accessibility is switched on
# through Qt's platform interface.
qivo_add_test(tst_screenreaderroad tst_screenreaderroad.cpp CameraFixture.h)
target_link_libraries(tst_screenreaderroad PRIVATE Qt6::GuiPrivate)

# The window tests include the main window's generated form class from the program's build.
foreach(test tst_camerasession tst_capturedispatch tst_viewfinders tst_analysispicture tst_bildanalysecapture
             tst_screenreaderroad)
    set_target_properties(${test} PROPERTIES AUTOUIC OFF)
    target_include_directories(${test} PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
endforeach()

# The device register, its rows and the device chooser; the road to them from the main window.
qivo_add_test(tst_deviceregister tst_deviceregister.cpp)
qivo_add_test(tst_devicesroad tst_devicesroad.cpp)
foreach(test tst_deviceregister tst_devicesroad)
    set_target_properties(${test} PROPERTIES AUTOUIC OFF)
    target_include_directories(${test} PRIVATE ${PROJECT_BINARY_DIR}/src/qivo_ui_autogen/include)
endforeach()
