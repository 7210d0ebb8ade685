#pragma once
// Ctrl-C (SIGINT) and SIGTERM ask the game to quit at the end of the frame, so it saves and closes
// as closing the window does. A second signal ends the process at once.
namespace veldaro {

void InstallStopSignals();
bool StopRequested();

} // namespace veldaro
