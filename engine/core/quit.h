// The app's request to end the run: a quit button (or the last back press) asks, and the
// program's loop ends after the frame in which it was asked. Headless runs and scenarios stop
// running frames from then on.
#pragma once

namespace qv {

void requestQuit();
bool quitRequested();
// For tests and for a program that boots the app more than once.
void clearQuitRequest();

}  // namespace qv
