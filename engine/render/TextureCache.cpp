#include "engine/render/TextureCache.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/render/BorrowedPalette.h"

namespace engine {

namespace {
// A placeholder's size when even the header cannot be read.
constexpr int kPlaceholderSide = 64;

// Files the game writes itself (the hair snapshot) are named by absolute
// paths; their readers get null for a broken one, never a placeholder.
bool writtenByGame(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

void logPlaceholder(const std::string& path, const std::string& error, int w, int h) {
    log("picture cannot be decoded: %s (%s); a %dx%d placeholder stands in", path.c_str(),
        error.c_str(), w, h);
}

// A few threads that decode pictures. Jobs only touch what they were given,
// so the pool needs no more than its queue's lock.
class DecodePool {
public:
    static DecodePool& instance() {
        static DecodePool pool;
        return pool;
    }
    ~DecodePool() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }
    // Runs `job` on a worker, or here when there are none.
    void run(std::function<void()> job) {
        start();
        if (threads_.empty()) {
            job();
            return;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

    // Runs one waiting job here, for a thread that would only wait; false when
    // none is left.
    bool helpOne() {
        std::function<void()> job;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (jobs_.empty()) return false;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
        return true;
    }

private:
    void start() {
        if (started_) return;
        started_ = true;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        // A browser build without threads decodes in place.
        const unsigned n = 0;
#else
        // Beside the thread that asks (which decodes too while it waits). Each
        // picture in flight holds its whole decoded pixels for a moment: more
        // threads cost peak memory (about 4 MiB each on the styling screens)
        // for little time.
        const unsigned n = std::min(3u, std::max(1u, std::thread::hardware_concurrency()) - 1);
#endif
        for (unsigned i = 0; i < n; ++i) threads_.emplace_back([this] { work(); });
    }
    void work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }

    bool started_ = false;
    bool stop_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
};
}  // namespace

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(const std::string& path) {
    if (Texture* t = find(path)) return t;
    // Pictures still decoding were asked for first: they are placed (and
    // named, when broken) first.
    if (batches_ == 0 && !loading_.empty()) finishLoads(nullptr);
    std::vector<unsigned char> bytes;
    const std::string full = FileSystem::fullPath(path);
    if (!FileSystem::readFile(full, bytes)) {
        // A file the game writes (absolute path) may appear later: null, named
        // every time.
        if (writtenByGame(path)) {
            log("picture missing: %s", path.c_str());
            return nullptr;
        }
        // A missing asset is as good as a broken one: a node of no size cannot be
        // seen or touched, so the same placeholder stands in. It is looked for
        // again and again (every sprite of it, and after the cache lets it go):
        // named once.
        if (missing_.insert(path).second)
            log("picture missing: %s; a %dx%d placeholder stands in", path.c_str(),
                kPlaceholderSide, kPlaceholderSide);
        Texture* t =
            Texture::createFromImage(Image::placeholder(kPlaceholderSide, kPlaceholderSide), path);
        textures_[path].reset(t);
        return t;
    }
    // A picture that borrows its pixels is read as the one it stands for; one
    // whose base fails is as broken as an undecodable one (its own header's
    // 1 x 1 says nothing of its size).
    std::string error;
    const bool whole = BorrowedPalette::resolve(bytes, FileSystem::readAsset, &error);
    // In a batch, an asset whose header tells its size decodes on a worker;
    // one without (its placeholder's size would come from the decoder) and a
    // file the game wrote (null when it cannot be decoded) decode here.
    int w = 0, h = 0;
    if (whole && batches_ > 0 && !writtenByGame(path) &&
        Image::headerSize(bytes.data(), bytes.size(), w, h))
        return loadInBackground(path, full, std::move(bytes), w, h);
    Image image;
    if (!whole || !Image::decode(bytes.data(), bytes.size(), image, &error)) {
        if (writtenByGame(path)) {
            log("picture cannot be decoded: %s (%s)", path.c_str(), error.c_str());
            return nullptr;
        }
        // An asset node with no size cannot be seen or touched (a broken next
        // button would end the lesson): a placeholder of the size the header
        // states stands in, cached, so the line is logged once.
        int w = kPlaceholderSide, h = kPlaceholderSide;
        if (whole) Image::headerSize(bytes.data(), bytes.size(), w, h);
        logPlaceholder(path, error, w, h);
        // Kept in memory: the file cannot be read again after a surface loss.
        Texture* t = Texture::createFromImage(Image::placeholder(w, h), path);
        textures_[path].reset(t);
        return t;
    }
    Texture* t = Texture::createFromFile(std::move(image), path, full);
    if (atlasOn_ && placeInAtlas(t, pageKey_)) placed_.emplace_back(path, t);
    textures_[path].reset(t);
    return t;
}

Texture* TextureCache::loadInBackground(const std::string& path, const std::string& full,
                                        std::vector<unsigned char> bytes, int w, int h) {
    Loading load;
    load.texture.reset(Texture::createLoading(w, h, path, full, this));
    load.atlas = atlasOn_;
    load.pageKey = pageKey_;
    load.trim = Texture::trimmingOn();
    auto task = std::make_shared<std::packaged_task<Decoded()>>(
        [data = std::move(bytes), trim = load.trim, w, h]() {
            Decoded d;
            Image image;
            d.ok = Image::decode(data.data(), data.size(), image, &d.error);
            if (d.ok && (image.width != w || image.height != h)) {
                d.ok = false;
                d.error = "its size is not its header's";
            }
            if (d.ok) d.kept = Texture::cut(std::move(image), trim);
            return d;
        });
    load.result = task->get_future();
    Texture* t = load.texture.get();
    textures_[path] = load.texture;
    loading_.push_back(std::move(load));
    DecodePool::instance().run([task] { (*task)(); });
    return t;
}

void TextureCache::finishLoads(const Texture* upTo) {
    while (!loading_.empty()) {
        Loading load = std::move(loading_.front());
        loading_.pop_front();
        Texture* t = load.texture.get();
        // Waiting, this thread decodes what no worker has taken yet.
        while (load.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready &&
               DecodePool::instance().helpOne()) {
        }
        Decoded d = load.result.get();
        if (d.ok) {
            t->finishLoad(std::move(d.kept), true);
            if (load.atlas && placeInAtlas(t, load.pageKey)) placed_.emplace_back(t->path(), t);
        } else {
            // As when decoded at once: a placeholder of the header's size, kept
            // in memory (the file cannot be read again after a surface loss).
            const int w = t->pixelWidth(), h = t->pixelHeight();
            logPlaceholder(t->path(), d.error, w, h);
            t->finishLoad(Texture::cut(Image::placeholder(w, h), load.trim), false);
        }
        if (t == upTo) return;
    }
}

bool TextureCache::placeInAtlas(Texture* texture, const std::string& key) {
    if (!TextureAtlas::takes(texture)) return false;
    if (atlas_.placeWhereFree(texture, key)) return true;
    // NOTE: where the key's pages have no room, or have spilled onto a second
    // page once, pictures nothing shows any more are let go first (as a scene
    // change would let them go), so their places take new ones: a screen that
    // swaps pictures as it plays (a braid's frames) keeps what it shows on few
    // pages, and makes no new one while old places are free.
    const bool spilled = atlas_.hasFullPage(key);
    if (!spilled && atlas_.place(texture, key, false)) return true;
    removeUnused();
    return atlas_.placeWhereFree(texture, key) || atlas_.place(texture, key, true);
}

Texture* TextureCache::find(const std::string& path) const {
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    auto it = textures_.find(path);
    if (it == textures_.end()) return;
    textures_.erase(it);
}

void TextureCache::removeUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        const Texture* t = it->second.get();
        int others = t->referenceCount() - 1 - (t->heldByRenderer ? 1 : 0);
        it = others > 0 ? std::next(it) : textures_.erase(it);
    }
    atlas_.prune();
}

std::vector<Texture*> TextureCache::takePlaced() {
    std::vector<Texture*> out;
    for (const auto& [path, t] : placed_)
        if (find(path) == t) out.push_back(t);  // never one the cache let go
    placed_.clear();
    return out;
}

void TextureCache::removeAll() {
    finishLoads(nullptr);
    missing_.clear();
    pageKey_.clear();
    placed_.clear();
    // Released after the map is empty, so a destructor that looks at the cache
    // finds it consistent.
    auto old = std::move(textures_);
    textures_.clear();
    atlas_.clear();
}

}  // namespace engine
