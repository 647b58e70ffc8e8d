/*
 * Places mud on the pet and answers the removal of wash elements. The pool is handed a callback
 * that leads to onRemoveWashElement, which reads the shared active lists to tell whether the last
 * element of a type has gone. Reactions pass through SetAnim, where canChangeAnim spaces them out,
 * while onUpdate picks the looping look whenever no reaction is playing.
 */
#include "minigames/pet_bathroom/pet.h"

#include "minigames/pet_bathroom/game_controller_pet_bathroom.h"
#include "minigames/pet_bathroom/wash_object_pooling.h"
#include "toy/core/log.h"
#include "toy/physics/physics2d.h"
#include "toy/scene/describe.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"

TOY_REGISTER(Pet);

using Audios = GameControllerPetBathroom::GameAudios;
using WashType = WashElement::WashType;

void Pet::describe(toy::Describe& d) {
    d.field("vertexA", vertexA)
        .field("vertexB", vertexB)
        .field("ParentObjs", ParentObjs)
        .field("particleOnComplete", particleOnComplete)
        .field("petAnimation", petAnimation);
    // Content uses the routine's name but reaches the wrapper, which hands the routine to
    // startRoutine.
    d.method("generateDirt", &Pet::StartGenerateDirt);
}

void Pet::onCreate() {
    canChangeAnim = true;
    startRoutine("handOutDisableCallback", handOutDisableCallback());
}

toy::Routine Pet::handOutDisableCallback() {
    // The pools fill before their first frame, so they are full at its end.
    co_await toy::endOfFrame();
    WashObjectPooling* pool = WashObjectPooling::washObjectPooling->get();
    if (!pool) {
        toy::log::warning("Pet '", name(), "': no WashObjectPooling in the scene; it hears no removals");
        co_return;
    }
    const toy::Ref<Pet> self = this;
    // The callback may outlive the pet, so it holds a Ref and checks it on each call instead of
    // capturing this.
    pool->setDisableCallback([self](WashType washType) {
        if (Pet* pet = self.get()) pet->onRemoveWashElement(washType);
    });
}

void Pet::onUpdate() {
    toy::SkeletonAnimation* puppet = petAnimation.get();
    if (!puppet) return;
    const auto current = puppet->state().getCurrent(0);
    // A reaction plays to its end before the pet looks dirty or clean again.
    if (current && !current->loop() && !current->isComplete()) return;
    const std::string look = WashElement::mudsActive->empty() ? Animations::IDLE : Animations::DIRTY;
    // The look is set only when it differs from the one playing; setting it every frame would
    // restart the loop each time.
    if (!current || !current->loop() || current->animationName() != look)
        puppet->state().setAnimation(0, look, true);
}

void Pet::StartGenerateDirt() { startRoutine("generateDirt", generateDirt()); }

toy::Routine Pet::generateDirt() {
    co_await toy::nextFrame();
    int placed = 0;
    while (placed < MUD_SPOTS) {
        // The pool and corners are checked on every pass, as they may go away while the routine
        // waits between attempts.
        WashObjectPooling* pool = WashObjectPooling::washObjectPooling->get();
        if (!pool || !vertexA || !vertexB) {
            toy::log::warning("Pet '", name(),
                              "': no pool or dirt corners (vertexA, vertexB); no mud placed");
            co_return;
        }
        toy::Random& random = world().random();
        const toy::Vec3 a = vertexA->position(), b = vertexB->position();
        // The ranges take vertexA as the top left corner and vertexB as the bottom right one.
        const float x = random.range(a.x, b.x), y = random.range(b.y, a.y);
        const toy::RaycastHit2D hit = world().system<toy::Physics2D>().raycast({x, y}, {0, 0});
        // The corners span a rectangle, so a point may miss the pet. A miss takes no mud from the
        // pool and leaves the count alone; the next pass draws a new point.
        if (hit && hit.collider->object().compareTag(PET_TAG)) {
            toy::SceneObject* mud = pool->GetObjPool(WashObjectPooling::MUD);
            // Retrying would never end: nothing frees a spot before the child scrubs.
            if (!mud) {
                toy::log::warning("Pet '", name(), "': the pool has no more mud; ", placed, " spots placed");
                co_return;
            }
            mud->transform().setPosition({x, y, -1});
            mud->transform().setParent(ParentObjs.get(), true);
            // Activated last, so the spot is already in place and under its parent when its
            // onEnable starts the growth.
            mud->setActive(true);
            ++placed;
        }
        co_await toy::endOfFrame();
    }
}

void Pet::onRemoveWashElement(WashType washType) {
    // A pet that is not live is leaving with its scene (or the run ends): nothing to celebrate.
    if (!isActiveAndEnabled()) return;
    switch (washType) {
        case WashType::Mud:
            // The element has left its list before this call, so an empty list means it was the
            // last: with 15 spots, the first 14 removals return here and the 15th celebrates.
            if (!WashElement::mudsActive->empty()) return;
            Audios::Play(Audios::Succes, 1, 1);
            playBurst(0);
            break;
        case WashType::Soap:
            if (!WashElement::soapActive->empty()) return;
            Audios::Play(Audios::Succes, 1, 1);
            playBurst(1);
            break;
        case WashType::Water:
            // Unlike mud and soap, a drop that is not the last still goes on to the happy reaction
            // below; only the sound and the callback wait for the last one.
            if (WashElement::waterActive->empty()) {
                Audios::Play(Audios::Succes, 1, 1);
                if (finishWashCallback) {
                    // The copy keeps the function alive if the call replaces or clears
                    // finishWashCallback.
                    const FinishWashCallback callback = finishWashCallback;
                    callback();
                }
            }
            break;
        default:
            return;
    }
    // The activity is tested again because finishWashCallback may have deactivated the pet.
    if (canChangeAnim && object().activeInHierarchy()) startRoutine("SetAnim", SetAnim(Animations::HAPPY));
}

toy::Routine Pet::SetAnim(std::string anim) {
    canChangeAnim = false;
    Audios::Play(anim, 1, 1);
    // Not looped, so onUpdate leaves it alone until it completes and then returns to idle or
    // dirty. The 0.5 s below limits how often reactions start, whatever the animation's length.
    if (toy::SkeletonAnimation* puppet = petAnimation.get()) puppet->state().setAnimation(0, anim, false);
    co_await toy::seconds(0.5f);
    canChangeAnim = true;
}

void Pet::playBurst(size_t index) {
    toy::ParticleSystem* burst =
        index < particleOnComplete.size() ? particleOnComplete[index].get() : nullptr;
    if (burst)
        burst->play();
    else
        toy::log::warning("Pet '", name(), "': no particleOnComplete ", index, " to play");
}
