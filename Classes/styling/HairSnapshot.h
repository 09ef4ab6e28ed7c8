#pragma once
// The hand-off at the end of a styling screen: the decorations the player placed
// are drawn on their own into "<writable>/screenshot.png" for the showcase, and
// the make-up screen takes over.
//
// A screen owns one as a plain member and passes the nodes to leave out of the
// picture, in its own order. The file is replaced whole: the old one is deleted
// first, before anything can fail (an earlier play-through's picture must never
// reach the showcase), and the new one is written beside it, synced and renamed
// into place, so no reader ever sees half a picture.
//
// The hand-off draws the picture in the frame of the tap (it is the frame she
// saw) into a target made when the screen came in and nothing draws into again
// (the make-up screen is built two frames on), and reads it back in the frame
// after (a band of rows a frame, the whole picture in one); turning it upright, finishing its
// colours, encoding and writing go on a worker, which also makes the picture's buffer meanwhile, so
// no frame pays for more than its share. Whatever reads the file (the showcase, the next hand-off,
// the game's stop) first waits for that write, reading what is left at once; a failed read or write
// is logged then, on the game's thread, so the log stays the same run after run.

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
class Node;
class RenderTexture;
}  // namespace engine

class HairSnapshot {
public:
    HairSnapshot();
    ~HairSnapshot();
    HairSnapshot(const HairSnapshot&) = delete;
    HairSnapshot& operator=(const HairSnapshot&) = delete;

    // Makes the picture's target once `screen` runs (in the frame the fade shows
    // it, under full black), so the tap only draws into it; the screen's timer.
    void makeTargetAhead(engine::Node* screen);
    // Click; hide `nodes` in order; write the picture of the running scene; fade to
    // the make-up screen over 0.5 s; show again, in order, those of `nodes` that
    // were visible before, all but `staysHidden`. Null entries are skipped.
    void handOff(const std::vector<engine::Node*>& nodes, const engine::Node* staysHidden);

    // The writable directory followed by "/screenshot.png".
    static std::string path();
    // Draws the running scene as it is now into a transparent picture of the window
    // size and replaces the file with it; false (and one log line) when it could
    // not be saved, in which case no picture is left at the path.
    static bool writePicture();
    // writePicture with the read-back over the next frames and the encoding and
    // the write on a worker; false (and one log line) when no picture could be
    // drawn, so no write was started. Draws into `ready` (a window-sized target
    // nothing has drawn into) when given, instead of making one.
    static bool startWritingPicture(engine::RenderTexture* ready = nullptr);
    // Waits for a write still in flight; false, with one log line, when it failed.
    // True when there was none.
    static bool waitForPicture();

private:
    engine::RefPtr<engine::RenderTexture> target_;  // made ahead, until the tap
};
