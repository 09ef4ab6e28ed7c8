#pragma once
// How far from a picture's centre a linear filter still reads a pixel that is
// not clear: a particle drawn as a point sprite need cover no more than this
// circle, however it is turned, instead of the turned square's bounding box.

#include "engine/render/Image.h"

namespace engine {

// `kept` holds the picture's kept part (first row = top) whose top-left lies at
// (keptX, keptY) of a whole picture of `width` × `height` pixels. The radius is
// in picture pixels, around the whole picture's centre; samples are taken only
// inside the whole picture. 0 when every pixel is clear.
float pictureReach(const Image& kept, int keptX, int keptY, int width, int height);

}  // namespace engine
