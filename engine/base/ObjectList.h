#pragma once
// A list that keeps one reference to each item it holds.

#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class ObjectList : public Ref {
public:
    static ObjectList* create(size_t capacity = 0);
    ~ObjectList() override;

    void add(Ref* obj);
    // Removes the first occurrence; does nothing when absent.
    void remove(Ref* obj);
    void clear();
    size_t count() const { return items_.size(); }
    Ref* at(size_t i) const { return i < items_.size() ? items_[i] : nullptr; }
    bool contains(const Ref* obj) const;
    template <class T>
    T* itemAt(size_t i) const {
        return static_cast<T*>(at(i));
    }

private:
    std::vector<Ref*> items_;
};

}  // namespace engine
