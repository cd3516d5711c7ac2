// The main thread: the one thread that runs the frame and may touch scene objects, components,
// audio source components and UI controls. Background work (scene reading, HTTP, the audio
// device) keeps to its own data and hands results over to be polled from here. A call from
// any other thread is a programmer's mistake, and it fails at once, in every build that keeps
// asserts (the default and the sanitizer builds), instead of racing the frame.
#pragma once

#include <cassert>

namespace qv {

// Makes the calling thread the main thread. The world does it when it is made; until some
// thread is recorded, the first one to ask is taken, so code run before any world still works.
void recordMainThread();
bool onMainThread();

}  // namespace qv

// `what` names the call, in the assertion's message.
#define QV_ASSERT_MAIN_THREAD(what) assert(::qv::onMainThread() && what " must be called on the main thread")
