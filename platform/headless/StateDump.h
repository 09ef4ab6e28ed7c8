#pragma once
// The running game as one JSON object: screen, frame, window, shared statics and
// the node tree with world transforms and bounding boxes.

#include <string>

namespace headless {

std::string dumpState();
// The class name of the running screen ("" before the first).
std::string runningScreenName();

}  // namespace headless
