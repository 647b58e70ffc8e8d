/*
 * Works out anew in each late update whether the hint fits and where it goes, so a resized or
 * turned screen is followed at once.
 */
#include "shell/turn_device_hint.h"

#include <algorithm>
#include <cmath>

#include "toy/render/camera.h"
#include "toy/scene/type_registry.h"
#include "toy/scene/world.h"
#include "toy/ui/rect_layout.h"

TOY_REGISTER(TurnDeviceHint);

void TurnDeviceHint::describe(toy::Describe& d) {
    d.field("hint", hint).field("turned", turned).field("minimumStrip", minimumStrip);
}

void TurnDeviceHint::onLateUpdate() {
    if (!hint) return;
    const toy::Screen& screen = world().screen();
    const toy::Camera* camera = toy::Camera::main(world());
    // The camera's lower edge is a fraction of the screen height: 0.25 on a 1600 pixel high screen
    // leaves a 400 pixel strip. Without a camera the strip counts as 0.
    const float strip = camera ? camera->rect().y * float(screen.height) : 0;
    const bool show = screen.height > screen.width && strip >= minimumStrip;
    if (hint->activeSelf() != show) hint->setActive(show);
    if (!show) return;
    // The row is three pictures wide and one high; it fills most of the strip's height.
    const float height = std::min(strip * 0.6f, float(screen.width) * 0.22f);
    toy::RectData& rect = hint->transform().makeRect();
    rect.anchorMin = rect.anchorMax = {0.5f, 0};
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {0, strip / 2};
    // The height is at most 0.22 of the screen's width, so the row takes at most 0.704 of it.
    rect.sizeDelta = {height * 3.2f, height};
    toy::RectLayout::place(hint->transform());
    if (turned) {
        const float pulse = 1 + 0.08f * std::sin(world().time() * 4.0f);
        turned->transform().setLocalScale({pulse, pulse, 1});
    }
}
