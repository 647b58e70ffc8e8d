// WashElement: a pooled mud spot, soap bubble or water drop. Enabled, it joins its kind's list
// and grows in; the trigger area tagged for its kind shrinks it while rubbing, then it fades,
// returns under `startParent` and deactivates. Disabled, it leaves its list and tells
// `disableCallback` its kind.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toy/core/color.h"
#include "toy/core/math.h"
#include "toy/render/particle_system.h"
#include "toy/render/sprite_renderer.h"
#include "toy/scene/behaviour.h"
#include "toy/scene/field_traits.h"
#include "toy/scene/ref.h"
#include "toy/scene/run_static.h"
#include "toy/scene/transform.h"

class WashElement : public toy::Behaviour {
    TOY_TYPE(WashElement)

public:
    enum class WashType { Mud = 0, Soap = 1, Water = 2 };
    using DisableCallback = std::function<void(WashType)>;
    using ActiveList = std::vector<toy::Ref<WashElement>>;

    static constexpr const char* SPONGETAG = "Respawn";
    static constexpr const char* SHOWERTAG = "Finish";
    static constexpr const char* TOWELTAG = "Player";
    static constexpr float timeToDestroy = 0.25f;

    static inline toy::RunStatic<ActiveList> mudsActive;
    static inline toy::RunStatic<ActiveList> soapActive;
    static inline toy::RunStatic<ActiveList> waterActive;

    // The tag of the tool trigger area that removes `type`; empty for any other value.
    static std::string TagFor(WashType type);

    void describe(toy::Describe& d) override;
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onDisable() override;
    void onTriggerEnter(toy::Collider2D& other) override;
    void onTriggerStay(toy::Collider2D& other) override;

    // One physics step of rubbing: shrinks towards endScale; vanishes once timeLeft is used up.
    void TryingDestroying();

    DisableCallback disableCallback;
    WashType washType = WashType::Mud;
    toy::Ref<toy::Transform> startParent;
    toy::Ref<toy::ParticleSystem> particleOnDestory;
    toy::Ref<toy::SpriteRenderer> sprite;
    bool isActive = false;
    toy::Color initialColor = toy::Color::white();
    toy::Vec3 endScale{0, 0, 0};
    float timeLeft = 0;

private:
    // The list of this element's kind; null for any other value.
    ActiveList* listOfType();
    void rubbedBy(const toy::Collider2D& other);
    void vanish();
};

TOY_ENUM_NAMES(WashElement::WashType, "Mud", "Soap", "Water");
