/*
 * Copies an object and its subtree in two passes. The first builds the new objects and components
 * and records each old-to-new pair in a map; the second copies the described fields through that
 * map. The instantiate overloads share this, set the pose of the new root and only then finish its
 * construction.
 */
#include <vector>

#include "toy/core/log.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

namespace toy {
namespace {

struct ClonedComponent {
    Component* source;
    Component* clone;
};

}  // namespace

SceneObject* World::cloneTree(const SceneObject& source, Transform* parent) {
    CloneMap map;
    std::vector<ClonedComponent> pairs;
    // First every object and component, so that any reference can be remapped.
    std::function<SceneObject*(const SceneObject&, Transform*)> copyObject = [&](const SceneObject& src,
                                                                                 Transform* under) {
        SceneObject* dst = createConstructing(src.name(), under);
        dst->tag_ = src.tag_;
        dst->layer_ = src.layer_;
        dst->activeSelf_ = src.activeSelf_;
        const Transform& st = src.transform();
        Transform& dt = dst->transform();
        dt.localPosition_ = st.localPosition_;
        dt.localRotation_ = st.localRotation_;
        dt.localScale_ = st.localScale_;
        // The local values above are written straight into the fields, so the dirty mark is set by
        // hand.
        dt.markDirty();
        if (st.rect()) dt.makeRect() = *st.rect();
        map.add(src, *dst);
        map.add(st, dt);
        for (size_t i = 1; i < src.components_.size(); ++i) {
            Component* sc = src.components_[i].get();
            const TypeInfo* info = TypeRegistry::find(sc->typeName());
            if (!info || !info->create) {
                log::warning("cannot clone component ", sc->typeName(), " of '", src.name(),
                             "': type not registered");
                // A skipped component enters neither the map nor the pairs; the rest of the object
                // is still cloned.
                continue;
            }
            auto owned = info->create();
            Component* dc = owned.get();
            // The cast relies on the factory registered under a type name creating that same type.
            if (auto* sb = dynamic_cast<Behaviour*>(sc)) static_cast<Behaviour*>(dc)->enabled_ = sb->enabled_;
            dst->attach(std::move(owned));
            map.add(*sc, *dc);
            pairs.push_back({sc, dc});
        }
        for (const Transform* child : st.children()) copyObject(child->object(), &dt);
        return dst;
    };
    SceneObject* root = copyObject(source, parent);
    for (const auto& p : pairs) {
        Describe from, to;
        p.source->describe(from);
        p.clone->describe(to);
        const auto& a = from.fields();
        const auto& b = to.fields();
        // Fields are matched by index, so describe() must list them in the same order for source
        // and clone.
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) b[i].ops->copy(b[i].value, a[i].value, map);
    }
    return root;
}

SceneObject* World::instantiate(const SceneObject& source, Transform* parent) {
    SceneObject* clone = cloneTree(source, parent);
    // cloneTree copied local values, which mean something else without the parent. With a source
    // at local x 2 under an unrotated, unscaled parent at x 10, the clone's root gets x 12.
    if (!parent) {
        clone->transform().setLocalPosition(source.transform().position());
        clone->transform().setLocalRotation(source.transform().rotation());
        clone->transform().setLocalScale(source.transform().lossyScale());
    }
    finishConstruction({clone});
    return clone;
}

SceneObject* World::instantiate(const SceneObject& source, const Vec3& position, const Quat& rotation,
                                Transform* parent) {
    SceneObject* clone = cloneTree(source, parent);
    // The pose is set after parenting; the scale stays the source's local one.
    clone->transform().setPosition(position);
    clone->transform().setRotation(rotation);
    finishConstruction({clone});
    return clone;
}

}  // namespace toy
