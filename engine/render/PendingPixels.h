#pragma once
// What a picture whose pixels are still being decoded waits on: whoever decodes
// them (the texture cache) finishes the loads up to it when asked, so the
// texture never needs to know who that is.

namespace engine {

class Texture;

class PendingPixels {
public:
    // Gives `upTo`, and every picture asked for before it, its pixels.
    virtual void finishLoads(const Texture* upTo) = 0;

protected:
    ~PendingPixels() = default;
};

}  // namespace engine
