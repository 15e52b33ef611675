#pragma once

// Installed for the whole test process by QIVO_TEST_MAIN: no real message box, file chooser
// or modal dialog is ever shown. A prompt that no ScriptedPrompts answers, and a modal dialog
// that no DialogAnswerer answers, fail the running test and are cancelled, so nothing waits.
namespace QivoTest {
void installGuards();
}
