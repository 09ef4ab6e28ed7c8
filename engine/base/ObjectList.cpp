/*
 * Keeps a counted reference for each stored entry: adding retains, and removing, clearing or
 * destroying the list releases.
 */
#include "engine/base/ObjectList.h"

#include <algorithm>

namespace engine {

ObjectList* ObjectList::create(size_t capacity) {
    auto* list = makeAutoreleased<ObjectList>();
    list->items_.reserve(capacity);
    return list;
}

ObjectList::~ObjectList() {
    clear();
}

void ObjectList::add(Ref* obj) {
    if (!obj) return;
    obj->retain();
    items_.push_back(obj);
}

void ObjectList::remove(Ref* obj) {
    auto it = std::find(items_.begin(), items_.end(), obj);
    if (it == items_.end()) return;
    items_.erase(it);
    obj->release();
}

void ObjectList::clear() {
    // Swapping first means the list is already empty if a destructor run by release() calls back
    // into it.
    std::vector<Ref*> old;
    old.swap(items_);
    for (Ref* r : old) r->release();
}

bool ObjectList::contains(const Ref* obj) const {
    return std::find(items_.begin(), items_.end(), obj) != items_.end();
}

}  // namespace engine
