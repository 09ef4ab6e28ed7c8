#include "Classes/services/Keepsakes.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace fs = std::filesystem;

namespace Keepsakes {

namespace {
// The number of "NNN.png", or 0 for any other name.
long numberOf(const std::string& name) {
    if (name.size() < 5 || name.compare(name.size() - 4, 4, ".png") != 0) return 0;
    const std::string digits = name.substr(0, name.size() - 4);
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) return 0;
    return std::strtol(digits.c_str(), nullptr, 10);
}

std::vector<long> numbersIn(const std::string& dir) {
    std::vector<long> numbers;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        long n = numberOf(it->path().filename().string());
        if (n > 0 && it->is_regular_file(ec)) numbers.push_back(n);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::string pathOf(const std::string& dir, long number) {
    char name[32];
    std::snprintf(name, sizeof name, "/%03ld.png", number);
    return dir + name;
}

bool draw(engine::Node* screen, engine::Image& picture) {
    engine::Size win = engine::Director::instance().winSize();
    engine::RenderTexture* target = engine::RenderTexture::create(int(win.width), int(win.height));
    if (!target) return false;
    target->setPosition(win.width / 2, win.height / 2);  // never added to the screen
    target->beginWithClear(0, 0, 0, 1);
    target->drawNode(screen);
    target->end();
    return target->readPixels(picture);
}
}  // namespace

std::string folder() {
    return engine::FileSystem::writablePath() + "/keepsakes";
}

std::string save(engine::Node* screen, const std::vector<engine::Node*>& leaveOut) {
    std::vector<engine::Node*> hidden;
    for (engine::Node* n : leaveOut)
        if (n && n->isVisible()) {
            n->setVisible(false);
            hidden.push_back(n);
        }
    engine::Image picture;
    bool drawn = draw(screen, picture);
    for (engine::Node* n : hidden) n->setVisible(true);
    return store(drawn ? picture : engine::Image{});
}

std::string store(const engine::Image& picture) {
    const std::string dir = folder();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        engine::log("keepsake: cannot make the folder %s (%s)", dir.c_str(), ec.message().c_str());
        return "";
    }
    std::vector<long> numbers = numbersIn(dir);
    const std::string path = pathOf(dir, numbers.empty() ? 1 : numbers.back() + 1);
    // savePng writes beside the name and renames: the keepsake is whole or absent.
    std::string why = "the picture could not be drawn";
    if (picture.empty() || !picture.savePng(path, &why)) {
        engine::log("keepsake: cannot save %s (%s)", path.c_str(), why.c_str());
        return "";
    }
    numbers.push_back(numberOf(path.substr(dir.size() + 1)));
    for (size_t i = 0; i + kKept < numbers.size(); ++i) fs::remove(pathOf(dir, numbers[i]), ec);
    engine::log("keepsake saved: %s", path.c_str());
    return path;
}

}  // namespace Keepsakes
