/*
 * Wraps actions in owning pointers and nests them, so a whole animation is written as one
 * expression. make, sequence and spawn return the finite kind and can go inside one another;
 * repeatForever returns the general owner, which a sequence or spawn does not accept.
 */
#pragma once
// Every action, and builders that read like the animation they describe:
//   node->runAction(repeatForever(sequence(make<FadeOut>(1), make<FadeIn>(1))));

#include <memory>
#include <utility>
#include <vector>

#include "engine/actions/ActionBase.h"
#include "engine/actions/Composition.h"
#include "engine/actions/Ease.h"
#include "engine/actions/IntervalActions.h"

namespace engine {

//   node->runAction(repeatForever(sequence(fadeOut(1), fadeIn(1))));
template <class T, class... Args>
ActionPtr make(Args&&... args) {
    return std::make_unique<T>(std::forward<Args>(args)...);
}
template <class... A>
ActionPtr sequence(A&&... steps) {
    // Filled by push_back because an initializer_list would copy its elements, and a unique_ptr
    // can only be moved.
    std::vector<ActionPtr> v;
    (v.push_back(std::forward<A>(steps)), ...);
    return std::make_unique<Sequence>(std::move(v));
}
template <class... A>
ActionPtr spawn(A&&... parts) {
    std::vector<ActionPtr> v;
    (v.push_back(std::forward<A>(parts)), ...);
    return std::make_unique<Spawn>(std::move(v));
}
inline ActionOwner repeatForever(ActionPtr inner) {
    return std::make_unique<RepeatForever>(std::move(inner));
}

}  // namespace engine
