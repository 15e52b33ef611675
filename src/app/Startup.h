#pragma once

// The program from process start to the event loop and back; main() only calls this.
// Returns 1 when another instance runs, otherwise the event loop's exit code.
int qivoMain(int &argc, char **argv);

// The box a second instance shows before it ends.
void showSecondInstanceBox();

// The splash picture: the circular logo scaled into 200 by 200 pixels.
class QPixmap;
QPixmap startupSplashPixmap();
