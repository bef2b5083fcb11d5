#pragma once

#include <chrono>

namespace fif {

// Sleeps the calling thread for `duration`, as closely as the system allows, without
// keeping the processor busy. A search pauses once per file, so what a sleep lasts beyond
// its time adds up: the calling thread asks for the finest timer slack, and the time a
// pause overran is taken off the thread's next pause, so that a run of pauses lasts their
// sum and hardly more.
void PauseThisThread(std::chrono::microseconds duration);

}  // namespace fif
